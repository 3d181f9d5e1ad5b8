/*
 * Tests how the language table moves texts between a settings file and a window. applyLanguage
 * reads an IniFile into the named controls of a window and into a LanguageTexts object.
 * writeBackLanguage then writes texts from the window and from LanguageTexts into the same
 * IniFile, and the helper saves it. SmallWindow holds a handful of controls, one of each kind of
 * target, and reads their texts back for comparison. FullWindow builds a control for every name
 * the table lists, so that a write-back finds each target. splitCommaText and joinCommaText, which
 * the table uses for column titles, are also checked directly.
 */
#include "app/IniFile.h"
#include "app/LanguageTable.h"
#include "app/LanguageTexts.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A few controls of the main window, enough to see each kind of target.
class SmallWindow : public QWidget
{
public:
    // Every control is a child of this widget, or of a child of it, and carries the object name
    // the table uses, so findChild in control() reaches it by name.
    SmallWindow()
    {
        add<QLabel>("Label2");
        add<QLabel>("Label68");
        add<QLabel>("Label20");
        add<QLineEdit>("CALLTEST");
        add<QPushButton>("LoadPHONE");
        add<QPushButton>("LoadFromGate");
        add<QPushButton>("LoadFromGate1");
        // BitBtn1 starts as "Load" so that translatedCaptionReachesAllItsTargets can see it is not
        // a target of the Load caption: it keeps this text while the other Load buttons change.
        add<QPushButton>("BitBtn1")->setText("Load");
        add<QGroupBox>("GroupBox14");

        // The tab widget is kept in a member because text() reads tab captions through it and
        // builtInTextsWithoutSections reads the tab tooltip through it.
        tabs = add<QTabWidget>("PageControl");
        for (const char *name : {"TabSheet12", "EventVoltage"}) {
            auto *page = new QWidget;
            page->setObjectName(name);
            // "design text" marks a caption that the table has not replaced.
            tabs->addTab(page, "design text");
        }

        // Radio buttons are named as group name, underscore and index, e.g. Login_0, which is the
        // same form FullWindow uses.
        auto *login = add<QGroupBox>("Login");
        for (const char *name : {"Login_0", "Login_1"}) {
            auto *option = new QRadioButton("design text", login);
            option->setObjectName(name);
        }

        // The table starts with two columns and no header items, so columnTitle reports "(none)"
        // until the language table sets headers.
        add<QTableWidget>("PhoneBook1")->setColumnCount(2);
    }

