// The main window frame, the START and CALL pages as the forms build them,
// and the two painted widgets of the indicator strip.

#include "ui_CallPage.h"
#include "ui_MainWindow.h"
#include "ui_StartPage.h"

#include "window/RadioGroup.h"
#include "window/widgets/LedShape.h"
#include "window/widgets/SearchAnimation.h"

#include <QtTest>

#include <map>
#include <memory>

namespace {

// Zero-padded decimal texts from first to last inclusive: numbered(0, 3) gives "00" to "03",
// numbered(0, 9, 1) gives "0" to "9", and first > last gives an empty list.
QStringList numbered(int first, int last, int width = 2)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return items;
}

// Name of the nearest enclosing control, skipping Qt's own unnamed helpers
// (such as the page stack inside a tab set).
QString container(const QWidget *widget)
{
    // The search starts at the parent, so the widget's own name never counts. With no named
    // ancestor the result is empty, which is the parent the top-level forms expect.
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QString name = p->objectName();
        // Qt names its own helper widgets with a "qt_" prefix; skipping them finds the control the
        // form declares.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return {};
}

// The tooltip the user sees over a control: tooltips show where `showHint` is
// on (the control's own setting, else that of the nearest container that has
// one), and the text is the control's hint or the nearest enclosing hint.
QString shownHint(const QWidget *widget)
{
    // With no widget in the chain holding the property, on stays false and no tooltip is shown.
    bool on = false;
    // The widget's own setting is looked at first, then its parents' settings outward.
    for (const QWidget *p = widget; p; p = p->parentWidget()) {
        const QVariant setting = p->property("showHint");
        // A valid property ends the search even when it is false: TabSheet3 holds showHint false,
        // and that stops the walk there.
        if (setting.isValid()) {
            on = setting.toBool();
            break;
        }
    }
    if (!on)
        return {};
    // The text search is separate from the setting search: the hint can come from a widget above
    // or below the one that held the setting.
    for (const QWidget *p = widget; p; p = p->parentWidget()) {
        if (!p->toolTip().isEmpty())
            return p->toolTip();
    }
    return {};
}

int stackIndex(const QWidget *widget)
{
    // children() lists siblings in stacking order, later ones drawn above earlier ones. The widget
    // must have a parent; indexOf returns -1 if it is not among the children.
    return widget->parentWidget()->children().indexOf(const_cast<QWidget *>(widget));
}

} // namespace

// The three forms are built once in initTestCase and shared by all the data-driven tests, which
// find their controls by form and object name through control(). windowFrame builds its own
// window, and the two painted widgets are tested on their own.
class TestStartCallForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void controls_data();
    void controls();
    void itemLists_data();
    void itemLists();
    void radioGroups_data();
    void radioGroups();
    void startState_data();
    void startState();
    void tabPages_data();
    void tabPages();
    void hintShown_data();
    void hintShown();
    void styledLabels_data();
    void styledLabels();
    void windowFrame();
    void sharedPlaces();

    void ledShapeColour_data();
    void ledShapeColour();
    void searchAnimationStartStop();

private:
    // Returns the form's root when the name is its own, otherwise the first descendant with that
    // name, or null for an unknown form or name.
    QWidget *control(const QString &form, const QString &name) const;

    // The map owns the three root widgets and keeps them alive for the whole run; their children
    // go with them.
    std::map<QString, std::unique_ptr<QWidget>> m_forms;
};

void TestStartCallForms::initTestCase()
{
    auto window = std::make_unique<QMainWindow>();
    // The Ui struct is local, so only the widgets outlive this function; tests reach them again by
    // object name.
    Ui::MainWindow windowUi;
    windowUi.setupUi(window.get());
    // The key is the form name that the data rows use in their form column.
    m_forms[QStringLiteral("MainWindow")] = std::move(window);

    auto start = std::make_unique<QWidget>();
    Ui::StartPage startUi;
    startUi.setupUi(start.get());
    m_forms[QStringLiteral("StartPage")] = std::move(start);

    auto call = std::make_unique<QWidget>();
    Ui::CallPage callUi;
    callUi.setupUi(call.get());
    m_forms[QStringLiteral("CallPage")] = std::move(call);
}

QWidget *TestStartCallForms::control(const QString &form, const QString &name) const
{
    const auto it = m_forms.find(form);
    // An unknown form gives null, which each caller turns into a failed check.
    if (it == m_forms.end())
        return nullptr;
    QWidget *root = it->second.get();
    // findChild searches only descendants, so the root is matched by name here.
    if (root->objectName() == name)
        return root;
    // findChild searches recursively and returns the first match.
    return root->findChild<QWidget *>(name);
}

