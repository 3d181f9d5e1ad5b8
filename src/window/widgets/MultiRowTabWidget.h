#pragma once

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

// A tab bar that wraps its tabs onto as many rows as its width needs instead
// of hiding some behind scroll arrows, like a multi-line tab control on
// Windows: each row of several is stretched to the full width, and the row
// holding the current tab sits next to the page. Once the tabs need several
// rows they are drawn tighter than the style's own, so that they need as
// few rows as can be and two rows take little more height than one.
//
// QTabBar lays its tabs out in one row, and its tabRect() and tabAt() keep
// telling that row; this bar draws, hit-tests and sizes itself by
// tabPlaces() instead.
class MultiRowTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit MultiRowTabBar(QWidget *parent = nullptr);

    // Where each tab is drawn at the bar's width, by tab index; an empty
    // rectangle for a hidden tab.
    QList<QRect> tabPlaces() const;
    int rowCount() const;
    // The tab drawn at pos, or -1.
    int tabAtPlace(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Layout
    {
        QList<QRect> places;
        int rows = 0;
        int height = 0;
    };
    Layout layoutFor(int width) const;
    // The visible tabs by row, in order, each row as full as the width allows.
    QList<QList<int>> wrap(const QList<QSize> &sizes, int width) const;
    QSize compactTabSize(int index) const;
    // The width the rows are wrapped at: the tab widget's, which gives the
    // bar its whole width, before the widget has placed the bar.
    int wrapWidth() const;

    int m_hoverIndex = -1;
};

// A QTabWidget with a MultiRowTabBar, for Designer forms.
class MultiRowTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit MultiRowTabWidget(QWidget *parent = nullptr);

    MultiRowTabBar *multiRowTabBar() const;
};