    // control() aborts the whole run with qFatal when a name is missing, so a test never goes on
    // with a null control.
    template<class Control>
    Control *control(const char *name) const
    {
        auto *found = findChild<Control *>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // text() tries QLabel first, then QAbstractButton, which covers the push and radio buttons,
    // then the QGroupBox title. Any other widget is read as a page of tabs. For a widget that is
    // not a page there, indexOf gives -1 and tabText returns an empty string.
    QString text(const char *name) const
    {
        QWidget *widget = control<QWidget>(name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            return group->title();
        return tabs->tabText(tabs->indexOf(widget));
    }

    // This is the widget's own tooltip. For a tab page it is separate from the tab's tooltip,
    // which is read through tabs->tabToolTip.
    QString toolTip(const char *name) const { return control<QWidget>(name)->toolTip(); }

    // A missing header item gives "(none)" rather than an empty string. This lets the tests tell a
    // title set to empty text apart from no title at all.
    QString columnTitle(int column) const
    {
        const QTableWidgetItem *header = control<QTableWidget>("PhoneBook1")->horizontalHeaderItem(column);
        return header ? header->text() : QString("(none)");
    }

    QTabWidget *tabs = nullptr;

private:
    // add() passes this as the parent, so Qt deletes each control together with the window.
    template<class Control>
    Control *add(const char *name)
    {
        auto *control = new Control(this);
        control->setObjectName(name);
        return control;
    }
};

// A window holding every control the table names, each of a class that can
// take its kind of text.
class FullWindow : public QWidget
{
public:
    // Gathers every target from all entries, both targets and copies, by kind. It then creates tab
    // pages in one QTabWidget, two-column tables for column titles, group boxes filled with radio
    // buttons, and a plain QLabel for any other caption or tooltip name.
    FullWindow()
    {
        QHash<QString, int> optionCount;
        QSet<QString> pages, grids, others;
        const auto note = [&](const LanguageTarget &target) {
            switch (target.kind) {
            case LanguageTarget::RadioItem:
                // optionCount keeps the highest item index plus one. For example, items 0 and 2 of
                // one group give 3 buttons, named _0 to _2.
                optionCount[target.name] = qMax(optionCount.value(target.name), target.item + 1);
                break;
            case LanguageTarget::PageCaption:
            case LanguageTarget::PageToolTip:
                pages.insert(target.name);
                break;
            case LanguageTarget::ColumnTitles:
                grids.insert(target.name);
                break;
            case LanguageTarget::Caption:
            case LanguageTarget::ToolTip:
                others.insert(target.name);
                break;
            // Other kinds of target get no control.
            default:
                break;
            }
        };
        for (const LanguageEntry &entry : languageTable()) {
            // QList operator+ joins targets and copies, so a control named only as a copy is still
            // created.
            for (const LanguageTarget &target : entry.targets + entry.copies)
                note(target);
        }

        auto *tabs = new QTabWidget(this);
        for (const QString &name : pages) {
            auto *page = new QWidget;
            page->setObjectName(name);
            tabs->addTab(page, QString());
        }
        for (const QString &name : grids) {
            auto *grid = new QTableWidget(0, 2, this);
            grid->setObjectName(name);
        }
        for (auto group = optionCount.cbegin(); group != optionCount.cend(); ++group) {
            auto *box = new QGroupBox(this);
            box->setObjectName(group.key());
            for (int i = 0; i < group.value(); ++i)
                (new QRadioButton(box))->setObjectName(group.key() + '_' + QString::number(i));
        }
        for (const QString &name : others) {
            // A name that already has a group box, grid or page gets no extra label. This keeps
            // each object name on a single widget for findChild.
            if (!optionCount.contains(name) && !grids.contains(name) && !pages.contains(name)) {
                auto *label = new QLabel(this);
                label->setObjectName(name);
            }
        }
    }
};

// Language keys that firstCloseWritesWholeTable expects to stay out of the file after a close that
// started with no settings file.
const QStringList NotWrittenBackLanguage = {"Log In", "Ring", "Port1", "Port2", "Port3", "Event Monitor"};

} // namespace

class TestLanguageTable : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function. It replaces m_dir, so each test gets an empty folder
    // and no settings file carries over.
    void init();