// ---------------------------------------------------------------------------
// Every control by name, with its class and the control it lies in.

void TestStartCallForms::controls_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");

    // One group gives one row per name, all sharing a form, a class and a parent.
    struct Group {
        const char *form;
        const char *className;
        const char *parent;
        QStringList names;
    };
    // Builds stem plus number for each number in the range: range("Smer", 1, 9) gives Smer1 to
    // Smer9.
    auto range = [](const char *stem, int first, int last) {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << QLatin1String(stem) + QString::number(i);
        return names;
    };
    // Most controls of the main window lie in its central widget.
    const char *central = "centralwidget";
    // An empty parent marks a form's root. StatusBar1 lies in TForm1 itself, not in the central
    // widget, as a QMainWindow places its status bar.
    const QList<Group> groups = {
        {"MainWindow", "QMainWindow", "", {"TForm1"}},
        {"MainWindow", "QTabWidget", central, {"PageControl1"}},
        {"MainWindow", "QLabel", central, {"Label19", "OK", "LoadError"}},
        {"MainWindow", "QProgressBar", central, {"Smeter", "Prubeh"}},
        {"MainWindow", "LedShape", central, {"LED"}},
        {"MainWindow", "SearchAnimation", central, {"Cekani"}},
        {"MainWindow", "QStatusBar", "TForm1", {"StatusBar1"}},

        {"StartPage", "QWidget", "", {"TabSheet3"}},
        {"StartPage", "QLabel", "TabSheet3", {"Tester", "ZobrazPort"}},
        {"StartPage", "QGroupBox", "TabSheet3",
         {"Ringing", "StatusSMS", "Login", "PINinfo", "Heslo", "LTESet", "AMR"}},
        {"StartPage", "QComboBox", "Ringing", {"StartRinging"}},
        {"StartPage", "QLabel", "Ringing", {"Label48"}},
        {"StartPage", "QCheckBox", "StatusSMS", {"Status", "Restart"}},
        {"StartPage", "QComboBox", "StatusSMS", {"Days"}},
        {"StartPage", "QLabel", "StatusSMS", {"Label2"}},
        {"StartPage", "QGroupBox", "StatusSMS", {"StatusNumber"}},
        {"StartPage", "QLineEdit", "StatusNumber", {"StatusPhone"}},
        {"StartPage", "QLabel", "PINinfo", {"Label49"}},
        {"StartPage", "QLineEdit", "PINinfo", {"PIN"}},
        {"StartPage", "QRadioButton", "PINinfo", {"PINenable", "PINdisable"}},
        {"StartPage", "QLineEdit", "Heslo", {"Pass"}},
        {"StartPage", "QPushButton", "Heslo", {"ReLoad"}},
        {"StartPage", "QLineEdit", "LTESet", {"CGDCONT"}},
        {"StartPage", "QCheckBox", "AMR", {"DisableAMR"}},

        {"CallPage", "QWidget", "", {"TabSheet2"}},
        {"CallPage", "QTabWidget", "TabSheet2", {"PageControl3"}},
        {"CallPage", "QWidget", "PageControl3", {"TabSheet5", "TabSheet6", "TabSheet7", "TabSheet9"}},
        {"CallPage", "QGroupBox", "TabSheet2", {"TypTone", "ECHO", "GATE", "PC"}},
        {"CallPage", "QCheckBox", "TabSheet2", {"CallProgressTons", "Polarita"}},
        {"CallPage", "QComboBox", "ECHO", {"echoN"}},
        {"CallPage", "QPushButton", "GATE", {"LoadFromGate", "SetToGate"}},
        {"CallPage", "QPushButton", "PC", {"LoadParamPC", "SaveParamPC"}},

        {"CallPage", "QGroupBox", "TabSheet5", {"Tarif", "OutgoingVolume", "GroupBox7"}},
        {"CallPage", "QGroupBox", "Tarif", {"Pulse"}},
        {"CallPage", "QLabel", "Tarif", {"Label29", "Label30"}},
        {"CallPage", "QComboBox", "Tarif", {"Puls"}},
        {"CallPage", "QCheckBox", "TabSheet5", {"CLIR", "DTMFOUT", "DobaHovoru", "MinuteBeep"}},
        {"CallPage", "QLabel", "GroupBox7", range("Label", 31, 39)},
        {"CallPage", "QLineEdit", "GroupBox7", range("Smer", 1, 9)},

        {"CallPage", "QGroupBox", "TabSheet6", {"CLIP", "CLIPBGB", "IncommingVolume"}},
        {"CallPage", "QCheckBox", "TabSheet6", {"MissCallSMS", "CallBack"}},

        {"CallPage", "QGroupBox", "TabSheet7", {"Dial", "PotvrZnak"}},
        {"CallPage", "QLabel", "TabSheet7", range("Label", 40, 46) << "Label1"},
        {"CallPage", "QComboBox", "TabSheet7", {"WaitingNum", "WaitingDial", "Digits", "CutDeadDials"}},
        {"CallPage", "QCheckBox", "TabSheet7", {"CheckBox1"}},
        {"CallPage", "QFrame", "TabSheet7", range("Panel", 1, 4)},

        {"CallPage", "QGroupBox", "TabSheet9", {"GroupBox8", "GroupBox9"}},
        {"CallPage", "QLabel", "GroupBox8", {"Label3", "Label4", "Label5", "Label14", "Label15", "Label16"}},
        {"CallPage", "QLineEdit", "GroupBox8", range("mem", 1, 4)},
        {"CallPage", "QComboBox", "GroupBox8", {"waitmem"}},
        {"CallPage", "QLineEdit", "GroupBox9", {"memGSM"}},
        {"CallPage", "QCheckBox", "GroupBox9", {"rejectSMS"}},
        {"CallPage", "QCheckBox", "TabSheet9", {"DetLine"}},
    };
    // Rows are named "form/name", so a failure names the control at once.
    for (const Group &group : groups) {
        for (const QString &name : group.names) {
            QTest::addRow("%s/%s", group.form, qPrintable(name))
                << QString::fromLatin1(group.form) << name << QString::fromLatin1(group.className)
                << QString::fromLatin1(group.parent);
        }
    }
}

