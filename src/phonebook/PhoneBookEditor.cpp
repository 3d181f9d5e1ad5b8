#include "phonebook/PhoneBookEditor.h"

#include "app/LanguageTexts.h"
#include "app/StartOptions.h"
#include "engine/GateModel.h"
#include "phonebook/MirrorBoxes.h"
#include "phonebook/PhoneBookFile.h"
#include "phonebook/PhoneBookModel.h"
#include "phonebook/PhoneBookUi.h"
#include "phonebook/ReservedNames.h"
#include "phonebook/TextFilters.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kNumberCharacters = QStringLiteral("0123456789+*#");
const QString kNameCharacters =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+#*&- ");

// A row check that re-enters itself this deep has run away; it ends there.
constexpr int kMaxCheckNesting = 8;
// Rounds of one box's exchange with the list before it is left as it stands.
constexpr int kMaxBoxRounds = 4;

const StartOptions kDefaultOptions;
const GateModel kDefaultGateModel;
const LanguageTexts kDefaultTexts;

bool allIn(const QString &text, const QString &allowed)
{
    return std::all_of(text.cbegin(), text.cend(), [&allowed](QChar c) { return allowed.contains(c); });
}

QString fileError(const QString &path, const QString &systemText)
{
    return QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), systemText);
}

// Letters a to z become A to Z; every other character stays.
QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

} // namespace

class PhoneBookEditor::Batch
{
public:
    explicit Batch(PhoneBookEditor &editor) : m_editor(editor) { m_editor.beginBatch(); }
    ~Batch() { m_editor.endBatch(); }

private:
    PhoneBookEditor &m_editor;
};

PhoneBookEditor::PhoneBookEditor(PhoneBookModel &model, MirrorBoxes &boxes, PhoneBookUi &ui, QObject *parent)
    : QObject(parent),
      m_model(model),
      m_boxes(boxes),
      m_ui(ui),
      m_options(&kDefaultOptions),
      m_gateModel(&kDefaultGateModel),
      m_texts(&kDefaultTexts)
{
    connect(&m_model, &PhoneBookModel::linesChanged, this, &PhoneBookEditor::listChanged);
}

PhoneBookEditor::~PhoneBookEditor() = default;

void PhoneBookEditor::setOptions(const StartOptions *options)
{
    m_options = options ? options : &kDefaultOptions;
    m_model.setCodePage(&m_options->codePage);
}

void PhoneBookEditor::setGateModel(const GateModel *gateModel)
{
    m_gateModel = gateModel ? gateModel : &kDefaultGateModel;
}

void PhoneBookEditor::setTexts(const LanguageTexts *texts)
{
    m_texts = texts ? texts : &kDefaultTexts;
}

void PhoneBookEditor::setSelectedRow(int row)
{
    if (!m_model.changing())
        m_selectedRow = std::clamp(row, 1, m_model.shownRowCount());
}

void PhoneBookEditor::select(int row)
{
    m_selectedRow = std::clamp(row, 1, m_model.shownRowCount());
    m_ui.selectRow(m_selectedRow);
}

// ------------------------------------------------------------ the row check

void PhoneBookEditor::listChanged()
{
    // A row number past the end after a deletion falls back to the last row;
    // the grid follows the row number, not the row that moved.
    select(m_selectedRow);
    checkSelectedRow();
}

bool PhoneBookEditor::checkSelectedRow()
{
    // The check and the boxes call each other; a run that keeps going ends
    // quietly here.
    if (m_checkDepth >= kMaxCheckNesting)
        return false;
    ++m_checkDepth;
    struct Leave
    {
        int &depth;
        ~Leave() { --depth; }
    } leave{m_checkDepth};

    const int row = m_selectedRow;
    const QString number = m_model.number(row);
    const QString name = m_model.name(row);
    QString refusal;
    if (!allIn(number, kNumberCharacters))
        refusal = LanguageTexts::IncorrectNumber;
    else if (!allIn(name, kNameCharacters))
        refusal = LanguageTexts::IncorrectName;
    else if (name.size() > MaxNameLength)
        refusal = LanguageTexts::TooLongName;

    m_rowCheckFailed = !refusal.isEmpty();
    m_ui.setRefusedColour(m_rowCheckFailed);
    if (m_rowCheckFailed) {
        report(refusal);
        return false;
    }
    if (m_batchDepth > 0)
        m_batchMessage.clear();
    mirrorIntoBox(row, name, number);
    return true;
}

