// The phone book list without a window: the row check, the exchange with the
// sixteen mirror boxes, the editing commands and the files, on a list model,
// boxes that call back like the window's edits do, and a recording screen.
#include "support/MemoryPhoneBookUi.h"
#include "support/TestFiles.h"
#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/GateModel.h"
#include "app/TextLines.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "phonebook/PhoneBookUi.h"
#include "phonebook/ReservedNames.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Maps a reserved key to its box index; the key must match a reserved name exactly, since the
// assert rejects a negative result, though only in builds where Q_ASSERT is active.
int entryOf(const QString &key)
{
    const int entry = ReservedNames::exactly(key);
    Q_ASSERT(entry >= 0);
    return entry;
}

// The mirror boxes, with a way to name a box by its key.
class FakeBoxes : public MemoryMirrorBoxes
{
public:
    // A box's text set without running its handler (as it stood before).
    void preset(const QString &key, const QString &text) { texts.at(std::size_t(entryOf(key))) = text; }
    // Reads a box by key, so a key that is not a reserved name in exact case trips the assert in
    // entryOf.
    QString operator[](const QString &key) const { return text(entryOf(key)); }
};

// Records every call the editor makes on the screen in public fields, so each test can check what
// would have been shown without a window.
class FakeUi : public PhoneBookUi
{
public:
    void showMessage(const QString &text) override { messages << text; }
    void setRefusedColour(bool refused) override { this->refused = refused; }
    void selectRow(int row) override { selected = row; }
    // Counts focus calls; the find test treats a nonzero count as proof that some search step
    // found a row.
    void focusGrid() override { ++focused; }
    void showRowCount(int rows) override { shownRows = rows; }
    // Keeps the last maximum and marks the bar visible; the sort test then expects hideProgress to
    // have cleared the flag.
    void showProgress(int maximum) override
    {
        progressMaximum = maximum;
        progressVisible = true;
    }
    void hideProgress() override { progressVisible = false; }
    QString findName() const override { return name; }
    // Lets the editor write the find name back, which is how the find test sees "jo" become "JO".
    void setFindName(const QString &text) override { name = text; }
    QString findPhone() const override { return phone; }

    QStringList messages;
    bool refused = false;
    // Rows are numbered from 1, so 1 stands for the first row before any test selects one.
    int selected = 1;
    int focused = 0;
    // Set to -1 so a test can tell that showRowCount was never called, as
    // unreadableLoadChangesNothing expects.
    int shownRows = -1;
    int progressMaximum = 0;
    bool progressVisible = false;
    QString name;
    QString phone;
};

// Members are built in declaration order, so model, boxes and ui exist before editor takes them by
// reference, and editor is destroyed first.
struct Fixture
{
    PhoneBookModel model;
    FakeBoxes boxes;
    FakeUi ui;
    StartOptions options;
    GateModel gate;
    LanguageTexts texts;
    PhoneBookEditor editor{model, boxes, ui};

    Fixture()
    {
        // Gives the boxes the editor to call back, so a setText on a box runs the editor's handler
        // the way an edit in the window would.
        boxes.editor = &editor;
        // Options, gate and texts are passed as pointers to fixture members, which live as long as
        // the editor.
        editor.setOptions(&options);
        editor.setGateModel(&gate);
        editor.setTexts(&texts);
    }
    // A list as it stands, with `row` selected, and nothing shown yet.
    void start(const QStringList &lines, int row = 1)
    {
        // Loads the rows before selecting, so any check run by setLines sees the earlier
        // selection; the messages are cleared afterwards so only what a test does next is counted.
        model.setLines(lines);
        editor.setSelectedRow(row);
        // Mirrors the selection in the fake screen, because the tests compare ui.selected with the
        // editor's row.
        ui.selected = row;
        ui.messages.clear();
    }
    QStringList lines() const { return model.lines(); }
};



} // namespace

class PhoneBookEditorTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    // Qt calls init before each test function, so every test starts with a new model, new boxes
    // and a new editor.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // ------------------------------------------------------- the row check

    void rowCheck_data()
    {
        // Each row is one "name=number" line, plus the single message expected, or none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // "" when the row passes
        QTest::newRow("plain") << "Jan Novak" << "+420603111222" << "";
        QTest::newRow("every name sign") << "aZ09+#*&- " << "*#+0123456789" << "";
        QTest::newRow("blank row") << "" << "" << "";
        QTest::newRow("number only") << "" << "123" << "";
        // Forty digits pass, so the length limit applies to names only.
        QTest::newRow("no length limit on numbers") << "Long" << QString(40, QLatin1Char('7')) << "";
        QTest::newRow("14 characters") << "ABCDEFGHIJKLMN" << "1" << "";
        // Fourteen characters pass and fifteen are refused, so the limit is fourteen.
        QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO" << "1" << "Too long name";
        QTest::newRow("letter in the number") << "Jan" << "12a" << "Incorrect number";
        QTest::newRow("blank in the number") << "Jan" << "12 3" << "Incorrect number";
        QTest::newRow("underscore") << "Jan_Novak" << "1" << "Incorrect name";
        // This eighteen-character name gets "Incorrect name" rather than "Too long name", so the
        // sign check comes before the length check.
        QTest::newRow("full stop before length") << "J.ABCDEFGHIJKLMNOP" << "1" << "Incorrect name";
        // Latin-1 letters with accents fall outside a to z and are refused as name signs.
        QTest::newRow("letter outside a to z") << QString::fromLatin1("Ji\xf8\xed") << "1" << "Incorrect name";
        // Both fields are bad here and only the number message appears, so the number is checked
        // first and the name is then not reported.
        QTest::newRow("number tested first") << "Jan_" << "12a" << "Incorrect number";
    }
    // There is no start call here; the test relies on row 1 being selected from the outset, so
    // loading the single line runs the check on it.
    void rowCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, message);
        f->model.setLines({name + QLatin1Char('=') + number});
        // At most one message is expected, so a refused row is reported once per change.
        QCOMPARE(f->ui.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->editor.rowCheckFailed(), !message.isEmpty());
        QCOMPARE(f->ui.refused, !message.isEmpty());
    }

    // Typing 12a into a Phone cell refuses the row at the letter; taking the
    // letter out clears the colour again. Messages come from the language
    // table, and show again at every change while the row stays selected.
    void typingIntoACell()
    {
        // The message comes from the language table, so replacing the entry changes what appears
        // on screen.
        f->texts.messages[LanguageTexts::IncorrectNumber] = QStringLiteral("Chybne cislo");
        f->start({QStringLiteral("Jan="), QStringLiteral("Eva=2")});
        f->model.setNumber(1, QStringLiteral("1"));
        // "1" and "12" both pass, so no message appears while the number is being typed.
        f->model.setNumber(1, QStringLiteral("12"));
        QVERIFY(f->ui.messages.isEmpty());
        f->model.setNumber(1, QStringLiteral("12a"));
        QCOMPARE(f->ui.messages, QStringList{QStringLiteral("Chybne cislo")});
        QVERIFY(f->ui.refused);
        // A change to row 2 shows row 1's message again, because the check follows the selected
        // row and not the row that changed.
        f->model.setName(2, QStringLiteral("Eve"));
        QCOMPARE(f->ui.messages.size(), 2);
        // Putting the row right clears the colour but adds no message, so the count stays at 2.
        f->model.setNumber(1, QStringLiteral("12"));
        QVERIFY(!f->ui.refused);
        QVERIFY(!f->editor.rowCheckFailed());
        QCOMPARE(f->ui.messages.size(), 2);
    }

    // ------------------------------------------------------ mirror boxes

    // The selected special row puts its number into its box at any change of
    // the list; a key in other letter case is no special row for the check.
    void selectedSpecialRowFillsItsBox()
    {
        // Row 2, the upper-case CALLACD row, is selected; the lower-case callpwacl row serves the
        // later steps.
        f->start({QStringLiteral("Jan=1"), QStringLiteral("CALLACD=+420111"), QStringLiteral("callpwacl=+420222")}, 2);
        // Any change of the list, here one in row 1, sends the selected special row's number to
        // its box.
        f->model.setNumber(1, QStringLiteral("11"));
        QCOMPARE(f->boxes[QStringLiteral("CALLACD")], QStringLiteral("+420111"));
        f->editor.setSelectedRow(3);
        // With the lower-case row selected, a change leaves the CALLPWACL box empty and the line
        // keeps its case.
        f->model.setNumber(1, QStringLiteral("111"));
        QCOMPARE(f->boxes[QStringLiteral("CALLPWACL")], QString());
        QCOMPARE(f->lines().at(2), QStringLiteral("callpwacl=+420222"));
    }

    void typingIntoABox_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("before"); // the box's text before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("box");
        // One ordinary row with no CALLTEST row, so typing into the box has to append a row.
        const QStringList jan{"Jan=1"};
        QTest::newRow("no row: appended") << jan << 1 << "" << "0601" << "*" << QStringList{"Jan=1", "CALLTEST=0601"}
                                          << "0601";
        // The selected row is blank, so it takes the key and number in place instead of a new row
        // being appended.
        QTest::newRow("fills the selected blank row")
            << QStringList{"Jan=1", "=", "Eva=2"} << 2 << "" << "0601" << "*"
            << QStringList{"Jan=1", "CALLTEST=0601", "Eva=2"} << "0601";
        QTest::newRow("an empty line is a blank row too")
            << QStringList{"Jan=1", "", "Eva=2"} << 2 << "" << "0601" << "*"
            << QStringList{"Jan=1", "CALLTEST=0601", "Eva=2"} << "0601";
        // Row 2 is updated in its own lower case and the later upper-case row is left alone,
        // because only the first row of a key, in any case, is tied to the box.
        QTest::newRow("first row of the key, any case")
            << QStringList{"Jan=1", "calltest=5", "CALLTEST=6"} << 1 << "5" << "777" << "*"
            << QStringList{"Jan=1", "calltest=777", "CALLTEST=6"} << "777";
        // Emptying the box removes its row altogether instead of leaving "CALLTEST=".
        QTest::newRow("cleared: the row goes")
            << QStringList{"Jan=1", "CALLTEST=5", "Eva=2"} << 1 << "5" << "" << "*" << QStringList{"Jan=1", "Eva=2"}
            << "";
        QTest::newRow("cleared without a row: nothing") << jan << 1 << "" << "" << "*" << jan << "";
        // Typing stops at the first blank, so "0601 234" keeps only 0601.
        QTest::newRow("pasted with a blank: cut there") << jan << 1 << "" << "0601 234" << "*"
                                                        << QStringList{"Jan=1", "CALLTEST=0601"} << "0601";
        // The box holds at most 13 digits, so 15 typed digits leave 1234567890123 in the box and
        // in the row.
        QTest::newRow("15 digits: 13 kept") << jan << 1 << "" << "123456789012345" << "*"
                                            << QStringList{"Jan=1", "CALLTEST=1234567890123"} << "1234567890123";
        // With '@' as the gate's SIM wildcard, 12@3 is stored as 12*3 in both places.
        QTest::newRow("the SIM's at sign is a star") << jan << 1 << "" << "12@3" << "@"
                                                     << QStringList{"Jan=1", "CALLTEST=12*3"} << "12*3";
    }
    void typingIntoABox()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, wildcard);
        QFETCH(QStringList, after);
        QFETCH(QString, box);
        // Every data row gives a one-character wildcard, so at(0) always exists.
        f->gate.simWildcard = wildcard.at(0);
        f->start(lines, selected);
        // Sets the box text without the handler, so the box and the list agree before the typing
        // under test.
        f->boxes.preset(QStringLiteral("CALLTEST"), before);
        // Unlike preset, setText runs the editor's handler through the callback, which carries out
        // the exchange being tested.
        f->boxes.setText(entryOf(QStringLiteral("CALLTEST")), typed);
        QCOMPARE(f->lines(), after);
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], box);
        // Typing into a box never triggers a row-check message in these cases.
        QVERIFY(f->ui.messages.isEmpty());
    }

    // A number too long for the box, arriving in the list, is cut in the box
    // and the cut number goes back into the row; the exchange then rests.
    void exchangeSettles_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        const QString digits15 = QStringLiteral("123456789012345");
        const QString digits13 = QStringLiteral("1234567890123");
        QTest::addColumn<QString>("box");
        // The 15 digits in the list are cut to 13 in the box, and the cut value is written back to
        // the row.
        QTest::newRow("one row") << QStringList{"CALLTEST=" + digits15} << 1 << QStringList{"CALLTEST=" + digits13}
                                 << digits13;
        // Only the first row of a key speaks for its box: a second one
        // neither fills the box nor overwrites the first row.
        QTest::newRow("second row of the key selected")
            << QStringList{"CALLTEST=1", "CALLTEST=" + digits15} << 2
            << QStringList{"CALLTEST=1", "CALLTEST=" + digits15} << "1";
    }
    void exchangeSettles()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        QFETCH(QString, box);
        // The first setLines runs with nothing watching; the spy then counts only the signals from
        // the second one.
        f->start(lines, selected);
        QSignalSpy changes(&f->model, &PhoneBookModel::linesChanged);
        f->model.setLines(lines);
        QCOMPARE(f->lines(), after);
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], box);
        // The bound shows that the box and the row stop updating each other after a few rounds
        // instead of looping forever.
        QVERIFY(changes.size() < 10);
    }

    // Typing a special key as the name of another row leaves the entry that
    // stands in the list, and its box, as they were.
    void keyTypedIntoAnotherRow_data()
    {
        QTest::addColumn<QString>("row2");
        QTest::addColumn<QString>("typedName");
        // Each case types a key into row 2 while row 1 already holds CALLTEST=0601.
        QTest::newRow("blank row") << "=" << "CALLTEST";
        QTest::newRow("row with a number") << "=0777" << "CALLTEST";
        QTest::newRow("lower case") << "=0777" << "calltest";
    }
    void keyTypedIntoAnotherRow()
    {
        QFETCH(QString, row2);
        QFETCH(QString, typedName);
        f->start({QStringLiteral("CALLTEST=0601"), row2}, 1);
        // Fills the CALLTEST box from row 1, so the box holds 0601 before row 2 is renamed.
        f->editor.mirrorAllIntoBoxes();
        f->editor.setSelectedRow(2);
        f->model.setName(2, typedName);
        QCOMPARE(f->lines().first(), QStringLiteral("CALLTEST=0601"));
        // The renamed row keeps its own number, for example "CALLTEST" joined with "=0777" gives
        // "CALLTEST=0777", and nothing is taken from row 1.
        QCOMPARE(f->lines().at(1), typedName + row2);
        // The box still shows row 1's number, so a duplicate key in a later row does not take the
        // box over.
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("0601"));
    }

    // A special entry whose number is nothing once filtered stays in the
    // list, and its box keeps its text; so does an entry without a number.
    void unusableSpecialNumberIsKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Each file has an ordinary row 1 and a CALLTEST row whose number has no usable digit
        // after filtering.
        QTest::newRow("letters") << QByteArray("A=1\r\nCALLTEST=abc\r\n");
        QTest::newRow("empty") << QByteArray("A=1\r\nCALLTEST=\r\n");
        QTest::newRow("blank") << QByteArray("A=1\r\nCALLTEST= \r\n");
    }
    void unusableSpecialNumberIsKept()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.phb"));
        // Writes the raw bytes, so CR LF and other line ends reach the loader unchanged.
        writeFile(path, file);
        f->start({QStringLiteral("Old=1")});
        f->boxes.preset(QStringLiteral("CALLTEST"), QStringLiteral("555"));
        // loadFile asks a callable for the path and returns an empty string on success, otherwise
        // an error text.
        QCOMPARE(f->editor.loadFile([path] { return path; }), QString());
        // The list holds the file's lines exactly as split, unusable number included.
        QCOMPARE(f->lines(), TextLines::split(file, CodePage()));
        // The box keeps its earlier 555, so an unusable number does not clear or overwrite it.
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("555"));
        // A row from the SIM is no different.
        f->editor.addRow(QStringLiteral("CALLACD"), QStringLiteral("x1"), false);
        // The row from the SIM is appended as given, and the CALLACD box stays empty.
        QCOMPARE(f->lines().last(), QStringLiteral("CALLACD=x1"));
        QCOMPARE(f->boxes[QStringLiteral("CALLACD")], QString());
    }

    // A name from the SIM may hold "="; a number never does, so the last
    // "=" of a line joins the two. Such a name still fails the row check.
    void lastEqualsSignJoinsNameAndNumber()
    {
        // A true last argument starts the list afresh with this row, which is then checked and
        // refused for its "=".
        f->editor.addRow(QStringLiteral("A=B"), QStringLiteral("123"), true);
        QCOMPARE(f->model.name(1), QStringLiteral("A=B"));
        QCOMPARE(f->model.number(1), QStringLiteral("123"));
        QCOMPARE(f->ui.messages, QStringList{QStringLiteral("Incorrect name")});
        // The row reader also splits at the last "=", so the name keeps its own "=".
        QCOMPARE(f->editor.row(1).name, QStringLiteral("A=B"));
        // A typed number stops before an "=", a typed name with one is refused.
        f->model.setNumber(1, QStringLiteral("45=6"));
        QCOMPARE(f->lines().first(), QStringLiteral("A=B=45"));
        // setName reports the refusal by returning false.
        QVERIFY(!f->model.setName(1, QStringLiteral("C=D")));
    }

    // --------------------------------------------------- editing commands

    void verify_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("stopsAt");
        QTest::addColumn<QStringList>("messages");
        // Verify stops at row 3, so the bad name in row 4 is never reached and only one message
        // appears.
        QTest::newRow("stops at the first refused row")
            << QStringList{"A=1", "B=2", "C=12a", "D_=1"} << 3 << QStringList{"Incorrect number"};
        // When every row passes, the selection ends on the last row, and the special row on the
        // way fills its box with 5.
        QTest::newRow("all pass: last row selected") << QStringList{"A=1", "CALLTEST=5", "B=2"} << 3 << QStringList{};
    }
    void verify()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, stopsAt);
        QFETCH(QStringList, messages);
        f->start(lines);
        f->editor.verify();
        QCOMPARE(f->editor.selectedRow(), stopsAt);
        QCOMPARE(f->ui.selected, stopsAt);
        QCOMPARE(f->ui.messages, messages);
        QCOMPARE(f->editor.rowCheckFailed(), !messages.isEmpty());
        // Every special entry reached passed through its box.
        if (messages.isEmpty())
            QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("5"));
    }

    void insertLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        // The selected row is already blank, so no second blank row is inserted.
        QTest::newRow("on a blank row: nothing") << QStringList{"A=1", "=", "B=2"} << 2 << QStringList{"A=1", "=", "B=2"};
        // A blank "=" row goes in above the selected row and the row number stays 2, so the
        // selection now points at the new row.
        QTest::newRow("on a filled row 2") << QStringList{"A=1", "B=2", "C=3"} << 2
                                           << QStringList{"A=1", "=", "B=2", "C=3"};
        // An empty list gets a single blank row.
        QTest::newRow("empty list") << QStringList{} << 1 << QStringList{"="};
    }
    void insertLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        f->start(lines, selected);
        f->editor.insertLine();
        QCOMPARE(f->lines(), after);
        QCOMPARE(f->editor.selectedRow(), selected);
        QCOMPARE(f->ui.selected, selected);
    }

    void deleteLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("box"); // CALLTEST's box before
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("boxAfter");
        // Deleting the last row moves the selection up, from 3 to 2.
        QTest::newRow("last row: the one above is selected")
            << QStringList{"A=1", "B=2", "C=3"} << 3 << "" << QStringList{"A=1", "B=2"} << 2 << "";
        // After a middle row goes, the same row number selects the row that moved up.
        QTest::newRow("middle row: same row number")
            << QStringList{"A=1", "B=2", "C=3"} << 2 << "" << QStringList{"A=1", "C=3"} << 2 << "";
        // Deleting the only row leaves an empty list with row 1 still named as selected.
        QTest::newRow("only row") << QStringList{"A=1"} << 1 << "" << QStringList{} << 1 << "";
        QTest::newRow("empty list: nothing") << QStringList{} << 1 << "" << QStringList{} << 1 << "";
        // Deleting the special row also empties its box.
        QTest::newRow("special row: box emptied, row gone")
            << QStringList{"A=1", "CALLTEST=5", "B=2"} << 2 << "5" << QStringList{"A=1", "B=2"} << 2 << "";
        QTest::newRow("special row never mirrored: still gone")
            << QStringList{"A=1", "CALLTEST=5", "B=2"} << 2 << "" << QStringList{"A=1", "B=2"} << 2 << "";
        // Only the selected duplicate is removed; the first CALLTEST row keeps the box at 5, and
        // the selection moves from 3 to 2.
        QTest::newRow("second row of a key: that one goes")
            << QStringList{"CALLTEST=5", "A=1", "CALLTEST=6"} << 3 << "5" << QStringList{"CALLTEST=5", "A=1"} << 2
            << "5";
    }
    void deleteLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        QFETCH(QString, box);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        QFETCH(QString, boxAfter);
        f->start(lines, selected);
        // Presets the box without the handler, so the test can state whether the row was ever
        // mirrored.
        f->boxes.preset(QStringLiteral("CALLTEST"), box);
        f->editor.deleteLine();
        QCOMPARE(f->lines(), after);
        QCOMPARE(f->editor.selectedRow(), selectedAfter);
        QCOMPARE(f->ui.selected, selectedAfter);
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], boxAfter);
    }

    void sort_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sorted");
        // The order is by character code, so 'A' (65) and 'B' (66) come before 'a' (97).
        QTest::newRow("upper case first") << QStringList{"b=1", "A=2", "a=3", "B=4"}
                                          << QStringList{"A=2", "B=4", "a=3", "b=1"};
        // Blank names come first, "x" among them, and the two b rows keep their input order, so
        // equal names are not swapped.
        QTest::newRow("blank rows first, equal names keep their order")
            << QStringList{"b=1", "=", "A=2", "b=5", "", "x"} << QStringList{"=", "", "x", "A=2", "b=1", "b=5"};
        // '9' (57) sorts before 'A' (65), and "A" comes before "Ab" because a name sorts before
        // any longer name it begins.
        QTest::newRow("digits first, a name before its longer names")
            << QStringList{"Ab=1", "A=2", "9=3"} << QStringList{"9=3", "A=2", "Ab=1"};
    }
    void sort()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sorted);
        // Row 2 is selected before sorting, to show that the selection keeps its number while the
        // rows move under it.
        f->start(lines, 2);
        f->editor.sort();
        QCOMPARE(f->lines(), sorted);
        QCOMPARE(f->editor.selectedRow(), 2); // the row number stays, the rows move
        // The progress maximum is one more than the row count, for example 5 for 4 rows.
        QCOMPARE(f->ui.progressMaximum, lines.size() + 1);
        QVERIFY(!f->ui.progressVisible);
    }

    void find_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("steps");   // "find" or "next"
        QTest::addColumn<QList<int>>("selected"); // after each step
        QTest::addColumn<QString>("nameAfter");   // `FindName` at the end
        // The names differ only in case and the numbers share 604, so each search below tests case
        // and partial matches.
        const QStringList people{"John=111", "JOHN=604", "Eva=6040", "JOE=7"};
        // "jo" is written back as "JO"; the search then matches case exactly, skipping John: find
        // hits JOHN (2), next hits JOE (4), and a further next finds nothing, so the selection
        // stays at 4.
        QTest::newRow("name upper-cased, exact case after that")
            << people << "jo" << "" << QStringList{"find", "next", "next"} << QList<int>{2, 4, 4} << "JO";
        // The number search matches within a number: 604 hits row 2, then 6040 in row 3, then
        // nothing more.
        QTest::newRow("number") << people << "" << "604" << QStringList{"find", "next", "next"} << QList<int>{2, 3, 3}
                                << "";
        // A name stops the number search; EVA does not match Eva in exact case, so the selection
        // stays at row 1.
        QTest::newRow("a name given: numbers not searched")
            << people << "EVA" << "7" << QStringList{"find"} << QList<int>{1} << "EVA";
        // Find Next with no earlier hit moves nothing.
        QTest::newRow("next before any hit") << people << "JO" << "" << QStringList{"next"} << QList<int>{1} << "JO";
        QTest::newRow("both empty") << people << "" << "" << QStringList{"find", "next"} << QList<int>{1, 1} << "";
    }
    void find()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, selected);
        QFETCH(QString, nameAfter);
        f->start(lines);
        f->ui.name = name;
        f->ui.phone = phone;
        // Each step is followed by a check of the selected row, so the position after each step is
        // tested.
        for (int i = 0; i < steps.size(); ++i) {
            if (steps.at(i) == QLatin1String("find"))
                f->editor.find();
            else
                f->editor.findNext();
            QCOMPARE(f->editor.selectedRow(), selected.at(i));
        }
        // Only a hit moves `LastFoundRow` and focuses the grid.
        QCOMPARE(f->editor.lastFoundRow(), f->ui.focused ? selected.last() : 0);
        QCOMPARE(f->ui.name, nameAfter);
    }

    // Find Next searches with the name as it stands, without upper-casing.
    void findNextKeepsTheCase()
    {
        // The two rows differ only in case, so the result shows which case each search used.
        f->start({QStringLiteral("JOHN=1"), QStringLiteral("john=2")});
        f->ui.name = QStringLiteral("jo");
        // Find upper-cases "jo" to "JO" and hits JOHN in row 1.
        f->editor.find();
        QCOMPARE(f->editor.lastFoundRow(), 1);
        // The name is set back to lower case, because find has written "JO" into it.
        f->ui.name = QStringLiteral("jo");
        // Searching with "jo" as it stands skips JOHN and hits john in row 2.
        f->editor.findNext();
        QCOMPARE(f->editor.lastFoundRow(), 2);
    }

    // -------------------------------------------- many rows at once

    // A change of many rows made by the program reports a refused selected
    // row once, at its end, not once per row.
    void batchReportsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("SIM read") << "read";
        QTest::newRow("sort") << "sort";
        QTest::newRow("file load") << "file";
    }
    void batchReportsOnce()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        // Row 1 holds a refused name, so a single message is expected when the batch ends.
        QStringList rows{QStringLiteral("Bad_Name=1")};
        // Adds 300 filler rows, zero-padded to three digits, for example i = 7 gives "N007=7".
        for (int i = 0; i < 300; ++i)
            rows << QStringLiteral("N%1=%2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
        // The lower-case key should still fill its box, and the 17-digit CALLACD number should be
        // cut to 13.
        rows << QStringLiteral("calltest=+420777") << QStringLiteral("CALLACD=12345678901234567");
        if (how == QLatin1String("read")) {
            f->editor.beginBatch();
            f->editor.clear();
            for (int i = 0; i < rows.size(); ++i) {
                const QString &line = rows.at(i);
                // No name here holds "=", so splitting at the first "=" agrees with the editor's
                // split at the last one.
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                // Only the first row starts the list afresh; every later row is appended.
                f->editor.addRow(line.left(eq), line.mid(eq + 1), i == 0);
                f->editor.mirrorSpecialEntry(line.left(eq), line.mid(eq + 1));
            }
            // Inside the batch no message is shown yet, even though row 1 was refused.
            QVERIFY(f->ui.messages.isEmpty());
            f->editor.endBatch();
        } else if (how == QLatin1String("sort")) {
            // Reversing the rows and putting A_ in front keeps a refused name in row 1, which
            // sorts first and is the row selected.
            std::reverse(rows.begin(), rows.end());
            rows.prepend(QStringLiteral("A_=1")); // selected, and stays first
            f->start(rows);
            f->editor.sort();
        } else {
            const QString path = dir.filePath(QStringLiteral("many.phb"));
            // Rows are joined with CR LF and stored as Latin-1, the same form a saved file has.
            writeFile(path, rows.join(QStringLiteral("\r\n")).toLatin1());
            f->editor.loadFile([path] { return path; });
            QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("+420777"));
        }
        // Exactly one message at the end, whether the rows arrived one by one, by sorting or from
        // a file.
        QCOMPARE(f->ui.messages, QStringList{QStringLiteral("Incorrect name")});
        QVERIFY(f->ui.refused);
        // The sort case does not check the CALLACD box; the other two expect it to hold the
        // 13-digit cut.
        if (how != QLatin1String("sort"))
            QCOMPARE(f->boxes[QStringLiteral("CALLACD")], QStringLiteral("1234567890123"));
    }

    // Rows from the SIM go in one by one, without rebuilding the list.
    void arrivingRowsAreAppended()
    {
        // The spies tell apart a full rebuild of the model from single row inserts.
        QSignalSpy resets(&f->model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&f->model, &QAbstractItemModel::rowsInserted);
        f->editor.addRow(QStringLiteral("A"), QStringLiteral("1"), true);
        f->editor.addRow(QStringLiteral("B"), QStringLiteral("2"), false);
        f->editor.addRow(QStringLiteral("C"), QStringLiteral("3"), false);
        // Only the first row, passed true, rebuilds the model; the other two arrive as row
        // inserts.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserts.size(), 2);
        QCOMPARE(f->lines(), (QStringList{"A=1", "B=2", "C=3"}));
    }

    // -------------------------------------------------------------- files

    void saveWritesTheLinesAsHeld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.phb"));
        // Row 2 is an empty line and row 3 has no "=", so the save shows that lines are written as
        // held, without being put into one form.
        f->start({QStringLiteral("Office=+111"), QString(), QStringLiteral("x")}, 2);
        f->editor.insertLine(); // on a blank row: nothing
        f->editor.setSelectedRow(3);
        // Inserts "=" above x, so the saved file holds an empty line and an "=" line next to each
        // other.
        f->editor.insertLine();
        QCOMPARE(f->editor.saveFile([path] { return path; }), QString());
        // Every line ends in CR LF, the last one included.
        QCOMPARE(readFile(path), QByteArray("Office=+111\r\n\r\n=\r\nx\r\n"));
        // An empty path counts as a cancel: nothing is written and no error comes back.
        QCOMPARE(f->editor.saveFile([] { return QString(); }), QString());
        // A folder that does not exist makes saving fail with a non-empty error.
        QVERIFY(!f->editor.saveFile([&dir] { return dir.filePath(QStringLiteral("no/such/folder/b.phb")); }).isEmpty());
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList three{"Office=+111", "", "callacd=+222"};
        QTest::newRow("CR LF") << QByteArray("Office=+111\r\n\r\ncallacd=+222\r\n") << three;
        QTest::newRow("LF") << QByteArray("Office=+111\n\ncallacd=+222\n") << three;
        // A lone CR also ends a line, and a last line without an end is still read.
        QTest::newRow("CR, no end on the last") << QByteArray("Office=+111\r\rcallacd=+222") << three;
        // The explicit length of 37 keeps the bytes after the NUL in the array; reading stops at
        // the NUL, so Eva is not loaded.
        QTest::newRow("NUL ends the read") << QByteArray("Office=+111\r\n\r\ncallacd=+222\r\n\0Eva=1\r\n", 37)
                                           << three;
        // An empty file gives an empty list.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.phb"));
        writeFile(path, bytes);
        // Row 2 is selected beforehand so the test can see the load select row 1 again.
        f->start({QStringLiteral("Old=1"), QStringLiteral("Older=2")}, 2);
        f->boxes.preset(QStringLiteral("CALLTEST"), QStringLiteral("555"));
        QCOMPARE(f->editor.loadFile([path] { return path; }), QString());
        QCOMPARE(f->lines(), lines);
        QCOMPARE(f->editor.selectedRow(), 1);
        // An empty list still reports one row shown, through qMax.
        QCOMPARE(f->ui.shownRows, qMax(1, int(lines.size())));
        // The lower-case key fills its box and keeps its case in the list;
        // a key the file lacks leaves its box alone.
        QCOMPARE(f->boxes[QStringLiteral("CALLACD")], lines.isEmpty() ? QString() : QStringLiteral("+222"));
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("555"));
    }

    // An empty path cancels the load, but the list is still refreshed: the row count is shown, the
    // special rows are mirrored and row 1 is selected.
    void cancelledLoadStillRefreshes()
    {
        f->start({QStringLiteral("A=1"), QStringLiteral("CALLTEST=+420"), QStringLiteral("B=2")}, 3);
        QCOMPARE(f->editor.loadFile([] { return QString(); }), QString());
        QCOMPARE(f->lines().size(), 3);
        QCOMPARE(f->ui.shownRows, 3);
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("+420"));
        QCOMPARE(f->editor.selectedRow(), 1);
    }

    // A file that cannot be read returns an error naming it and leaves the list alone:
    // showRowCount is never called and no box is filled.
    void unreadableLoadChangesNothing()
    {
        QTemporaryDir dir;
        f->start({QStringLiteral("A=1"), QStringLiteral("CALLTEST=+420")});
        const QString error = f->editor.loadFile([&dir] { return dir.filePath(QStringLiteral("missing.phb")); });
        QVERIFY(error.contains(QLatin1String("missing.phb")));
        QCOMPARE(f->lines().size(), 2);
        QCOMPARE(f->ui.shownRows, -1);
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QString());
    }

    void startupSeed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blank.phb"));
        // A missing file is created holding 17 empty lines, 34 bytes of CR LF, and the list gets
        // the same 17 blank rows.
        QCOMPARE(f->editor.seed(path), QString());
        QCOMPARE(f->lines(), QStringList(17, QString()));
        QCOMPARE(readFile(path), QByteArray("\r\n").repeated(17));

        // Present: only row 1 is checked and mirrored.
        writeFile(path, "CALLTEST=+420111\r\nCALLACD=+420222\r\n");
        // Seeding from a file that exists checks and mirrors only row 1, so CALLACD in row 2
        // leaves its box empty.
        QCOMPARE(f->editor.seed(path), QString());
        QCOMPARE(f->boxes[QStringLiteral("CALLTEST")], QStringLiteral("+420111"));
        QCOMPARE(f->boxes[QStringLiteral("CALLACD")], QString());

        // When the file cannot be created, seed returns an error, yet the list still ends up as 17
        // blank rows, replacing the two rows loaded just before.
        QVERIFY(!f->editor.seed(dir.filePath(QStringLiteral("no/such/folder/blank.phb"))).isEmpty());
        QCOMPARE(f->lines(), QStringList(17, QString()));
    }
};

// No application object is created; the model signals reach the editor directly, without an event
// loop.
QTEST_APPLESS_MAIN(PhoneBookEditorTest)
#include "tst_phonebookeditor.moc"
