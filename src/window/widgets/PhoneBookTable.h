#pragma once

#include <QTableView>

class PhoneBookModel;

// The two-column name/value grid `PhoneBook1` over its phone book list.
// Cells are edited in place; every keystroke in a cell reaches the list, so
// the row check sees the row as it is being typed. A name cannot take "=".
//
// Keys: Insert asks for a blank row at the current row, Ctrl+Delete for the
// current row to go, and Down on a filled last row for a blank row below it;
// what happens is up to whoever listens (the list's editing rules).
class PhoneBookTable : public QTableView
{
    Q_OBJECT
public:
    explicit PhoneBookTable(QWidget *parent = nullptr);

    PhoneBookModel *phoneBookModel() const { return m_model; }

    // Rows counted from 1.
    int currentRowNumber() const;
    void setCurrentRowNumber(int row);

    // The colour of the page behind the grid, or the normal one.
    void setRefusedColour(bool refused);
    bool refusedColour() const { return m_refused; }

signals:
    // The user (or a program step) moved the current row; not sent while
    // the list is being changed underneath.
    void currentRowMoved(int row);
    void insertRowRequested();
    void deleteRowRequested();
    void appendRowRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    PhoneBookModel *m_model;
    bool m_refused = false;
};
