/*
 * Holds the phone book as raw text lines and presents them to Qt views as a two-column table, each
 * row split at the last "=". Each change raises a counter while the views hear of it through the
 * Qt model signals, lowers it, and only then emits linesChanged once. Cell edits from a view
 * arrive in setData, are cut to the code page, and reach setLine through setName or setNumber.
 */
#include "phonebook/PhoneBookModel.h"

#include "app/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

// The code page used until setCodePage is called, and again whenever it is given null.
const CodePage kLatin1;

// Counts a change from before the views hear of it until they have.
struct Changing
{
    explicit Changing(int &depth) : depth(depth) { ++depth; }
    ~Changing() { --depth; }
    int &depth;
};

} // namespace

PhoneBookModel::PhoneBookModel(QObject *parent)
    : QAbstractTableModel(parent), m_titles{QStringLiteral("Name"), QStringLiteral("Phone")}, m_codePage(&kLatin1)
{
}

void PhoneBookModel::setCodePage(const CodePage *codePage)
{
    m_codePage = codePage ? codePage : &kLatin1;
}

// A number never holds "=", a name from the SIM may: the last "=" joins them.
QString PhoneBookModel::nameOf(const QString &line)
{
    // For example, "A=B=123" gives the name "A=B" and the number "123", while "123" gives an empty
    // name.
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString PhoneBookModel::numberOf(const QString &line)
{
    const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

QString PhoneBookModel::joined(const QString &name, const QString &number)
{
    return name + QLatin1Char('=') + number;
}

bool PhoneBookModel::isBlank(int row) const
{
    return name(row).isEmpty() && number(row).isEmpty();
}

void PhoneBookModel::rowsRewritten(int firstRow, int lastRow)
{
    // Rows here count from 1 and model indexes from 0, hence the minus one; both columns of the
    // range are reported.
    emit dataChanged(index(firstRow - 1, NameColumn), index(lastRow - 1, NumberColumn));
}

void PhoneBookModel::setLines(const QStringList &lines)
{
    {
        // The scope closes before linesChanged, so a slot for that signal sees changing() false
        // and the views already reset.
        Changing changing(m_changing);
        beginResetModel();
        m_lines = lines;
        endResetModel();
    }
    emit linesChanged();
}

void PhoneBookModel::appendLine(const QString &line)
{
    insertLine(lineCount() + 1, line);
}

void PhoneBookModel::insertLine(int row, const QString &line)
{
    row = std::clamp(row, 1, lineCount() + 1);
    {
        Changing changing(m_changing);
        if (m_lines.isEmpty()) {
            // The blank row shown for an empty list becomes the line.
            m_lines.append(line);
            // The view already shows this row, because rowCount was 1, so announcing an insert
            // would make it count two rows.
            rowsRewritten(1, 1);
        } else {
            beginInsertRows({}, row - 1, row - 1);
            m_lines.insert(row - 1, line);
            endInsertRows();
        }
    }
    emit linesChanged();
}

void PhoneBookModel::removeLine(int row)
{
    if (row < 1 || row > lineCount())
        return;
    {
        Changing changing(m_changing);
        if (m_lines.size() == 1) {
            // The grid keeps showing one blank row.
            m_lines.clear();
            rowsRewritten(1, 1);
        } else {
            beginRemoveRows({}, row - 1, row - 1);
            m_lines.removeAt(row - 1);
            endRemoveRows();
        }
    }
    emit linesChanged();
}

void PhoneBookModel::setLine(int row, const QString &line)
{
    // For example, on an empty list setLine(1, "A=1") appends because lineCount() is 0; any row
    // past the end appends at the end rather than at that row.
    if (row > lineCount()) {
        appendLine(line);
        return;
    }
    // Unchanged text returns before the counter and linesChanged, so rewriting a row with what it
    // holds is no change.
    if (row < 1 || m_lines.at(row - 1) == line)
        return;
    {
        Changing changing(m_changing);
        m_lines[row - 1] = line;
        rowsRewritten(row, row);
    }
    emit linesChanged();
}

bool PhoneBookModel::setName(int row, const QString &name)
{
    // A typed name holds no "=": the row check would refuse it all the same,
    // and an edit must not move the number.
    if (name.contains(QLatin1Char('=')))
        return false;
    // An unchanged name returns true without touching the line, which also keeps an empty line
    // from turning into "=".
    if (name == this->name(row))
        return true;
    setLine(row, joined(name, number(row)));
    return true;
}

void PhoneBookModel::setNumber(int row, const QString &text)
{
    // A number holds no "=": the text stops before one, as the boxes' filters
    // stop before a character they do not allow.
    const QString number = text.left(text.indexOf(QLatin1Char('=')));
    // For the cut above, "12=34" becomes "12"; text with no "=" is kept whole, because left(-1)
    // returns the entire string.
    if (number == this->number(row))
        return;
    setLine(row, joined(name(row), number));
}

void PhoneBookModel::sortByName()
{
    struct Keyed
    {
        QString name;
        int row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(m_lines.size()));
    for (int i = 0; i < m_lines.size(); ++i)
        keyed.push_back({nameOf(m_lines.at(i)), i});
    // Code by code: upper case before lower case, digits before letters, a
    // name before the longer names it begins; equal names keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return QStringView(a.name).compare(QStringView(b.name), Qt::CaseSensitive) < 0;
    });
    // Records whether any line left its place; when none did, the list is left untouched and no
    // change is announced.
    bool moved = false;
    QStringList sorted;
    sorted.reserve(m_lines.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        moved = moved || keyed[i].row != int(i);
        sorted.append(m_lines.at(keyed[i].row));
    }
    if (!moved)
        return;
    {
        Changing changing(m_changing);
        m_lines = sorted;
        rowsRewritten(1, lineCount());
    }
    emit linesChanged();
}

int PhoneBookModel::rowCount(const QModelIndex &parent) const
{
    // A child index has no rows; the top level shows at least one row, the blank row of an empty
    // list.
    return parent.isValid() ? 0 : shownRowCount();
}

int PhoneBookModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PhoneBookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Model row 0 is list row 1; on an empty list line(1) returns an empty string, so both cells
    // read empty.
    const int row = index.row() + 1;
    return index.column() == NameColumn ? name(row) : number(row);
}

bool PhoneBookModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + 1;
    // Cut to the run the code page can hold; a name that still holds "=" is then refused by
    // setName.
    const QString text = m_codePage->heldRun(value.toString());
    if (index.column() == NameColumn)
        return setName(row, text);
    setNumber(row, text);
    return true;
}

Qt::ItemFlags PhoneBookModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant PhoneBookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < 2 ? QVariant(m_titles[section]) : QVariant();
}

bool PhoneBookModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 2
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
