#pragma once

#include <QStringList>

class QTableWidget;

// The phone book list shown in the two-column grid `PhoneBook1`. Each line
// is name "=" number; the name is everything before the first "=", a line
// without "=" is an empty name with the whole line as number. An empty list
// still shows one blank row.
namespace PhoneBookGrid {

void setLines(QTableWidget *grid, const QStringList &lines);
QStringList lines(const QTableWidget *grid);
// Rows as the user sees them (one for an empty list).
int dataRowCount(const QTableWidget *grid);

} // namespace PhoneBookGrid
