// The PHONE page of the assembled window: the grid over the list, its keys
// and cell editing, its colour, the mirror boxes, the buttons, the file
// dialogs and the column titles from the language table.
#include "app/IniFile.h"
#include "app/LanguageTable.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "support/WindowFixture.h"
#include "window/PhoneBookPage.h"
#include "window/widgets/PhoneBookTable.h"

#include "ui_MainWindow.h"
#include "ui_PhonePage.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {


} // namespace

class PhoneBookPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    Ui::PhonePage &ui() { return f->window->phoneUi(); }
    PhoneBookTable *grid() { return ui().PhoneBook1; }
    PhoneBookModel &list() { return *grid()->phoneBookModel(); }
    PhoneBookEditor &editor() { return f->window->phoneBookPage().editor(); }

    void showPhonePage()
    {
        f->window->frameUi().PageControl1->setCurrentWidget(f->window->findChild<QWidget *>(QStringLiteral("PHONE")));
        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    }
    // The colour the grid is drawn in, below its last row.
    QColor gridColour()
    {
        const QImage image = grid()->viewport()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 3);
    }
    QLineEdit *openEditor(const QModelIndex &cell)
    {
        grid()->setCurrentIndex(cell);
        grid()->edit(cell);
        for (QLineEdit *editor : grid()->viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    void setLines(const QStringList &lines, int current = 1)
    {
        list().setLines(lines);
        grid()->setCurrentIndex(list().index(current - 1, 0));
        QCoreApplication::processEvents();
        f->prompts.messages.clear();
    }

private slots:
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() { f.reset(); }

    // Each keystroke in a cell reaches the list: the letter in 12a refuses
    // the row at once, the grid takes the page's colour and one message
    // opens after the keystroke; taking the letter out restores the colour.
    void typingInACell()
    {
        showPhonePage();
        setLines({QStringLiteral("Jan="), QStringLiteral("Eva=2")});
        const QModelIndex cell = list().index(0, PhoneBookModel::NumberColumn);
        QLineEdit *editor = openEditor(cell);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("12"));
        QCOMPARE(list().number(1), QStringLiteral("12"));
        QVERIFY(!grid()->refusedColour());
        QTest::keyClick(editor, Qt::Key_A);
        QCOMPARE(list().number(1), QStringLiteral("12a"));
        QVERIFY(grid()->refusedColour());
        QCOMPARE(gridColour(), ui().TabSheet13->palette().color(QPalette::Window));
        QVERIFY(f->prompts.messages.isEmpty());
        QTRY_COMPARE(f->prompts.messages, QStringList{QStringLiteral("Incorrect number")});
        QTest::keyClick(editor, Qt::Key_Backspace);
        QVERIFY(!grid()->refusedColour());
        QCOMPARE(gridColour(), grid()->palette().color(QPalette::Base));
        QVERIFY(!editor->text().contains(QLatin1Char('=')));
        QTest::keyClick(editor, Qt::Key_Return);

        // A name cell takes no "=": it would move the number.
        const QModelIndex name = list().index(1, PhoneBookModel::NameColumn);
        editor = openEditor(name);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("a=b"));
        QCOMPARE(list().line(2), QStringLiteral("ab=2")); // the edit began with the old name selected
    }

    // The grid's keys: Insert, Ctrl+Delete, and Down past a filled last row.
    void gridKeys()
    {
        showPhonePage();
        setLines({QStringLiteral("A=1"), QStringLiteral("B=2")}, 2);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Insert);
        QCOMPARE(list().lines(), (QStringList{"A=1", "=", "B=2"}));
        QCOMPARE(grid()->currentRowNumber(), 2);
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(list().lines(), (QStringList{"A=1", "B=2"}));
        QCOMPARE(grid()->currentRowNumber(), 2);
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(list().lines(), (QStringList{"A=1", "B=2", "="}));
        QCOMPARE(grid()->currentRowNumber(), 3);
        QTest::keyClick(grid(), Qt::Key_Down); // the last row is blank now
        QCOMPARE(list().lineCount(), 3);
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(editor().selectedRow(), 2);
    }

    // Box and row stay equal both ways through the real edit boxes.
    void mirrorBoxesOnThePage()
    {
        setLines({QStringLiteral("Jan=1"), QStringLiteral("=")}, 2);
        QTest::keyClicks(ui().CALLTEST, QStringLiteral("0601 234"));
        QCOMPARE(ui().CALLTEST->text(), QStringLiteral("0601234"));
        QCOMPARE(list().lines(), (QStringList{"Jan=1", "CALLTEST=0601234"}));

        list().setNumber(2, QStringLiteral("+420777"));
        QCOMPARE(ui().CALLTEST->text(), QStringLiteral("+420777"));
        ui().DelLine->click();
        QCOMPARE(list().lines(), QStringList{QStringLiteral("Jan=1")});
        QCOMPARE(ui().CALLTEST->text(), QString());

        ui().CountMax->setText(QStringLiteral("20000"));
        QCOMPARE(list().lines().last(), QStringLiteral("COUNTMAX=20000"));

        // A digit typed in the middle leaves the caret at the end, as any change does.
        ui().CALLTEST->setText(QStringLiteral("0601"));
        ui().CALLTEST->setCursorPosition(2);
        QTest::keyClick(ui().CALLTEST, Qt::Key_5);
        QCOMPARE(ui().CALLTEST->text(), QStringLiteral("06501"));
        QCOMPARE(ui().CALLTEST->cursorPosition(), 5);
    }

    // The buttons reach the list's commands, and Sort shows no box per row.
    void editingButtons()
    {
        setLines({QStringLiteral("b_=1"), QStringLiteral("A=2"), QStringLiteral("a=3"), QStringLiteral("B=4")});
        ui().Sort->click();
        QCOMPARE(list().lines(), (QStringList{"A=2", "B=4", "a=3", "b_=1"}));
        ui().FindName->setText(QStringLiteral("b"));
        ui().Find->click();
        QCOMPARE(ui().FindName->text(), QStringLiteral("B"));
        QCOMPARE(grid()->currentRowNumber(), 2);
        ui().InsLine->click();
        QCOMPARE(list().line(2), QStringLiteral("="));
        ui().Test->click();
        QCOMPARE(grid()->currentRowNumber(), 5);
        QVERIFY(f->window->frameUi().Prubeh->isHidden());
        QTRY_COMPARE(f->prompts.messages, QStringList{QStringLiteral("Incorrect name")});
    }

    // Save and Load through the window's dialogs, with the .phb filter.
    void filesThroughTheDialogs()
    {
        QTemporaryDir dir;
        f->prompts.fileToChoose = dir.filePath(QStringLiteral("book.phb"));
        setLines({QStringLiteral("Office=+111"), QStringLiteral("=")});
        ui().SaveSIMPC->click();
        QFile file(f->prompts.fileToChoose);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Office=+111\r\n=\r\n"));

        setLines({QStringLiteral("X=1"), QStringLiteral("Y=2"), QStringLiteral("CALLACL=+5")}, 3);
        ui().LoadSIMPC->click();
        QCOMPARE(list().lines(), (QStringList{"Office=+111", "="}));
        QCOMPARE(ui().Numbers->text(), QStringLiteral("2"));
        QCOMPARE(grid()->currentRowNumber(), 1);
        QCOMPARE(f->prompts.fileFilters, (QStringList{"PhoneBook files (*.phb)", "PhoneBook files (*.phb)"}));

        f->prompts.fileToChoose = dir.filePath(QStringLiteral("missing.phb"));
        ui().LoadSIMPC->click();
        QTRY_COMPARE(f->prompts.errors.size(), 1);
        QVERIFY(f->prompts.errors.first().contains(QLatin1String("missing.phb")));
        QCOMPARE(list().lineCount(), 2);
    }

    // The column titles come from the language table.
    void columnTitlesFromTheLanguageTable()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("KordelSet.ini")));
        ini.writeString(QStringLiteral("Language"), QStringLiteral("TitleCaptions"), QStringLiteral("Jmeno,Telefon"));
        LanguageTexts texts;
        applyLanguage(ini, f->window.get(), texts);
        QCOMPARE(list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Jmeno"));
        QCOMPARE(list().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Telefon"));
        IniFile back(dir.filePath(QStringLiteral("back.ini")));
        writeBackLanguage(back, f->window.get(), texts);
        QCOMPARE(back.readString(QStringLiteral("Language"), QStringLiteral("TitleCaptions"), QString()),
                 QStringLiteral("Jmeno,Telefon"));
    }
};

QTEST_MAIN(PhoneBookPageTest)
#include "tst_phonebookpage.moc"
