/*
 * Presents the phone book grid to the SIM transfer as rows of name and number, read from and
 * written back as the grid's "name=number" lines, with the count shown in a label.
 */
#include "window/PhoneBookGridView.h"

#include "phonebook/PhoneBookGrid.h"

#include <QLabel>

PhoneBookView::Row PhoneBookGridView::row(int r) const
{
    // Rows count from 1; a number past the end gives an empty line. The split is at the first '=',
    // so "Ann=12=3" gives "Ann" and "12=3", and a line without '=' is all number.
    const QString line = PhoneBookGrid::lines(m_grid).value(r - 1);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? Row{QString(), line} : Row{line.left(eq), line.mid(eq + 1)};
}

void PhoneBookGridView::clear()
{
    PhoneBookGrid::setLines(m_grid, {});
}

void PhoneBookGridView::addRow(const QString &name, const QString &number, bool replaceList)
{
    // Each added row reads and rewrites the whole list of lines.
    QStringList lines = replaceList ? QStringList() : PhoneBookGrid::lines(m_grid);
    lines << name + QLatin1Char('=') + number;
    PhoneBookGrid::setLines(m_grid, lines);
}

int PhoneBookGridView::rowCount() const
{
    return PhoneBookGrid::dataRowCount(m_grid);
}

void PhoneBookGridView::showRowCount(int rows)
{
    m_numbers->setText(QString::number(rows));
}
