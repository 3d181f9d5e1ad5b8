#pragma once

#include <QString>

// What the phone book's rules show and read beside the list itself: the
// grid's selection, colour and focus, the `Numbers` label, the progress bar,
// the search boxes and the row check's messages.
class PhoneBookUi
{
public:
    virtual ~PhoneBookUi() = default;

    // An information box with the text only; it opens once the running
    // handler has returned.
    virtual void showMessage(const QString &text) = 0;
    // The grid in the colour of the page behind it (refused), or in the
    // normal window colour.
    virtual void setRefusedColour(bool refused) = 0;
    // The grid's current row, counted from 1.
    virtual void selectRow(int row) = 0;
    virtual void focusGrid() = 0;
    // The `Numbers` label.
    virtual void showRowCount(int rows) = 0;
    // The progress bar `Prubeh`.
    virtual void showProgress(int maximum) = 0;
    virtual void hideProgress() = 0;
    // The search boxes `FindName` and `FindPhone`.
    virtual QString findName() const = 0;
    virtual void setFindName(const QString &text) = 0;
    virtual QString findPhone() const = 0;
};