    void builtInTextsWithoutSections();
    void firstCloseWritesWholeTable();
    void translatedCaptionReachesAllItsTargets();
    void daysCaptionFlowsIntoCallTestHint_data();
    void daysCaptionFlowsIntoCallTestHint();
    void everyMessageIsTranslatable();
    void emptyValueIsAppliedAsEmptyText();
    void closeKeepsWhatItDoesNotWrite();
    void missingControlsArePassedOver();
    void columnTitles_data();
    void columnTitles();
    void commaText_data();
    void commaText();

private:
    // Every helper and test reads and writes this one path inside the current temporary folder.
    QString settingsPath() const { return m_dir->filePath("KordelSet.ini"); }
    void writeSettings(const QByteArray &text);
    QByteArray settingsText() const;
    // Start-up and close as the program runs them, around the given window.
    void applyFromFile(QWidget *window, LanguageTexts &texts);
    void writeBackToFile(const QWidget *window, const LanguageTexts &texts);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLanguageTable::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLanguageTable::writeSettings(const QByteArray &text)
{
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QFile::write returns the number of bytes written, so comparing it with the size catches a
    // short write. The file is closed when it goes out of scope, before applyFromFile reopens it.
    QCOMPARE(file.write(text), text.size());
}

QByteArray TestLanguageTable::settingsText() const
{
    QFile file(settingsPath());
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY returns only from this helper. The test function is already marked failed but
// continues running.
void TestLanguageTable::applyFromFile(QWidget *window, LanguageTexts &texts)
{
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    applyLanguage(ini, window, texts);
}

// The file is loaded, changed and saved as a whole, so keys that writeBackLanguage does not touch
// stay in it. closeKeepsWhatItDoesNotWrite relies on this.
void TestLanguageTable::writeBackToFile(const QWidget *window, const LanguageTexts &texts)
{
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    writeBackLanguage(ini, window, texts);
    QVERIFY(ini.save());
}

void TestLanguageTable::builtInTextsWithoutSections()
{
    // The file has only a [Form] section, so every target must get the built-in English text.
    writeSettings("[Form]\nTop=10\n");
    SmallWindow window;
    LanguageTexts texts;
    // Stale values are set first to show that applying fills LanguageTexts even when the file
    // holds no Language or Messages keys.
    texts.languageName = "stale";
    texts.messages[LanguageTexts::Communication] = "stale";
    applyFromFile(&window, texts);

    QCOMPARE(window.text("Label2"), QString("Days"));
    QCOMPARE(window.text("Label68"), QString("Days"));
    QCOMPARE(window.text("LoadPHONE"), QString("Load"));
    QCOMPARE(window.text("LoadFromGate1"), QString("Load"));
    QCOMPARE(window.text("Label20"), QString("Voltage"));
    QCOMPARE(window.text("EventVoltage"), QString("Voltage"));
    QCOMPARE(window.text("TabSheet12"), QString("Special Numbers for Inputs"));
    QCOMPARE(window.text("Login"), QString("Log to GSM"));
    QCOMPARE(window.text("Login_0"), QString("Only home operator"));
    // Login_1 keeps its design text, so only item 0 of Login is a target.
    QCOMPARE(window.text("Login_1"), QString("design text"));
    QCOMPARE(window.columnTitle(0), QString("Name"));
    QCOMPARE(window.columnTitle(1), QString("Phone"));

    QCOMPARE(window.toolTip("LoadPHONE"), QString("Load phone numbers from SIM."));
    QCOMPARE(window.toolTip("LoadFromGate1"), QString("Read setting from Gateway"));
    // The CALLTEST hint has the current Days caption quoted inside it;
    // daysCaptionFlowsIntoCallTestHint varies that caption.
    QCOMPARE(window.toolTip("CALLTEST"),
             QString("This phone number is called periodically in setted number of days (see \"Days\" below )."));
    const QString voltageMonitor("Monitor the voltage on the board (SMS is sent when the voltage is lower than the set)");
    QCOMPARE(window.toolTip("EventVoltage"), voltageMonitor);
    // EventVoltage gets the same text both as the page's own tooltip and as the tooltip of its
    // tab.
    QCOMPARE(window.tabs->tabToolTip(window.tabs->indexOf(window.control<QWidget>("EventVoltage"))), voltageMonitor);

    QCOMPARE(texts.languageName, QString("Eng"));
    QCOMPARE(texts.voltageLabelPrefix, QString("Voltage on board"));
    QCOMPARE(texts.message(LanguageTexts::Communication), QString("No communication, change com?"));
    QCOMPARE(texts.message(LanguageTexts::IncorrectNumber), QString("Incorrect number"));
}

void TestLanguageTable::firstCloseWritesWholeTable()
{
    // No settings file is written here, so both apply and write-back start from the built-in texts
    // alone.
    FullWindow window;
    LanguageTexts texts;
    applyFromFile(&window, texts);
    writeBackToFile(&window, texts);

    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    // The sentinel tells a missing key apart from a key with an empty value.
    const QString absent("(absent)");
    for (const LanguageEntry &entry : languageTable()) {
        const bool present = ini.readString(entry.section, entry.key, absent) != absent;
        // Every entry must be present exactly when its writtenBack flag is set, no more and no
        // fewer.
        QVERIFY2(present == entry.writtenBack, qPrintable(entry.section + ": " + entry.key));
    }
    for (const QString &key : NotWrittenBackLanguage)
        QVERIFY(!ini.keys("Language").contains(key));
    QVERIFY(!ini.keys("Help").contains("ECHO"));

    struct Expected
    {
        const char *section, *key, *value;
    };
    // These values show that built-in texts reach the file. The two column titles are joined with
    // a comma into one TitleCaptions value.
    const Expected written[] = {
        {"Language", "Language", "Eng"},
        {"Language", "PHONES", "PHONE book"},
        {"Language", "Load", "Load"},
        {"Language", "Save", "Save"},
        {"Language", "Only home operator", "Only home operator"},
        {"Language", "TitleCaptions", "Name,Phone"},
        {"Language", "Voltage on board", "Voltage on board"},
        {"Messages", "Communication", "No communication, change com?"},
        {"Messages", "Incorrect password", "Incorrect password"},
        {"Help", "SMSMAXPhone", "The SMS \"MAX COUNT\" is sent to this number when the counter is reset."},
        {"Help", "Voltage Monitor",
         "Monitor the voltage on the board (SMS is sent when the voltage is lower than the set)"},
        {"Help", "CALLTEST", "This phone number is called periodically in setted number of days (see \"Days\" below )."},
    };
    for (const Expected &entry : written)
        QCOMPARE(ini.readString(entry.section, entry.key, absent), QString(entry.value));
}

void TestLanguageTable::translatedCaptionReachesAllItsTargets()
{
    // One Language key and one Help key are translated. All other keys fall back to the built-in
    // texts.
    writeSettings("[Language]\nLoad=Laden\n[Help]\nLoad From Gate=Vom Gateway lesen\n");
    SmallWindow window;
    LanguageTexts texts;
    applyFromFile(&window, texts);

    for (const char *name : {"LoadPHONE", "LoadFromGate", "LoadFromGate1"})
        QCOMPARE(window.text(name), QString("Laden"));
    QCOMPARE(window.text("BitBtn1"), QString("Load"));
    // The Help key "Load From Gate" reaches LoadFromGate1 as its tooltip.
    QCOMPARE(window.toolTip("LoadFromGate1"), QString("Vom Gateway lesen"));

    // The first target listed is the one written back.
    window.control<QPushButton>("LoadFromGate")->setText("changed while running");
    // LoadFromGate's new text does not reach the file; the single Load line still holds "Laden".
    writeBackToFile(&window, texts);
    // MultilineOption makes ^ and $ match at each line. A count of 1 shows the caption is written
    // once even though it has several targets.
    const QRegularExpression loadLine("^Load=(.*)$", QRegularExpression::MultilineOption);
    const QString saved = QString::fromUtf8(settingsText());
    QCOMPARE(saved.count(loadLine), 1);
    QCOMPARE(loadLine.match(saved).captured(1), QString("Laden"));
}

void TestLanguageTable::daysCaptionFlowsIntoCallTestHint_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hint");

    // Rows: built-in texts, a translated Days caption that flows into the hint, and a hint given
    // in the file, which is used as it stands.
    QTest::newRow("built-in") << QByteArray() << "Days"
                              << "This phone number is called periodically in setted number of days (see \"Days\" below ).";
    QTest::newRow("translated") << QByteArray("[Language]\nDays=Tage\n") << "Tage"
                                << "This phone number is called periodically in setted number of days (see \"Tage\" below ).";
    QTest::newRow("hint in the file wins") << QByteArray("[Language]\nDays=Tage\n[Help]\nCALLTEST=Testanruf\n") << "Tage"
                                           << "Testanruf";
}

void TestLanguageTable::daysCaptionFlowsIntoCallTestHint()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, days);
    QFETCH(QString, hint);

    writeSettings(settings);
    SmallWindow window;
    LanguageTexts texts;
    applyFromFile(&window, texts);
    QCOMPARE(window.text("Label2"), days);
    QCOMPARE(window.text("Label68"), days);
    QCOMPARE(window.toolTip("CALLTEST"), hint);

    // The hint is written out, so from the next start on it no longer follows "Days".
    writeBackToFile(&window, texts);
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    // After the write-back the file holds the hint text itself, as its existing comment states,
    // e.g. the "Tage" hint in the translated row.
    QCOMPARE(ini.readString("Help", "CALLTEST", QString()), hint);
}

