/*
 * Replaces QTabBar's single-row geometry with its own. layoutFor wraps the visible tabs into rows
 * at a given width, switches to compact sizes once more than one row is needed, rotates the rows
 * so the current tab's row takes the last position, and stretches each row to the width. Painting,
 * hover, tooltips, clicks and size hints each recompute that layout, and the mouse handlers accept
 * their events so QTabBar's single-row handling never runs. MultiRowTabWidget installs this bar in
 * a QTabWidget.
 */
#include "window/widgets/MultiRowTabWidget.h"

#include <QHelpEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Room around the text of a tab in a bar of several rows: half of it above
// and below, all of it left and right.
constexpr int kCompactPadding = 7;

// Tells the style where a tab sits within its own row, so that each row's first and last tabs are
// treated as ends.
QStyleOptionTab::TabPosition positionInRow(qsizetype at, qsizetype count)
{
    if (count == 1)
        return QStyleOptionTab::OnlyOneTab;
    if (at == 0)
        return QStyleOptionTab::Beginning;
    return at == count - 1 ? QStyleOptionTab::End : QStyleOptionTab::Middle;
}

} // namespace

MultiRowTabBar::MultiRowTabBar(QWidget *parent)
    : QTabBar(parent)
{
    // Wrapping takes the place of scroll buttons and elided captions, and no base line is drawn
    // under the rows.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    // The rows turn so that the current tab's row stays next to the page.
    connect(this, &QTabBar::currentChanged, this, [this] { update(); });
}

QList<QList<int>> MultiRowTabBar::wrap(const QList<QSize> &sizes, int width) const
{
    QList<QList<int>> rows;
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        // A new row starts when the next tab would overflow, but never leaves a row empty, so a
        // tab wider than the width gets a row to itself. At width 100, tabs of 40, 40 and 30 wrap
        // as rows of tabs 0 and 1, then tab 2.
        if (rows.isEmpty() || (used + sizes[i].width() > width && !rows.last().isEmpty())) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last().append(i);
        used += sizes[i].width();
    }
    return rows;
}

QSize MultiRowTabBar::compactTabSize(int index) const
{
    // Text width plus padding on both sides, and an icon adds its width and one more padding.
    // Height is one text line plus padding split above and below.
    int width = fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width() + 2 * kCompactPadding;
    if (!tabIcon(index).isNull())
        width += iconSize().width() + kCompactPadding;
    return {width, fontMetrics().height() + kCompactPadding};
}

MultiRowTabBar::Layout MultiRowTabBar::layoutFor(int width) const
{
    Layout layout;
    layout.places.fill(QRect(), count());

    // The style's own tab sizes while one row holds them all; tighter ones
    // once the tabs need several rows.
    QList<QSize> sizes(count());
    for (int i = 0; i < count(); ++i)
        sizes[i] = isTabVisible(i) ? tabSizeHint(i) : QSize();
    QList<QList<int>> rows = wrap(sizes, width);
    // Compact sizes are used only once the style's sizes need two or more rows, and they may then
    // fit into fewer rows.
    if (rows.size() > 1) {
        for (int i = 0; i < count(); ++i)
            sizes[i] = isTabVisible(i) ? compactTabSize(i) : QSize();
        rows = wrap(sizes, width);
    }
    // No visible tab gives zero rows, zero height and an empty place for every tab.
    if (rows.isEmpty())
        return layout;

    const qsizetype rowCount = rows.size();
    int rowHeight = 0;
    // Every row takes the height of the tallest tab.
    for (const QSize &size : sizes)
        rowHeight = std::max(rowHeight, size.height());
    qsizetype currentRow = 0;
    for (qsizetype r = 0; r < rowCount; ++r) {
        if (rows[r].contains(currentIndex()))
            currentRow = r;
    }
    for (qsizetype r = 0; r < rowCount; ++r) {
        const QList<int> &row = rows[r];
        // The rows after the current one move to the top, as on Windows.
        const qsizetype position = (r + rowCount - 1 - currentRow) % rowCount;
        int natural = 0;
        for (int i : row)
            natural += sizes[i].width();
        // A single row keeps its natural widths. In several rows the spare width is shared out,
        // one extra pixel each to the first tabs for the remainder: a spare of 10 over 3 tabs adds
        // 4, 3 and 3.
        const int spare = rowCount > 1 ? std::max(0, width - natural) : 0;
        int x = 0;
        for (qsizetype k = 0; k < row.size(); ++k) {
            const int i = row[k];
            const int w = sizes[i].width() + int(spare / row.size()) + (k < spare % row.size() ? 1 : 0);
            layout.places[i] = QRect(x, int(position) * rowHeight, w, rowHeight);
            x += w;
        }
    }
    layout.rows = int(rowCount);
    layout.height = int(rowCount) * rowHeight;
    return layout;
}

