#pragma once

#include <QString>

// The phone book list as the SIM transfer fills it.
class PhoneBookView
{
public:
    virtual ~PhoneBookView() = default;

    struct Row
    {
        QString name;
        QString number;
    };

    // Data row r, counted from 1.
    virtual Row row(int r) const = 0;
    // Empties the list before a read-back.
    virtual void clear() = 0;
    // A row from the SIM: it replaces the whole list when `replaceList`,
    // otherwise it is appended.
    virtual void addRow(const QString &name, const QString &number, bool replaceList) = 0;
    // Data rows as the grid shows them (one for an empty list).
    virtual int rowCount() const = 0;
    // The `Numbers` label.
    virtual void showRowCount(int rows) = 0;

    // A row from the SIM whose name is exactly one of the special keys sets
    // that key's mirror box to its number.
    virtual void mirrorSpecialEntry(const QString &name, const QString &number)
    {
        Q_UNUSED(name);
        Q_UNUSED(number);
    }
    // Makes row 1 the grid's current row.
    virtual void selectFirstRow() {}
    // A read of many rows begins and ends: the row check's messages raised
    // in between are shown once, at its end.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};
