/*
 * Moves phone book lines into and out of a two-column table widget, splitting each line at its
 * first "=" into a name cell and a number cell. setLines records on the grid whether the list was
 * empty, and on each name cell whether its line was empty. lines() reads those marks back, so
 * empty lines and an empty list are returned as they went in.
 */
#include "phonebook/PhoneBookGrid.h"

#include <QTableWidget>

namespace PhoneBookGrid {

namespace {

// A row keeps the exact text of its line when that text was an empty line,
// so a list read from a file is written back as it was.
constexpr int kEmptyLineRole = Qt::UserRole + 1;
// Set by setLines when it got no lines, so that lines() returns an empty list for the lone blank
// row instead of one "=" line.
constexpr char kEmptyListProperty[] = "phoneBookEmptyList";

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

} // namespace

void setLines(QTableWidget *grid, const QStringList &lines)
{
    // Blocks the grid's own signals, so the cell-by-cell rebuild raises none of them.
    const QSignalBlocker blocker(grid);
    grid->clearContents();
    grid->setRowCount(qMax(1, int(lines.size())));
    grid->setProperty(kEmptyListProperty, lines.isEmpty());
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines.at(row);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        auto *name = cell(eq < 0 ? QString() : line.left(eq));
        name->setData(kEmptyLineRole, line.isEmpty());
        grid->setItem(row, 0, name);
        grid->setItem(row, 1, cell(eq < 0 ? line : line.mid(eq + 1)));
    }
    if (lines.isEmpty()) {
        grid->setItem(0, 0, cell(QString()));
        grid->setItem(0, 1, cell(QString()));
    }
}

QStringList lines(const QTableWidget *grid)
{
    QStringList result;
    const bool emptyList = grid->property(kEmptyListProperty).toBool();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *name = grid->item(row, 0);
        const QTableWidgetItem *number = grid->item(row, 1);
        const QString nameText = name ? name->text() : QString();
        const QString numberText = number ? number->text() : QString();
        const bool blank = nameText.isEmpty() && numberText.isEmpty();
        if (blank && emptyList && grid->rowCount() == 1)
            break;
        // A blank row that came from an empty line gives back an empty line; any other blank row
        // gives "=".
        if (blank && name && name->data(kEmptyLineRole).toBool())
            result << QString();
        else
            result << nameText + QLatin1Char('=') + numberText;
    }
    return result;
}

int dataRowCount(const QTableWidget *grid)
{
    return qMax(1, grid->rowCount());
}

} // namespace PhoneBookGrid