void TestStartCallForms::controls()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);

    const QWidget *widget = control(form, name);
    QVERIFY2(widget, qPrintable(name + QLatin1String(" is missing")));
    // The class name must match exactly: a subclass of the expected class fails this check.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // container skips unnamed and "qt_" helpers, so a control on a tab page reports the page's
    // name, not the tab widget's internal stack.
    QCOMPARE(container(widget), parent);
}

// ---------------------------------------------------------------------------
// Drop-down lists and combo boxes: items in order and the selection at start.

void TestStartCallForms::itemLists_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<QString>("currentText");

    // Shared tail of Puls and CutDeadDials: the tens from 20 to 90.
    const QStringList tensToNinety = {"20", "30", "40", "50", "60", "70", "80", "90"};

    // StartRinging runs 00 to 10, then steps of five and ten up to 99. It is editable and starts
    // with no selection and empty text.
    QTest::newRow("StartRinging: editable, empty text")
        << "StartPage" << "StartRinging"
        << numbered(0, 10) + QStringList{"15", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90", "99"}
        << true << -1 << "";
    QTest::newRow("Days: 00 to 50, nothing selected")
        << "StartPage" << "Days" << numbered(0, 50) << false << -1 << "";
    // The last Puls item keeps its trailing blank in the list; the editing test expects it dropped
    // when chosen.
    QTest::newRow("Puls: last item has a trailing blank")
        << "CallPage" << "Puls"
        << numbered(0, 10) + QStringList{"12", "14", "16", "18"} + tensToNinety + QStringList{"99 "}
        << true << 0 << "00";
    QTest::newRow("echoN: 0 selected")
        << "CallPage" << "echoN" << QStringList{"0", "1", "2", "3"} << false << 0 << "0";
    QTest::newRow("WaitingNum") << "CallPage" << "WaitingNum" << QStringList{"--"} + numbered(1, 15) << false
                                << -1 << "";
    QTest::newRow("WaitingDial")
        << "CallPage" << "WaitingDial"
        << QStringList{"--"} + numbered(1, 10)
               + QStringList{"12", "14", "16", "18", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90"}
        << false << -1 << "";
    QTest::newRow("Digits") << "CallPage" << "Digits" << QStringList{"--"} + numbered(1, 19) << false << -1 << "";
    QTest::newRow("CutDeadDials")
        << "CallPage" << "CutDeadDials" << numbered(0, 10) + tensToNinety + QStringList{"99"} << false << -1
        << "";
    // waitmem uses single digits, so the width argument is 1.
    QTest::newRow("waitmem: single digits")
        << "CallPage" << "waitmem" << numbered(0, 9, 1) << false << -1 << "";
}

void TestStartCallForms::itemLists()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(bool, editable);
    QFETCH(int, currentIndex);
    QFETCH(QString, currentText);

    // qobject_cast gives null for a missing control or one that is not a combo box, and QVERIFY
    // stops there.
    const auto *box = qobject_cast<QComboBox *>(control(form, name));
    QVERIFY(box);
    QStringList actual;
    // All item texts in order, so the comparison catches missing, extra and misplaced items.
    for (int i = 0; i < box->count(); ++i)
        actual << box->itemText(i);
    QCOMPARE(actual, items);
    QCOMPARE(box->isEditable(), editable);
    QCOMPARE(box->currentIndex(), currentIndex);
    QCOMPARE(box->currentText(), currentText);
}