// Every message the program shows is a key of the table: read from the
// file with its English default, and written back.
void TestLanguageTable::everyMessageIsTranslatable()
{
    // Two messages with %1 and %2 placeholders are translated. Every other message keeps its
    // English default.
    writeSettings("[Messages]\nSMS slot refused=Slot %1 odmitnut\nGate silent=Brana mlci: %1, krok %2\n");
    QWidget emptyWindow;
    LanguageTexts texts;
    applyFromFile(&emptyWindow, texts);
    QCOMPARE(texts.message(LanguageTexts::SmsSlotRefused).arg(3), QString("Slot 3 odmitnut"));
    // Each arg call fills the lowest remaining placeholder, so "x" goes into %1 and 4 into %2.
    QCOMPARE(texts.message(LanguageTexts::GateSilent).arg(QStringLiteral("x")).arg(4), QString("Brana mlci: x, krok 4"));
    writeBackToFile(&emptyWindow, texts);
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    // Every key from messageDefaults must be in the file after one write-back. The two translated
    // keys keep the text the file gave them.
    for (const LanguageTexts::MessageDefault &message : LanguageTexts::messageDefaults()) {
        const QString expected = message.key == LanguageTexts::SmsSlotRefused ? QString("Slot %1 odmitnut")
                                 : message.key == LanguageTexts::GateSilent   ? QString("Brana mlci: %1, krok %2")
                                                                               : message.text;
        QCOMPARE(ini.readString("Messages", message.key, QString()), expected);
    }
}