void PhoneBookEditor::mirrorIntoBox(int row, const QString &name, const QString &number)
{
    // Only the first row of a key speaks for its box, and a number that
    // is empty, or nothing once filtered, leaves the box alone: the box
    // would otherwise delete or overwrite the row that holds the entry.
    const int entry = ReservedNames::exactly(name);
    if (entry < 0 || firstRowWithKey(ReservedNames::key(entry)) != row || filtered(number).isEmpty())
        return;
    m_boxes.setText(entry, number);
}

void PhoneBookEditor::report(const QString &messageKey)
{
    const QString text = m_texts->message(messageKey);
    if (m_batchDepth > 0)
        m_batchMessage = text;
    else
        m_ui.showMessage(text);
}

void PhoneBookEditor::beginBatch()
{
    ++m_batchDepth;
}

void PhoneBookEditor::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (!m_batchMessage.isEmpty()) {
        const QString text = m_batchMessage;
        m_batchMessage.clear();
        m_ui.showMessage(text);
    }
}

// ------------------------------------------------------------ mirror boxes

QString PhoneBookEditor::filtered(const QString &text) const
{
    return TextFilters::filterNumber(text, m_options->maxLengthNumber, m_gateModel->simWildcard);
}

int PhoneBookEditor::firstRowWithKey(const QString &key) const
{
    const QStringList &lines = m_model.lines();
    for (int i = 0; i < lines.size(); ++i) {
        if (PhoneBookModel::nameOf(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

void PhoneBookEditor::boxChanged(int entry)
{
    if (entry < 0 || entry >= ReservedNames::Count)
        return;
    const auto e = std::size_t(entry);
    // The box's own write-back, or a row check that sets it while its text
    // is being carried into the list, comes back here: the running call
    // takes the new text up in another round instead.
    if (m_boxBusy[e]) {
        m_boxAgain[e] = true;
        return;
    }
    m_boxBusy[e] = true;
    int rounds = 0;
    do {
        const QString text = m_boxes.text(entry);
        const QString clean = filtered(text);
        if (clean != text)
            m_boxes.setText(entry, clean);
        m_boxAgain[e] = false;
        boxToList(entry, clean);
    } while (m_boxAgain[e] && ++rounds < kMaxBoxRounds);
    m_boxAgain[e] = false;
    m_boxBusy[e] = false;
}

void PhoneBookEditor::boxToList(int entry, const QString &text)
{
    const QString key = ReservedNames::key(entry);
    const int row = firstRowWithKey(key);
    if (row > 0) {
        if (!text.isEmpty())
            m_model.setNumber(row, text);
        else
            m_model.removeLine(row);
        return;
    }
    if (text.isEmpty())
        return;
    const QString line = key + QLatin1Char('=') + text;
    if (m_selectedRow <= m_model.lineCount() && m_model.isBlank(m_selectedRow))
        m_model.setLine(m_selectedRow, line);
    else
        m_model.appendLine(line);
}

void PhoneBookEditor::mirrorAllIntoBoxes()
{
    for (int entry = 0; entry < ReservedNames::Count; ++entry) {
        const int row = firstRowWithKey(ReservedNames::key(entry));
        // A number that filters to nothing leaves the box, and so the row, alone.
        if (row > 0 && !filtered(m_model.number(row)).isEmpty())
            m_boxes.setText(entry, m_model.number(row));
    }
}

// ------------------------------------------------------- editing commands

void PhoneBookEditor::verify()
{
    for (int row = 1; row <= m_model.shownRowCount(); ++row) {
        select(row);
        if (!checkSelectedRow())
            return;
    }
}

void PhoneBookEditor::insertLine()
{
    const int row = m_selectedRow;
    if (row <= m_model.lineCount() && m_model.isBlank(row))
        return;
    // The new row takes the selected row's number and stays selected.
    m_model.insertLine(row, QStringLiteral("="));
}

void PhoneBookEditor::deleteLine()
{
    if (m_model.lineCount() == 0)
        return;
    const int row = std::min(m_selectedRow, m_model.lineCount());
    const int entry = ReservedNames::exactly(m_model.name(row));
    if (row == m_model.lineCount() && m_model.lineCount() > 1)
        m_selectedRow = row - 1;
    // The selected row goes, special or not; a special entry's box then
    // shows what is left of its key.
    m_model.removeLine(row);
    if (entry >= 0) {
        const int other = firstRowWithKey(ReservedNames::key(entry));
        m_boxes.setText(entry, other > 0 ? m_model.number(other) : QString());
    }
}

void PhoneBookEditor::sort()
{
    m_ui.showProgress(m_model.shownRowCount() + 1);
    {
        Batch batch(*this);
        m_model.sortByName();
    }
    m_ui.hideProgress();
}

void PhoneBookEditor::find()
{
    QString name = m_ui.findName();
    if (!name.isEmpty()) {
        name = asciiUpper(name);
        m_ui.setFindName(name);
    }
    selectMatch(1, name, m_ui.findPhone());
}

void PhoneBookEditor::findNext()
{
    if (m_lastFoundRow > 0)
        selectMatch(m_lastFoundRow + 1, m_ui.findName(), m_ui.findPhone());
}

void PhoneBookEditor::selectMatch(int first, const QString &name, const QString &phone)
{
    if (name.isEmpty() && phone.isEmpty())
        return;
    for (int row = first; row <= m_model.shownRowCount(); ++row) {
        const bool match = !name.isEmpty() ? m_model.name(row).contains(name) : m_model.number(row).contains(phone);
        if (match) {
            select(row);
            m_ui.focusGrid();
            m_lastFoundRow = row;
            return;
        }
    }
}

void PhoneBookEditor::appendBlankRow()
{
    m_selectedRow = m_model.lineCount() + 1;
    m_model.appendLine(QStringLiteral("="));
}

// ------------------------------------------------------------------ files

QString PhoneBookEditor::saveFile(const FileChooser &choose)
{
    const QString path = choose();
    if (path.isEmpty())
        return {};
    QString error;
    if (!PhoneBookFile::write(path, m_model.lines(), m_options->codePage, &error))
        return fileError(path, error);
    return {};
}

QString PhoneBookEditor::loadFile(const FileChooser &choose)
{
    select(1);
    const QString path = choose();
    Batch batch(*this);
    if (!path.isEmpty()) {
        QString error;
        const auto lines = PhoneBookFile::read(path, m_options->codePage, &error);
        if (!lines)
            return fileError(path, error);
        m_model.setLines(*lines);
    }
    // Also after a cancelled dialog.
    m_ui.showRowCount(m_model.shownRowCount());
    mirrorAllIntoBoxes();
    return {};
}

QString PhoneBookEditor::seed(const QString &path)
{
    Batch batch(*this);
    if (const auto lines = PhoneBookFile::read(path, m_options->codePage)) {
        m_model.setLines(*lines);
        return {};
    }
    const QStringList blank(StartupRows, QString());
    m_model.setLines(blank);
    QString error;
    if (!PhoneBookFile::write(path, blank, m_options->codePage, &error))
        return error;
    return {};
}

// ----------------------------------------------------------- the SIM side

PhoneBookView::Row PhoneBookEditor::row(int r) const
{
    return {m_model.name(r), m_model.number(r)};
}

void PhoneBookEditor::clear()
{
    m_model.clear();
}

void PhoneBookEditor::addRow(const QString &name, const QString &number, bool replaceList)
{
    const QString line = name + QLatin1Char('=') + number;
    if (replaceList)
        m_model.setLines({line});
    else
        m_model.appendLine(line);
}

int PhoneBookEditor::rowCount() const
{
    return m_model.shownRowCount();
}

void PhoneBookEditor::showRowCount(int rows)
{
    m_ui.showRowCount(rows);
}

void PhoneBookEditor::mirrorSpecialEntry(const QString &name, const QString &number)
{
    // The row has just been appended as the last one.
    mirrorIntoBox(m_model.lineCount(), name, number);
}

void PhoneBookEditor::selectFirstRow()
{
    select(1);
}