// ---------------------------------------------------------------------------
// Radio groups: option texts in item order, the checked option, and options
// that stay inside the frame, one below the other.

void TestStartCallForms::radioGroups_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("items");
    // -1 means no option is checked at start.
    QTest::addColumn<int>("checked");

    const QStringList volumes = {"1", "2", "3", "4"};
    QTest::newRow("Login: Roaming") << "StartPage" << "Login" << QStringList{"Only home operator", "Roaming"} << 1;
    // The option texts hold literal quotes and leading blanks, and are compared exactly.
    QTest::newRow("TypTone: quoted patterns")
        << "CallPage" << "TypTone"
        << QStringList{" \" ____\"", " \" . __ .\"", " \" .  __ \"", " \"         \""} << -1;
    QTest::newRow("Pulse") << "CallPage" << "Pulse" << QStringList{"None", "12 kHz", "16 kHz"} << -1;
    QTest::newRow("OutgoingVolume") << "CallPage" << "OutgoingVolume" << volumes << -1;
    QTest::newRow("CLIP") << "CallPage" << "CLIP"
                          << QStringList{"NONE", "CLIP FSK Bell", "CLIP FSK Bt", "CLIP DTMF"} << -1;
    QTest::newRow("CLIPBGB") << "CallPage" << "CLIPBGB" << QStringList{"None", "CLIP FSK Bell"} << -1;
    QTest::newRow("IncommingVolume") << "CallPage" << "IncommingVolume" << volumes << -1;
    QTest::newRow("Dial") << "CallPage" << "Dial" << QStringList{"DTMF/PULSE", "PULSE", "DTMF"} << -1;
    QTest::newRow("PotvrZnak") << "CallPage" << "PotvrZnak" << QStringList{"#", "*", "-"} << -1;
}

void TestStartCallForms::radioGroups()
{
    QFETCH(QString, form);
    QFETCH(QString, group);
    QFETCH(QStringList, items);
    QFETCH(int, checked);

    const auto *box = qobject_cast<QGroupBox *>(control(form, group));
    QVERIFY(box);
    // The number of options and the checked index come from RadioGroup for the group box and are
    // compared with the row.
    QCOMPARE(RadioGroup::count(box), items.size());
    QCOMPARE(RadioGroup::itemIndex(box), checked);
    // Starting at -1 lets the first option sit at the very top of the frame.
    int previousBottom = -1;
    for (int i = 0; i < items.size(); ++i) {
        const QRadioButton *option = RadioGroup::item(box, i);
        QCOMPARE(option->text(), items.at(i));
        // The option's geometry is in its parent's coordinates and rect() starts at (0, 0), so
        // this asks that the option lies within the frame.
        QVERIFY2(box->rect().contains(option->geometry()), qPrintable(option->objectName()));
        // Each option must start strictly below the one before, so the options stack in item order
        // without overlapping.
        QVERIFY2(option->geometry().top() > previousBottom, qPrintable(option->objectName()));
        previousBottom = option->geometry().bottom();
    }
}

// ---------------------------------------------------------------------------
// States at start: enabled, checked, texts that the code reads, and the
// `hiddenAtStart` marks that the window code turns into hidden controls.

