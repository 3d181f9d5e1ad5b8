#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Decides the tooltip of every control of the window: tooltips are on for a
// control when its own `showHint` property says so, or, without one, when
// its parent's does; the text is the control's own hint or that of the
// nearest enclosing control that has one.
class ToolTipRule : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static bool hintsShownFor(const QWidget *widget);
    static QString effectiveHint(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