void TestLanguageTable::emptyValueIsAppliedAsEmptyText()
{
    // Each key has an empty value. An empty value counts as a text, not as a missing key.
    writeSettings("[Language]\nDays=\nLoad=\nTitleCaptions=\n[Messages]\nCommunication=\n[Help]\nLoad SIM=\n");
    SmallWindow window;
    // Label2 is given a text first, so the test can see it being replaced by empty text.
    window.control<QLabel>("Label2")->setText("design text");
    LanguageTexts texts;
    applyFromFile(&window, texts);

    QCOMPARE(window.text("Label2"), QString());
    QCOMPARE(window.text("Label68"), QString());
    QCOMPARE(window.text("LoadPHONE"), QString());
    QCOMPARE(window.text("LoadFromGate1"), QString());
    // columnTitle returns an empty string here, not "(none)". This shows header items are created
    // with empty text.
    QCOMPARE(window.columnTitle(0), QString());
    QCOMPARE(window.columnTitle(1), QString());
    QCOMPARE(window.toolTip("LoadPHONE"), QString());
    QCOMPARE(window.toolTip("CALLTEST"),
             QString("This phone number is called periodically in setted number of days (see \"\" below )."));
    QCOMPARE(texts.message(LanguageTexts::Communication), QString());
}

void TestLanguageTable::closeKeepsWhatItDoesNotWrite()
{
    writeSettings("[Language]\n"
                  "Port1=Eingang 1\n"
                  "MyNote=meine Notiz\n"
                  "[Help]\n"
                  "ECHO=Echo einstellen\n"
                  "[Mine]\n"
                  "Colour=blue\n");
    SmallWindow window;
    LanguageTexts texts;
    applyFromFile(&window, texts);
    // The Port1 key from the file is applied to GroupBox14's title.
    QCOMPARE(window.text("GroupBox14"), QString("Eingang 1"));

    // Not written back: a caption changed while running doesn't reach the file.
    window.control<QGroupBox>("GroupBox14")->setTitle("changed while running");
    writeBackToFile(&window, texts);

    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    // The keys that were already in the section stay first and in their order; keys added by the
    // write-back follow them.
    QCOMPARE(ini.keys("Language").mid(0, 2), QStringList({"Port1", "MyNote"}));
    QCOMPARE(ini.readString("Language", "Port1", QString()), QString("Eingang 1"));
    QCOMPARE(ini.readString("Language", "MyNote", QString()), QString("meine Notiz"));
    QCOMPARE(ini.readString("Help", "ECHO", QString()), QString("Echo einstellen"));
    QCOMPARE(ini.readString("Mine", "Colour", QString()), QString("blue"));
    // Days was not in the file. The write-back adds it with its built-in text.
    QCOMPARE(ini.readString("Language", "Days", QString()), QString("Days"));
}

void TestLanguageTable::missingControlsArePassedOver()
{
    // The window has no controls, so no target can be read back from it.
    writeSettings("[Language]\nLoad=Laden\nLanguage=Deu\n");
    QWidget emptyWindow;
    LanguageTexts texts;
    applyFromFile(&emptyWindow, texts);
    QCOMPARE(texts.languageName, QString("Deu"));

    writeBackToFile(&emptyWindow, texts);
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    // Only the texts held in memory are written; "Load" stays as the file had it.
    QCOMPARE(ini.keys("Language"), QStringList({"Load", "Language", "Voltage on board"}));
    QCOMPARE(ini.readString("Language", "Load", QString()), QString("Laden"));
    // Every message is written, because messages live in LanguageTexts and not in controls.
    QCOMPARE(ini.keys("Messages").size(), LanguageTexts::messageDefaults().size());
    // The Help keys all belong to controls, so none is written for an empty window.
    QCOMPARE(ini.keys("Help"), QStringList());
}