void TestStartCallForms::startState_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    // Adds one row per control and property, named "name.property".
    auto row = [](const char *form, const QString &name, const char *property, const QVariant &value) {
        QTest::addRow("%s.%s", qPrintable(name), property)
            << QString::fromLatin1(form) << name << QByteArray(property) << value;
    };

    row("MainWindow", "TForm1", "windowTitle", QStringLiteral("Kordel Set"));
    // The window's tab widget starts with no pages; windowFrame adds one itself to measure the
    // tabs.
    row("MainWindow", "PageControl1", "count", 0);
    row("MainWindow", "PageControl1", "showHint", true);
    row("MainWindow", "Smeter", "minimum", 0);
    row("MainWindow", "Smeter", "maximum", 31);
    row("MainWindow", "Smeter", "value", 0);
    row("MainWindow", "Smeter", "textVisible", false);
    row("MainWindow", "Smeter", "toolTip", QStringLiteral("Signal is good, when colour is green or blue."));
    // hiddenAtStart is a dynamic property, read the same way as built-in ones.
    row("MainWindow", "Prubeh", "hiddenAtStart", true);
    row("MainWindow", "LED", "hiddenAtStart", true);
    row("MainWindow", "LED", "enabled", false);
    row("MainWindow", "LED", "color", QColor(Qt::red));
    row("MainWindow", "LED", "toolTip",
        QStringLiteral("Indication of serial transmission (flashing red = error in translation)"));
    row("MainWindow", "LoadError", "text", QStringLiteral("SIM Load Error"));

    row("StartPage", "TabSheet3", "windowTitle", QStringLiteral("START"));
    row("StartPage", "TabSheet3", "showHint", false);
    row("StartPage", "Tester", "hiddenAtStart", true);
    row("StartPage", "ZobrazPort", "hiddenAtStart", true);
    row("StartPage", "Status", "checked", false);
    row("StartPage", "Status", "enabled", false);
    row("StartPage", "DisableAMR", "checked", false);
    row("StartPage", "PIN", "text", QStringLiteral("PIN"));
    for (const char *pin : {"PIN", "PINenable", "PINdisable"})
        row("StartPage", QString::fromLatin1(pin), "enabled", false);
    row("StartPage", "Pass", "text", QStringLiteral("0674"));

    row("CallPage", "TabSheet2", "windowTitle", QStringLiteral("CALL"));
    row("CallPage", "TabSheet2", "showHint", false);
    row("CallPage", "PageControl3", "currentIndex", 0);
    row("CallPage", "ECHO", "hiddenAtStart", true);
    row("CallPage", "CLIPBGB", "hiddenAtStart", true);
    // An invalid QVariant is what property() returns for a property the widget does not have, so
    // this row expects CLIP to carry no hiddenAtStart mark.
    row("CallPage", "CLIP", "hiddenAtStart", QVariant());
    row("CallPage", "LoadFromGate", "enabled", false);
    row("CallPage", "SetToGate", "enabled", false);
    row("CallPage", "DetLine", "checked", true);
    for (const char *box : {"CallProgressTons", "Polarita", "CLIR", "DTMFOUT", "DobaHovoru", "MinuteBeep",
                            "MissCallSMS", "CallBack", "CheckBox1", "rejectSMS"})
        row("CallPage", QString::fromLatin1(box), "checked", false);
    // All nine direction boxes start at "0000".
    for (int i = 1; i <= 9; ++i)
        row("CallPage", QStringLiteral("Smer%1").arg(i), "text", QStringLiteral("0000"));
}

void TestStartCallForms::startState()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    const QWidget *widget = control(form, name);
    QVERIFY2(widget, qPrintable(name + QLatin1String(" is missing")));
    // property() reads both declared and dynamic properties, so one comparison serves every row.
    QCOMPARE(widget->property(property.constData()), expected);
}

// ---------------------------------------------------------------------------

void TestStartCallForms::tabPages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("first") << 0 << "TabSheet5" << "Outgoing";
    QTest::newRow("second") << 1 << "TabSheet6" << "Incomming";
    QTest::newRow("third") << 2 << "TabSheet7" << "Dial";
    QTest::newRow("fourth") << 3 << "TabSheet9" << "External Line";
}

void TestStartCallForms::tabPages()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, title);

    const auto *tabs = qobject_cast<QTabWidget *>(control(QStringLiteral("CallPage"), QStringLiteral("PageControl3")));
    QVERIFY(tabs);
    // Exactly four pages, in the order the rows give.
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->widget(index)->objectName(), page);
    QCOMPARE(tabs->tabText(index), title);
}

// ---------------------------------------------------------------------------
// What the tooltip rule shows over a control: its own hint, the enclosing
// group's hint, or nothing where tooltips are off.

