// Every caption the window shows fits the room its control gives it, in the
// style and face the program draws with. The forms place controls in pixels
// measured for a narrower face than any Linux font has, so a caption that
// does not fit shows cut off ("Only home operat") or pushes its tab row into
// scroll arrows; and a control grown to hold its caption must still lie
// inside its parent and clear of its neighbours.
#include "support/WindowFixture.h"
#include "window/WindowLook.h"
#include "window/widgets/MultiRowTabWidget.h"

#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// The face the substitutions of WindowLook pick first, from fonts-liberation2.
// Measuring a fallback face would pass or fail by accident.
const QString kWindowFace = QStringLiteral("Liberation Sans");

// What a caption needs and what its control gives it, in pixels across.
struct Room
{
    int needed = 0;
    int available = 0;
};

int textWidth(const QWidget *control, const QString &text)
{
    // Buttons, group titles and tabs read '&' as a mnemonic; labels here
    // show plain text.
    const int flags = qobject_cast<const QLabel *>(control) ? 0 : int(Qt::TextShowMnemonic);
    return control->fontMetrics().size(flags, text).width();
}

// A label draws inside its contents rectangle less its margin and, when it
// has a frame but no indent of its own, half an "x" on the aligned side.
Room labelRoom(const QLabel *label)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);
    return {textWidth(label, label->text()), room.width()};
}

// Push buttons, check boxes and radio buttons draw their caption in the
// contents rectangle their style leaves beside the bevel or the indicator,
// after the icon if there is one.
Room buttonRoom(const QAbstractButton *button)
{
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    int available = button->style()->subElementRect(contents, &option, button).width();
    if (!button->icon().isNull())
        available -= button->iconSize().width() + 4;
    return {textWidth(button, button->text()), available};
}

// The style makes a group box's title as wide as its text and places it; it
// must end inside the box.
Room groupTitleRoom(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return {title.right() + 1, box->width()};
}

QString captionOf(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) {
        auto *tool = qobject_cast<const QToolButton *>(control);
        return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : button->text();
    }
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return {};
}

std::optional<Room> captionRoom(const QWidget *control)
{
    if (captionOf(control).isEmpty())
        return std::nullopt;
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelRoom(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonRoom(button);
    return groupTitleRoom(qobject_cast<const QGroupBox *>(control));
}

// A tab row must hold every tab at its full width without scroll arrows; a
// bar that wraps its tabs onto rows must give each tab room for its text.
QStringList cutTabs(const QTabWidget *tabs)
{
    QStringList cut;
    const QTabBar *bar = tabs->tabBar();
    if (auto *rows = qobject_cast<const MultiRowTabBar *>(bar)) {
        const QList<QRect> places = rows->tabPlaces();
        for (int i = 0; i < bar->count(); ++i) {
            const int needed = textWidth(bar, bar->tabText(i));
            if (!rows->rect().contains(places[i]) || places[i].width() <= needed)
                cut << QStringLiteral("%1 tab \"%2\" needs %3 px, has %4 at (%5, %6) in a bar of %7 x %8")
                           .arg(tabs->objectName(), bar->tabText(i))
                           .arg(needed)
                           .arg(places[i].width())
                           .arg(places[i].x())
                           .arg(places[i].y())
                           .arg(rows->width())
                           .arg(rows->height());
        }
    } else if (bar->sizeHint().width() > tabs->width()) {
        cut << QStringLiteral("%1 tab row needs %2 px, has %3")
                   .arg(tabs->objectName())
                   .arg(bar->sizeHint().width())
                   .arg(tabs->width());
    }
    return cut;
}

bool isFormControl(const QWidget *w)
{
    // Qt's own parts of composite widgets are named "qt_...", or not at all.
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

QTabWidget *enclosingTabSet(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(p))
            return tabs;
    }
    return nullptr;
}

// Shows every tab of every tab set, then each page in turn, so that every
// tab set has laid out its bar and its pages as they are once a gate of the
// fullest model is read.
void showEveryPage(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabVisible(i, true);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::sendPostedEvents();
        for (QTabWidget *inner : tabs->widget(i)->findChildren<QTabWidget *>()) {
            if (enclosingTabSet(inner) == tabs)
                showEveryPage(inner);
        }
    }
    tabs->setCurrentIndex(0);
    QCoreApplication::sendPostedEvents();
}

} // namespace

class CaptionsFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    QTemporaryDir dir;

    // The controls of one area: a page of the main tab set, or the frame
    // around it (the strip below the tabs, the status bar and the tab row).
    QList<QWidget *> controlsOf(const QString &area) const
    {
        QTabWidget *pages = f->window->frameUi().PageControl1;
        if (area != QLatin1String("frame")) {
            QWidget *page = f->window->findChild<QWidget *>(area);
            return page ? page->findChildren<QWidget *>() : QList<QWidget *>();
        }
        QList<QWidget *> frame;
        for (QWidget *w : f->window->findChildren<QWidget *>()) {
            if (!pages->isAncestorOf(w))
                frame << w;
        }
        return frame;
    }

    static void addAreaRows()
    {
        QTest::addColumn<QString>("area");
        for (const char *area : {"frame", "TabSheet3", "TabSheet2", "Events", "PHONE", "TabSheet1", "SMS"})
            QTest::newRow(area) << QString::fromLatin1(area);
    }

private slots:
    void initTestCase()
    {
        installWindowLook();
        const QString face = QFontInfo(QApplication::font()).family();
        QVERIFY2(face == kWindowFace, qPrintable(QStringLiteral("The window face is \"%1\", not \"%2\": install "
                                                                "fonts-liberation2 (scripts/install-deps.sh)")
                                                     .arg(face, kWindowFace)));
        QVERIFY(dir.isValid());
        f = std::make_unique<WindowFixture>();

        // Started as the program starts, with the built-in language table.
        f->prompts.portToChoose = 1;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const bool started = f->window->formCreate(
            {dir.filePath(QStringLiteral("KordelSet")), dir.filePath(QStringLiteral("KordelSet.ini"))});
        QDir::setCurrent(previous);
        QVERIFY(started);
        // The widest text the gate version panel shows once a gate is read.
        f->window->statusPanel(5)->setText(QStringLiteral("GATE Ver: 8*00"));
        f->window->show();
        showEveryPage(f->window->frameUi().PageControl1);
    }
    void cleanupTestCase() { f.reset(); }

    // Every caption is measured in the real face, not in a fallback.
    void captionsAreInTheWindowFace_data() { addAreaRows(); }
    void captionsAreInTheWindowFace()
    {
        QFETCH(QString, area);
        QStringList others;
        for (QWidget *control : controlsOf(area)) {
            const QString family = QFontInfo(control->font()).family();
            if (!captionOf(control).isEmpty() && family != kWindowFace)
                others << control->objectName() + QStringLiteral(": ") + family;
        }
        QVERIFY2(others.isEmpty(),
                 qPrintable(QStringLiteral("drawn in another face than %1: %2")
                                .arg(kWindowFace, others.join(QStringLiteral(", ")))));
    }

    void captionsFit_data() { addAreaRows(); }
    void captionsFit()
    {
        QFETCH(QString, area);
        const QList<QWidget *> controls = controlsOf(area);
        QVERIFY(!controls.isEmpty());
        QStringList cut;
        for (QWidget *control : controls) {
            if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
                QVERIFY2(tabs->tabBar()->elideMode() == Qt::ElideNone, qPrintable(tabs->objectName()));
                cut += cutTabs(tabs);
            } else if (const auto room = captionRoom(control); room && room->needed > room->available) {
                cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                           .arg(control->objectName(), captionOf(control))
                           .arg(room->needed)
                           .arg(room->available);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n  ") + cut.join(QStringLiteral("\n  "))));
    }

    // Every control of the forms lies inside its parent, and no captioned
    // control shares its place with a neighbour shown beside it.
    void controlsStayInPlace_data() { addAreaRows(); }
    void controlsStayInPlace()
    {
        QFETCH(QString, area);
        QStringList misplaced;
        for (QWidget *control : controlsOf(area)) {
            QWidget *parent = control->parentWidget();
            // A tab set sizes its pages itself.
            const bool isPage = parent && qobject_cast<QTabWidget *>(parent->parentWidget());
            if (!isFormControl(control) || !parent || isPage)
                continue;
            if (!parent->rect().contains(control->geometry()))
                misplaced << QStringLiteral("%1 reaches out of %2").arg(control->objectName(), parent->objectName());
            if (captionOf(control).isEmpty() || !control->isVisibleTo(parent))
                continue;
            for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (sibling != control && isFormControl(sibling) && sibling->isVisibleTo(parent)
                    && sibling->geometry().intersects(control->geometry()))
                    misplaced << QStringLiteral("%1 overlaps %2").arg(control->objectName(), sibling->objectName());
            }
        }
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(CaptionsFitTest)
#include "tst_captionsfit.moc"
