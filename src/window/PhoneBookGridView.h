#pragma once

#include "phonebook/PhoneBookView.h"

class QLabel;
class QTableWidget;

// The phone book list as the SIM transfer sees it: the grid `PhoneBook1`
// and the row count label `Numbers`.
class PhoneBookGridView : public PhoneBookView
{
public:
    PhoneBookGridView(QTableWidget *grid, QLabel *numbers) : m_grid(grid), m_numbers(numbers) {}

    Row row(int r) const override;
    void clear() override;
    void addRow(const QString &name, const QString &number, bool replaceList) override;
    int rowCount() const override;
    void showRowCount(int rows) override;

private:
    QTableWidget *m_grid;
    QLabel *m_numbers;
};