void TestStartCallForms::hintShown_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    const QString password = QStringLiteral(
        "Password to enter Gate programming mode (programming, phone book etc..)");
    const QString ringing = QStringLiteral("Ringing time duration after Gateway start (registration to PBX)");
    const QString speedDial = QStringLiteral("4 memories for speed dialling");

    // Pass shows the Heslo group's hint, while the row below expects nothing over Heslo itself:
    // what shownHint finds depends on where the walk starts.
    QTest::newRow("Pass shows the Heslo hint") << "StartPage" << "Pass" << password;
    QTest::newRow("Heslo frame shows nothing") << "StartPage" << "Heslo" << "";
    QTest::newRow("StartRinging shows the Ringing hint") << "StartPage" << "StartRinging" << ringing;
    QTest::newRow("Ringing frame shows nothing") << "StartPage" << "Ringing" << "";
    QTest::newRow("Label48 shows nothing") << "StartPage" << "Label48" << "";
    QTest::newRow("Tester shows nothing") << "StartPage" << "Tester" << "";
    QTest::newRow("ReLoad") << "StartPage" << "ReLoad"
                            << "Parametres reloading after correction of wrong inserted password";
    QTest::newRow("Status") << "StartPage" << "Status" << "Status SMS sending permitted";
    QTest::newRow("Days") << "StartPage" << "Days" << "Number of days after which is SMS sent";
    // The double blank is part of the hint and is compared as it stands.
    QTest::newRow("Restart: double blank") << "StartPage" << "Restart"
                                           << "After sending of setting  to Gate will be days counter count "
                                              "since begining";
    QTest::newRow("Label2 shows StatusSMS")
        << "StartPage" << "Label2"
        << "Status SMS periodical sending: Date, Time, Oper, signal strength in dBm, CELL (BTS "
           "number),Temp,Volts,LastCall";
    QTest::newRow("StatusPhone shows StatusNumber") << "StartPage" << "StatusPhone"
                                                    << "Telephone number on which is Status SMS sent";
    // Radio options carry the group's name with an index suffix, and show the group's hint.
    QTest::newRow("Login option shows Login")
        << "StartPage" << "Login_0"
        << "Process of GSM net registration- only domestic / all - best signal strength";
    QTest::newRow("PINenable shows PINinfo") << "StartPage" << "PINenable"
                                             << "PIN information (PIN change by phone only)";
    QTest::newRow("CGDCONT shows LTESet") << "StartPage" << "CGDCONT" << "Access Point Name for registration to LTE";
    QTest::newRow("DisableAMR shows AMR") << "StartPage" << "DisableAMR" << "Disable automatic AMR activation";

    QTest::newRow("DTMFOUT shows nothing") << "CallPage" << "DTMFOUT" << "";
    QTest::newRow("GATE frame shows nothing") << "CallPage" << "GATE" << "";
    QTest::newRow("Label29 shows nothing") << "CallPage" << "Label29" << "";
    QTest::newRow("Label31 shows nothing") << "CallPage" << "Label31" << "";
    QTest::newRow("Label42 shows nothing") << "CallPage" << "Label42" << "";
    QTest::newRow("TypTone option") << "CallPage" << "TypTone_2" << "Dial tone type";
    QTest::newRow("CallProgressTons") << "CallPage" << "CallProgressTons"
                                      << "Activation of specific tone during call part search";
    QTest::newRow("Polarita") << "CallPage" << "Polarita" << "Line polarity change during start and end of the call";
    QTest::newRow("echoN shows ECHO") << "CallPage" << "echoN" << "Set intensity of echo cancellation";
    QTest::newRow("LoadFromGate") << "CallPage" << "LoadFromGate" << "Read setting from Gateway";
    QTest::newRow("SetToGate") << "CallPage" << "SetToGate" << "Save setting into Gateway";
    QTest::newRow("LoadParamPC") << "CallPage" << "LoadParamPC" << "Parametres loading from PC file";
    QTest::newRow("SaveParamPC") << "CallPage" << "SaveParamPC" << "Parametres saving into PC file";
    QTest::newRow("Pulse option") << "CallPage" << "Pulse_1" << "Setting of tax pulses period";
    QTest::newRow("Puls: double blank") << "CallPage" << "Puls"
                                        << "Tax pulse during call start and after preprogrammed  number of seconds";
    QTest::newRow("OutgoingVolume option")
        << "CallPage" << "OutgoingVolume_3" << "Volume setting in outgoing direction(higher number - higher volume)";
    QTest::newRow("CLIR") << "CallPage" << "CLIR" << "CLIR function activation!CAUTION Must be allowed by operator!";
    QTest::newRow("DobaHovoru: quoted #") << "CallPage" << "DobaHovoru"
                                          << "Restriction of call duration (possibility to prolong by dial\"#\")";
    QTest::newRow("MinuteBeep") << "CallPage" << "MinuteBeep" << "Beep each minute in call - notification of GSM call";
    QTest::newRow("Smer9") << "CallPage" << "Smer9" << "Setting of permitted direction for outgoing call";
    QTest::newRow("CLIP option") << "CallPage" << "CLIP_3" << "Setting of CLIP parametres";
    QTest::newRow("CLIPBGB option") << "CallPage" << "CLIPBGB_1" << "Setting of CLIP parametres";
    QTest::newRow("IncommingVolume option")
        << "CallPage" << "IncommingVolume_0" << "Volume setting in incoming direction(higher number - higher volume)";
    QTest::newRow("MissCallSMS") << "CallPage" << "MissCallSMS" << "SMS with missed calls when busy in the next channel";
    QTest::newRow("CallBack") << "CallPage" << "CallBack" << "Automatic call back";
    QTest::newRow("Dial option") << "CallPage" << "Dial_2" << "Setting of accepted type of dial";
    QTest::newRow("PotvrZnak option") << "CallPage" << "PotvrZnak_0"
                                      << "Confirmation character to immediate dial of inserted phone number";
    QTest::newRow("WaitingNum") << "CallPage" << "WaitingNum"
                                << "Waiting time for dial next digit - then is dial evaluated as completed";
    QTest::newRow("WaitingDial") << "CallPage" << "WaitingDial" << "Waiting time for first digit after pick up";
    QTest::newRow("Digits") << "CallPage" << "Digits"
                            << "After dial of preprogrammed number of digits the number is evaluated as completed";
    QTest::newRow("CutDeadDials") << "CallPage" << "CutDeadDials" << "Dial unavailable after pick up";
    QTest::newRow("CheckBox1") << "CallPage" << "CheckBox1" << "Dial of 00 is evaluated as +";
    QTest::newRow("mem3 shows GroupBox8") << "CallPage" << "mem3" << speedDial;
    QTest::newRow("waitmem shows GroupBox8") << "CallPage" << "waitmem" << speedDial;
    QTest::newRow("Label15") << "CallPage" << "Label15" << "waiting for speed dial or dial in";
    QTest::newRow("GroupBox9") << "CallPage" << "GroupBox9" << "call forwarding to GSM when call is not accepted";
    QTest::newRow("memGSM") << "CallPage" << "memGSM" << "phone number where is forward the call";
    QTest::newRow("rejectSMS") << "CallPage" << "rejectSMS" << "SMS info about caller number after call rejection";
    QTest::newRow("DetLine") << "CallPage" << "DetLine" << "Detection of current passage PSTN";
}