void TestLanguageTable::columnTitles_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("nameTitle");
    QTest::addColumn<QString>("phoneTitle");
    QTest::addColumn<QString>("writtenBack");

    // Rows: built-in titles, translated titles, a quoted title with a blank, blank-separated
    // titles, a single title and extra titles.
    QTest::newRow("built-in") << QByteArray() << "Name" << "Phone" << "Name,Phone";
    QTest::newRow("translated") << QByteArray("[Language]\nTitleCaptions=Jm\xc3\xa9no,Telefon\n")
                                << QString::fromUtf8("Jm\xc3\xa9no") << "Telefon" << QString::fromUtf8("Jm\xc3\xa9no,Telefon");
    QTest::newRow("quoted title") << QByteArray("[Language]\nTitleCaptions=\"Full name\",Phone\n") << "Full name"
                                  << "Phone" << "\"Full name\",Phone";
    QTest::newRow("blank separates") << QByteArray("[Language]\nTitleCaptions=Name Phone\n") << "Name" << "Phone"
                                     << "Name,Phone";
    // A single title leaves the second header empty, and the write-back keeps the trailing comma.
    QTest::newRow("one title only") << QByteArray("[Language]\nTitleCaptions=Name\n") << "Name" << "" << "Name,";
    // Only the grid's two columns are filled and written back; the third item is dropped.
    QTest::newRow("extra titles ignored") << QByteArray("[Language]\nTitleCaptions=a,b,c\n") << "a" << "b" << "a,b";
}

void TestLanguageTable::columnTitles()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, nameTitle);
    QFETCH(QString, phoneTitle);
    QFETCH(QString, writtenBack);

    writeSettings(settings);
    SmallWindow window;
    LanguageTexts texts;
    applyFromFile(&window, texts);
    QCOMPARE(window.columnTitle(0), nameTitle);
    QCOMPARE(window.columnTitle(1), phoneTitle);

    writeBackToFile(&window, texts);
    IniFile ini(settingsPath());
    QVERIFY(ini.load());
    QCOMPARE(ini.readString("Language", "TitleCaptions", QString()), writtenBack);
}

void TestLanguageTable::commaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // false rows are accepted by splitCommaText but joined into a different form. For example,
    // "Name Phone" splits into two items, which join as "Name,Phone".
    QTest::addColumn<bool>("isJoinedForm"); // joinCommaText(items) gives text back

    QTest::newRow("two items") << "Name,Phone" << QStringList{"Name", "Phone"} << true;
    QTest::newRow("one item") << "Name" << QStringList{"Name"} << true;
    QTest::newRow("empty") << "" << QStringList{} << true;
    // Items that hold a blank, a comma or a quote are quoted when joined.
    QTest::newRow("quoted blank") << "\"Full name\",Phone" << QStringList{"Full name", "Phone"} << true;
    QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"} << true;
    // Inside quotes, a doubled quote stands for one quote character.
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"} << true;
    QTest::newRow("empty first item") << ",Phone" << QStringList{"", "Phone"} << true;
    QTest::newRow("empty last item") << "Name," << QStringList{"Name", ""} << true;
    QTest::newRow("two empty items") << "," << QStringList{"", ""} << true;
    QTest::newRow("blank separates") << "Name Phone" << QStringList{"Name", "Phone"} << false;
    QTest::newRow("blanks around") << "  Name ,  Phone  " << QStringList{"Name", "Phone"} << false;
    QTest::newRow("needless quotes") << "\"Name\",\"Phone\"" << QStringList{"Name", "Phone"} << false;
    QTest::newRow("unclosed quote") << "\"Full name" << QStringList{"Full name"} << false;
    // The closing quote ends "ab", and the "cd" after it starts a new item, which gives three
    // items.
    QTest::newRow("text after closing quote") << "\"ab\"cd,e" << QStringList{"ab", "cd", "e"} << false;
    QTest::newRow("quote inside plain item") << "a\"b,c" << QStringList{"a\"b", "c"} << false;
}

// Each row is checked three ways. The text must split into the expected items. Joined-form rows
// must also join back to the same text. For every non-empty list, splitting the joined items must
// give the items again.
void TestLanguageTable::commaText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(bool, isJoinedForm);

    QCOMPARE(splitCommaText(text), items);
    if (isJoinedForm)
        QCOMPARE(joinCommaText(items), text);
    // The empty list is already covered by the first two checks on the "empty" row.
    if (!items.isEmpty())
        QCOMPARE(splitCommaText(joinCommaText(items)), items);
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
