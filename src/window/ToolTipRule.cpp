/*
 * Event filter that answers tooltip events itself. The nearest showHint property, on the widget or
 * an ancestor, decides whether hints show, and the nearest non-empty toolTip up the parent chain
 * gives the text.
 */
#include "window/ToolTipRule.h"

#include <QHelpEvent>
#include <QTabBar>
#include <QToolTip>
#include <QWidget>

bool ToolTipRule::hintsShownFor(const QWidget *widget)
{
    // The first widget with the property wins, so a child set to false silences hints under a
    // parent set to true. With none up the chain, hints are on.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant own = w->property("showHint");
        if (own.isValid())
            return own.toBool();
    }
    return true;
}

QString ToolTipRule::effectiveHint(const QWidget *widget)
{
    if (!hintsShownFor(widget))
        return {};
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    }
    return {};
}

bool ToolTipRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Tab bars show the tooltips of their tabs themselves.
    if (qobject_cast<QTabBar *>(widget))
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    const QString text = effectiveHint(widget);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, widget);
    // The event is consumed even when nothing is shown, so Qt's own tooltip never appears instead.
    return true;
}