void TestStartCallForms::hintShown()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, hint);

    const QWidget *widget = control(form, name);
    QVERIFY2(widget, qPrintable(name + QLatin1String(" is missing")));
    QCOMPARE(shownHint(widget), hint);
}

// ---------------------------------------------------------------------------
// Labels with their own look.

void TestStartCallForms::styledLabels_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QColor>("background");

    // An invalid colour marks a row whose background is not checked.
    const QColor none;
    QTest::newRow("LoadError") << "MainWindow" << "LoadError" << 33 << true << "Arial" << QColor(Qt::red) << none;
    QTest::newRow("OK") << "MainWindow" << "OK" << 16 << true << "Arial" << QColor(0, 255, 0) << none;
    // An empty family skips the family check for this label.
    QTest::newRow("Tester") << "StartPage" << "Tester" << 31 << true << "" << QColor(Qt::red)
                            << QColor(Qt::yellow);
    QTest::newRow("ZobrazPort") << "StartPage" << "ZobrazPort" << 20 << false << "" << QColor(Qt::blue)
                                << QColor(Qt::yellow);
}

void TestStartCallForms::styledLabels()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    QFETCH(QColor, textColour);
    QFETCH(QColor, background);

    QWidget *label = control(form, name);
    QVERIFY(label);
    // Style-sheet fonts and colours take effect when the widget is polished, so this comes before
    // reading them.
    label->ensurePolished();
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(label->font().bold(), bold);
    if (!family.isEmpty())
        QCOMPARE(label->font().family(), family);
    QCOMPARE(label->palette().color(QPalette::WindowText), textColour);
    // The background is read from the drawn pixels at the top-left corner rather than from the
    // palette.
    if (background.isValid())
        QCOMPARE(label->grab().toImage().pixelColor(0, 0), background);
}

// ---------------------------------------------------------------------------

