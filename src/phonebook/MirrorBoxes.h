#pragma once

#include <QString>

// The sixteen mirror boxes of the special entries (ReservedNames::Table),
// by entry number. Whenever a box's text changes, whether the user typed or
// the program set it, the box calls PhoneBookEditor::boxChanged(entry);
// setting the text a box already shows is no change.
class MirrorBoxes
{
public:
    virtual ~MirrorBoxes() = default;
    virtual QString text(int entry) const = 0;
    // Puts the caret at the end.
    virtual void setText(int entry, const QString &text) = 0;
};
