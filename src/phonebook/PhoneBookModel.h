#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class CodePage;

// The phone book list: lines of name "=" number, shown as a two-column grid
// (Name, Phone). The number is everything after the last "=", the name
// everything before it (a name from the SIM may hold "=", a number never
// does); a line without "=" is an empty name whose number is the whole line. Lines are kept exactly as they came (a blank row may be
// "=" or an empty line), so a file is written back as it was read.
//
// Rows are counted from 1 in this class's own functions; an empty list still
// shows one blank row. Every change of the lines, whoever makes it, is
// announced once by linesChanged() after the views have been told.
class PhoneBookModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn = 0, NumberColumn = 1 };

    explicit PhoneBookModel(QObject *parent = nullptr);

    // What a cell typed by the user may hold: the characters of this code
    // page (ISO-8859-1 until set); a text stops before one it has no byte for.
    void setCodePage(const CodePage *codePage);

    static QString nameOf(const QString &line);
    static QString numberOf(const QString &line);

    const QStringList &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    // Rows as the grid shows them: the line count, or 1 for an empty list.
    int shownRowCount() const { return qMax(1, lineCount()); }
    QString line(int row) const { return m_lines.value(row - 1); }
    QString name(int row) const { return nameOf(line(row)); }
    QString number(int row) const { return numberOf(line(row)); }
    // A shown row with an empty name and an empty number.
    bool isBlank(int row) const;

    // Changes. Each is one change of the list. Replacing the whole list is
    // always one; rewriting a row with the text it holds is none.
    void setLines(const QStringList &lines);
    void clear() { setLines({}); }
    void appendLine(const QString &line);
    // Before row `row` (1 .. lineCount() + 1).
    void insertLine(int row, const QString &line);
    void removeLine(int row);
    // Rewrites one row's line; on the blank row of an empty list it adds the line.
    void setLine(int row, const QString &line);
    // The name must not hold "=": it would move the number.
    bool setName(int row, const QString &name);
    // A number stops before an "=".
    void setNumber(int row, const QString &number);
    // Orders the rows by name, code by code, rows of equal names keeping their
    // order; the rows stay where they are in the grid, their texts move.
    void sortByName();

    // True while a change is being made, from before the views hear of it
    // until they have.
    bool changing() const { return m_changing > 0; }

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

signals:
    // The lines changed (`PhoneBook1StringsChange`).
    void linesChanged();

private:
    static QString joined(const QString &name, const QString &number);
    void rowsRewritten(int firstRow, int lastRow);

    QStringList m_lines;
    QString m_titles[2];
    const CodePage *m_codePage;
    int m_changing = 0;
};