void TestStartCallForms::windowFrame()
{
    // Its own window, not the shared one, because a tab page is added to it.
    QMainWindow window;
    Ui::MainWindow ui;
    ui.setupUi(&window);
    // A page as the window code adds them, to measure the tabs.
    auto *page = new QWidget;
    // The tab bar needs a tab before a tab's height can be measured.
    ui.PageControl1->addTab(page, QStringLiteral("START"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Fixed client area: 570 x 419 including the 22-pixel status bar.
    QCOMPARE(window.minimumSize(), QSize(570, 419));
    QCOMPARE(window.maximumSize(), QSize(570, 419));
    QCOMPARE(window.size(), QSize(570, 419));
    // The status bar starts at 419 - 22 = 397 and fills the full width.
    QCOMPARE(ui.StatusBar1->geometry(), QRect(0, 397, 570, 22));
    // The central widget takes the 397 pixels above the status bar.
    QCOMPARE(ui.centralwidget->geometry(), QRect(0, 0, 570, 397));

    QCOMPARE(ui.PageControl1->geometry(), QRect(0, 0, 569, 361));
    // The tabs are expected to be 40 pixels high.
    QCOMPARE(ui.PageControl1->tabBar()->tabRect(0).height(), 40);
    // Pages get roughly the 561 x 311 the page forms are drawn for.
    QVERIFY2(qAbs(page->width() - 561) <= 8 && qAbs(page->height() - 311) <= 8,
             qPrintable(QStringLiteral("page is %1 x %2").arg(page->width()).arg(page->height())));

    // LoadError spans the full width just above the status bar.
    QCOMPARE(ui.LoadError->geometry(), QRect(0, 359, 570, 38));
}

void TestStartCallForms::sharedPlaces()
{
    // CLIPBGB is shown instead of CLIP for some models, in the same place.
    const QWidget *clip = control(QStringLiteral("CallPage"), QStringLiteral("CLIP"));
    // Both groups must have the same parent, or equal geometries would not mean the same place.
    const QWidget *clipBgb = control(QStringLiteral("CallPage"), QStringLiteral("CLIPBGB"));
    QVERIFY(clip && clipBgb);
    QCOMPARE(clipBgb->parentWidget(), clip->parentWidget());
    QCOMPARE(clipBgb->geometry(), clip->geometry());

    // The transfer progress bar covers the signal gauge while it is shown.
    const QWidget *gauge = control(QStringLiteral("MainWindow"), QStringLiteral("Smeter"));
    const QWidget *progress = control(QStringLiteral("MainWindow"), QStringLiteral("Prubeh"));
    QVERIFY(gauge && progress);
    QCOMPARE(progress->parentWidget(), gauge->parentWidget());
    // The progress bar's rectangle must contain the gauge's, so nothing of the gauge shows around
    // it.
    QVERIFY(progress->geometry().contains(gauge->geometry()));
    // A later place in the parent's children means it is drawn above the gauge.
    QVERIFY(stackIndex(progress) > stackIndex(gauge));
}

// ---------------------------------------------------------------------------
// LedShape: a filled circle in its colour, no outline, nothing outside it.

void TestStartCallForms::ledShapeColour_data()
{
    QTest::addColumn<QColor>("set");
    QTest::addColumn<QColor>("shown");

    // An invalid colour skips setColor, so the red the LED starts with is tested.
    QTest::newRow("red by default") << QColor() << QColor(Qt::red);
    QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("blue") << QColor(Qt::blue) << QColor(Qt::blue);
}

void TestStartCallForms::ledShapeColour()
{
    QFETCH(QColor, set);
    QFETCH(QColor, shown);

    LedShape led;
    led.resize(11, 25); // the size the indicator strip uses
    // setColor is called only for the rows that set a colour.
    if (set.isValid())
        led.setColor(set);
    QCOMPARE(led.color(), shown);

    const QImage image = led.grab().toImage();
    // (5, 12) is the middle of the 11 x 25 widget.
    QCOMPARE(image.pixelColor(5, 12), shown);     // centre
    // Whatever is drawn at (5, 2) is taken as the background, and must differ from the fill.
    const QColor background = image.pixelColor(5, 2);
    QVERIFY(background != shown);                 // above the circle
    // The left edge at (0, 7) must also be background, so nothing is drawn outside the circle
    // there.
    QCOMPARE(image.pixelColor(0, 7), background); // corner of the circle's square
    // Antialiased edge pixels mix fill and background; an outline would not.
    auto between = [](int value, int a, int b) { return value >= qMin(a, b) - 2 && value <= qMax(a, b) + 2; };
    // Every pixel is checked, so one pixel of another colour anywhere fails the test.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(between(c.red(), shown.red(), background.red())
                         && between(c.green(), shown.green(), background.green())
                         && between(c.blue(), shown.blue(), background.blue()),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(c.name())));
        }
    }
}

// SearchAnimation: still until started, moving while running, still again
// after stop even when started twice.
void TestStartCallForms::searchAnimationStartStop()
{
    SearchAnimation animation;
    // The size the indicator strip gives the animation.
    animation.resize(33, 25);
    QVERIFY(!animation.isRunning());
    const QImage still = animation.grab().toImage();
    // Waiting lets any timers fire; an unchanged picture shows nothing moves before start.
    QTest::qWait(250);
    QCOMPARE(animation.grab().toImage(), still);

    animation.start();
    // Started twice on purpose: one stop must still stop it.
    animation.start();
    QVERIFY(animation.isRunning());
    // QTRY_VERIFY polls until the picture differs from the still one or the timeout ends.
    QTRY_VERIFY(animation.grab().toImage() != still);

    animation.stop();
    QVERIFY(!animation.isRunning());
    const QImage stopped = animation.grab().toImage();
    QTest::qWait(250);
    // After stop the picture must stay the same over the wait, whatever frame it stopped on.
    QCOMPARE(animation.grab().toImage(), stopped);
}

// Builds the main function that runs the test object's slots, initTestCase first.
QTEST_MAIN(TestStartCallForms)
#include "tst_startcallforms.moc"