int MultiRowTabBar::wrapWidth() const
{
    // The parent tab widget's width is used because the bar's own width is not yet final when the
    // hint is asked for.
    if (auto *tabs = qobject_cast<const QTabWidget *>(parentWidget()))
        return tabs->width();
    return width();
}

QList<QRect> MultiRowTabBar::tabPlaces() const
{
    // Laid out at the bar's actual width, whereas sizeHint uses wrapWidth.
    return layoutFor(width()).places;
}

int MultiRowTabBar::rowCount() const
{
    return layoutFor(width()).rows;
}

int MultiRowTabBar::tabAtPlace(const QPoint &pos) const
{
    const QList<QRect> places = tabPlaces();
    for (int i = 0; i < places.size(); ++i) {
        if (places[i].contains(pos))
            return i;
    }
    return -1;
}

QSize MultiRowTabBar::sizeHint() const
{
    const int width = wrapWidth();
    return {width, layoutFor(width).height};
}

QSize MultiRowTabBar::minimumSizeHint() const
{
    // The minimum equals the full hint so the tab widget cannot squeeze the rows below the height
    // they need.
    return sizeHint();
}

bool MultiRowTabBar::event(QEvent *event)
{
    // QTabBar answers these from its own single row.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        // Hover follows the tab under the cursor by tabPlaces and repaints only when it changes.
        // Returning true keeps QTabBar from tracking hover by its single-row rectangles.
        const int index = tabAtPlace(static_cast<QHoverEvent *>(event)->position().toPoint());
        if (index != m_hoverIndex) {
            m_hoverIndex = index;
            update();
        }
        return true;
    }
    case QEvent::HoverLeave:
        m_hoverIndex = -1;
        update();
        return true;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = tabAtPlace(help->pos());
        // A point between tabs, or on a tab without a tooltip, hides any tooltip already showing.
        const QString tip = index >= 0 ? tabToolTip(index) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    default:
        return QTabBar::event(event);
    }
}

void MultiRowTabBar::paintEvent(QPaintEvent *)
{
    const Layout layout = layoutFor(width());
    QStylePainter painter(this);
    auto draw = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.rect = layout.places[index];
        // The hover look is given only to an enabled tab.
        option.state.setFlag(QStyle::State_MouseOver, index == m_hoverIndex && isTabEnabled(index));
        // Neighbours are the tabs beside it in its own row.
        QList<int> row;
        // The tab's row is found again from the layout as the visible tabs sharing its top edge,
        // taken in index order, which is the order wrap put them in.
        for (int i = 0; i < layout.places.size(); ++i) {
            if (!layout.places[i].isEmpty() && layout.places[i].top() == option.rect.top())
                row << i;
        }
        const qsizetype at = row.indexOf(index);
        option.position = positionInRow(at, row.size());
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (at > 0 && row[at - 1] == currentIndex())
            option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (at + 1 < row.size() && row[at + 1] == currentIndex())
            option.selectedPosition = QStyleOptionTab::NextIsSelected;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    // The current tab last, so that it overlaps its neighbours.
    for (int i = 0; i < layout.places.size(); ++i) {
        if (!layout.places[i].isEmpty() && i != currentIndex())
            draw(i);
    }
    // currentIndex is -1 with no tabs, and value then returns an empty rectangle, as it does for a
    // hidden current tab, so both are skipped.
    if (currentIndex() >= 0 && !layout.places.value(currentIndex()).isEmpty())
        draw(currentIndex());
}

void MultiRowTabBar::mousePressEvent(QMouseEvent *event)
{
    // The event is accepted and QTabBar is not called, so it cannot select by its single-row
    // tabAt. A click off any tab emits tabBarClicked with -1.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int index = tabAtPlace(event->position().toPoint());
    emit tabBarClicked(index);
    // A disabled tab still reports the click but is not selected.
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
}

void MultiRowTabBar::mouseMoveEvent(QMouseEvent *event)
{
    // No dragging of tabs: QTabBar would drag them along its single row.
    event->accept();
}

void MultiRowTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void MultiRowTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Reports the tab found by tabPlaces, or -1 when the double-click is off any tab.
    if (event->button() == Qt::LeftButton)
        emit tabBarDoubleClicked(tabAtPlace(event->position().toPoint()));
}

MultiRowTabWidget::MultiRowTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    // The bar is installed before any tab exists, since QTabWidget needs setTabBar called before
    // tabs are added.
    setTabBar(new MultiRowTabBar(this));
}

MultiRowTabBar *MultiRowTabWidget::multiRowTabBar() const
{
    // The static_cast relies on the bar installed by the constructor.
    return static_cast<MultiRowTabBar *>(tabBar());
}
