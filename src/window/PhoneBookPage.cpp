/*
 * Runs the phone book page: a PhoneBookEditor holds the list's rules, and this object is both its
 * view and its mirror boxes. The constructor finds the page's reserved-name boxes, builds the
 * editor over the table's model, and routes box edits, table requests and buttons to the editor.
 * attachEngine hands the editor the options, texts and gate model and gives the engine's phone
 * book callbacks into the window's gate parameter codec; until it is called the SIM buttons do
 * nothing. File errors and messages are shown after the running handler returns, and SIM transfers
 * run guarded.
 */
#include "window/PhoneBookPage.h"

#include "gate/GateSession.h"
#include "phonebook/PhoneBookModel.h"
#include "phonebook/PhoneBookTransfer.h"
#include "phonebook/ReservedNames.h"
#include "app/UserPrompts.h"
#include "window/MainWindow.h"
#include "window/widgets/PhoneBookTable.h"

#include "ui_MainWindow.h"
#include "ui_PhonePage.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

PhoneBookPage::PhoneBookPage(MainWindow &window, Ui::PhonePage &ui)
    : m_window(window),
      m_ui(ui),
      m_table(ui.PhoneBook1)
{
    // Climbs to the ancestor named "PHONE", or to the topmost widget when none has that name, so
    // the boxes are searched for across the whole page rather than under the grid alone.
    QWidget *page = ui.PhoneBook1;
    while (page->parentWidget() && page->objectName() != QLatin1String("PHONE"))
        page = page->parentWidget();
    for (int entry = 0; entry < ReservedNames::Count; ++entry) {
        QLineEdit *box = page->findChild<QLineEdit *>(ReservedNames::box(entry));
        Q_ASSERT(box);
        // The array holds sixteen boxes, and at() throws should an entry index reach past them.
        m_boxes.at(std::size_t(entry)) = box;
    }
    // The private bases are converted here, inside the class, where that inheritance is
    // accessible.
    MirrorBoxes &boxes = *this;
    PhoneBookUi &shown = *this;
    m_editor = std::make_unique<PhoneBookEditor>(*m_table->phoneBookModel(), boxes, shown);
    PhoneBookEditor *editor = m_editor.get();

    for (int entry = 0; entry < ReservedNames::Count; ++entry) {
        QLineEdit *box = m_boxes.at(std::size_t(entry));
        // The caret goes to the end after every change, cleaned or not.
        connect(box, &QLineEdit::textChanged, this, [editor, entry, box] {
            editor->boxChanged(entry);
            box->setCursorPosition(int(box->text().size()));
        });
    }
    // Keys and clicks on the table arrive as these signals and go straight to the same editor
    // calls as the buttons.
    connect(m_table, &PhoneBookTable::currentRowMoved, this, [editor](int row) { editor->setSelectedRow(row); });
    connect(m_table, &PhoneBookTable::insertRowRequested, this, [editor] { editor->insertLine(); });
    connect(m_table, &PhoneBookTable::deleteRowRequested, this, [editor] { editor->deleteLine(); });
    connect(m_table, &PhoneBookTable::appendRowRequested, this, [editor] { editor->appendBlankRow(); });

    connect(ui.InsLine, &QPushButton::clicked, this, [editor] { editor->insertLine(); });
    connect(ui.DelLine, &QPushButton::clicked, this, [editor] { editor->deleteLine(); });
    connect(ui.Test, &QPushButton::clicked, this, [editor] { editor->verify(); });
    connect(ui.Sort, &QPushButton::clicked, this, [editor] { editor->sort(); });
    connect(ui.Find, &QPushButton::clicked, this, [editor] { editor->find(); });
    connect(ui.FindNext, &QPushButton::clicked, this, [editor] { editor->findNext(); });
    connect(ui.LoadSIMPC, &QPushButton::clicked, this, &PhoneBookPage::loadFileClick);
    connect(ui.SaveSIMPC, &QPushButton::clicked, this, &PhoneBookPage::saveFileClick);
    connect(ui.LoadPHONE, &QPushButton::clicked, this, &PhoneBookPage::loadSimClick);
    connect(ui.SavePhone, &QPushButton::clicked, this, &PhoneBookPage::saveSimClick);
}

PhoneBookPage::~PhoneBookPage() = default;

void PhoneBookPage::attachEngine(GateSession &engine)
{
    // Set only here; the SIM click handlers test it and do nothing while it is null.
    m_engine = &engine;
    m_editor->setOptions(&m_window.startOptions());
    m_editor->setTexts(&m_window.languageTexts());
    m_editor->setGateModel(&engine.gateModel());
    MainWindow *window = &m_window;
    // The codec's decode result is dropped here; decodeGateParam shows its own errors.
    engine.phoneBook().setGateParamCodec([window](int slot) { window->decodeGateParam(slot); },
                                         [window](int slot) { window->encodeGateParam(slot); });
}

void PhoneBookPage::loadFileClick()
{
    // The editor asks for the file through this chooser itself; an empty string returned means no
    // error to show.
    const QString error =
        m_editor->loadFile([this] { return m_window.prompts().chooseOpenFile(FileFilter); });
    if (!error.isEmpty())
        m_window.showErrorLater(error);
}

void PhoneBookPage::saveFileClick()
{
    const QString error =
        m_editor->saveFile([this] { return m_window.prompts().chooseSaveFile(FileFilter); });
    if (!error.isEmpty())
        m_window.showErrorLater(error);
}

void PhoneBookPage::loadSimClick()
{
    // guarded ends the transfer on a port failure and shows the failure after the click handler
    // returns.
    if (m_engine)
        m_window.guarded([this] { m_engine->phoneBook().loadClick(); });
}

void PhoneBookPage::saveSimClick()
{
    if (m_engine)
        m_window.guarded([this] { m_engine->phoneBook().saveClick(); });
}

// ------------------------------------------------------------ PhoneBookUi

void PhoneBookPage::showMessage(const QString &text)
{
    // Messages from the editor wait until the running handler has returned.
    m_window.showMessageLater(text);
}

void PhoneBookPage::setRefusedColour(bool refused)
{
    m_table->setRefusedColour(refused);
}

void PhoneBookPage::selectRow(int row)
{
    m_table->setCurrentRowNumber(row);
}

void PhoneBookPage::focusGrid()
{
    m_table->setFocus();
}

void PhoneBookPage::showRowCount(int rows)
{
    m_ui.Numbers->setText(QString::number(rows));
}

void PhoneBookPage::showProgress(int maximum)
{
    // The progress bar sits on the main frame, not on this page; its maximum is set before it is
    // shown.
    m_window.frameUi().Prubeh->setMaximum(maximum);
    m_window.frameUi().Prubeh->show();
}

void PhoneBookPage::hideProgress()
{
    m_window.frameUi().Prubeh->hide();
}

QString PhoneBookPage::findName() const
{
    return m_ui.FindName->text();
}

void PhoneBookPage::setFindName(const QString &text)
{
    m_ui.FindName->setText(text);
}

QString PhoneBookPage::findPhone() const
{
    return m_ui.FindPhone->text();
}

// ------------------------------------------------------------ MirrorBoxes

QString PhoneBookPage::text(int entry) const
{
    return m_boxes.at(std::size_t(entry))->text();
}

void PhoneBookPage::setText(int entry, const QString &text)
{
    // setText fires the textChanged connection above, so the editor's boxChanged runs for this
    // write too; the caret is then put at the end.
    QLineEdit *box = m_boxes.at(std::size_t(entry));
    box->setText(text);
    box->setCursorPosition(int(text.size()));
}
