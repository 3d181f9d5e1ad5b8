// The tab bar that wraps its tabs onto rows: every tab keeps room for its
// text inside the bar, the current tab's row sits next to the page, and a
// click selects the tab drawn under it, not the one QTabBar's single row
// would have there.
#include "window/widgets/MultiRowTabWidget.h"

#include <QTest>

namespace {

const QStringList kPhonePages{QStringLiteral("Phone Book"), QStringLiteral("Special Numbers for Inputs"),
                              QStringLiteral("Special Numbers for Counter"),
                              QStringLiteral("Special Numbers for  ACCU Test"),
                              QStringLiteral("Special Number for Connection Test")};

struct Tabs
{
    MultiRowTabWidget widget;
    MultiRowTabBar *bar = widget.multiRowTabBar();

    Tabs(int width, const QStringList &texts)
    {
        for (const QString &text : texts)
            widget.addTab(new QWidget, text);
        widget.setGeometry(0, 0, width, 300);
        widget.show();
    }

    // The current page's top in the tab widget, below the bar's last row.
    bool pageBelowTheBar() const
    {
        return widget.currentWidget()->mapTo(&widget, QPoint(0, 0)).y() > bar->geometry().bottom();
    }
};

// How wide one row of the same tabs would be in a plain QTabBar.
int singleRowWidth(const QStringList &texts)
{
    QTabBar plain;
    for (const QString &text : texts)
        plain.addTab(text);
    return plain.sizeHint().width();
}

} // namespace

class MultiRowTabBarTest : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide enough for one row") << 2000;
        QTest::newRow("as wide as the phone book's tab set") << 401;
        QTest::newRow("room for little more than one tab a row") << 260;
    }
    void rows()
    {
        QFETCH(int, width);
        Tabs tabs(width, kPhonePages);
        const bool oneRow = singleRowWidth(kPhonePages) <= width;
        QCOMPARE(tabs.bar->rowCount() == 1, oneRow);

        for (int current = 0; current < kPhonePages.size(); ++current) {
            tabs.widget.setCurrentIndex(current);
            const QList<QRect> places = tabs.bar->tabPlaces();
            QCOMPARE(places.size(), kPhonePages.size());
            for (int i = 0; i < places.size(); ++i) {
                QVERIFY2(tabs.bar->rect().contains(places[i]), qPrintable(kPhonePages[i]));
                QVERIFY2(places[i].width() > tabs.bar->fontMetrics().horizontalAdvance(kPhonePages[i]),
                         qPrintable(kPhonePages[i]));
                for (int j = i + 1; j < places.size(); ++j)
                    QVERIFY(!places[i].intersects(places[j]));
            }
            // The current tab's row lies along the page.
            QCOMPARE(places[current].bottom(), tabs.bar->rect().bottom());
            QVERIFY(tabs.pageBelowTheBar());
        }
    }

    void clickSelectsTheTabDrawnThere_data() { rows_data(); }
    void clickSelectsTheTabDrawnThere()
    {
        QFETCH(int, width);
        Tabs tabs(width, kPhonePages);
        // From the last tab back, so that each click turns the rows.
        for (int i = kPhonePages.size() - 1; i >= 0; --i) {
            QTest::mouseClick(tabs.bar, Qt::LeftButton, {}, tabs.bar->tabPlaces()[i].center());
            QCOMPARE(tabs.widget.currentIndex(), i);
        }
    }

    // Tabs shown later, as the special-number pages are for some gates, take
    // their place in the rows, and the page moves down below them; the gate
    // is often read while another page of the window is in front.
    void tabsShownLaterWrapTheRows_data()
    {
        QTest::addColumn<bool>("hiddenMeanwhile");
        QTest::newRow("tab set in view") << false;
        QTest::newRow("tab set hidden meanwhile") << true;
    }
    void tabsShownLaterWrapTheRows()
    {
        QFETCH(bool, hiddenMeanwhile);
        Tabs tabs(401, kPhonePages);
        for (int i = 1; i < kPhonePages.size(); ++i)
            tabs.widget.setTabVisible(i, false);
        QTRY_COMPARE(tabs.bar->rowCount(), 1);
        QVERIFY(tabs.bar->tabPlaces()[1].isEmpty());
        const int oneRowHeight = tabs.bar->height();

        if (hiddenMeanwhile)
            tabs.widget.hide();
        for (int i = 1; i < kPhonePages.size(); ++i)
            tabs.widget.setTabVisible(i, true);
        tabs.widget.show();
        QTRY_VERIFY(tabs.bar->height() > oneRowHeight);
        QVERIFY(tabs.bar->rowCount() > 1);
        QCOMPARE(tabs.bar->height(), tabs.bar->sizeHint().height());
        QVERIFY(tabs.pageBelowTheBar());
        for (const QRect &place : tabs.bar->tabPlaces())
            QVERIFY(tabs.bar->rect().contains(place));
    }
};

QTEST_MAIN(MultiRowTabBarTest)
#include "tst_multirowtabbar.moc"
