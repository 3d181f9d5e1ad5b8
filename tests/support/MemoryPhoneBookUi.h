#pragma once

#include "phonebook/MirrorBoxes.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookUi.h"
#include "phonebook/ReservedNames.h"

#include <array>

// The phone book page's mirror boxes in memory: a new text runs the box's
// change handler, the same text does nothing, as with the window's edits.
class MemoryMirrorBoxes : public MirrorBoxes
{
public:
    QString text(int entry) const override { return texts.at(std::size_t(entry)); }
    void setText(int entry, const QString &text) override
    {
        if (texts.at(std::size_t(entry)) == text)
            return;
        texts.at(std::size_t(entry)) = text;
        if (editor)
            editor->boxChanged(entry);
    }

    PhoneBookEditor *editor = nullptr;
    std::array<QString, ReservedNames::Count> texts;
};

// The rest of the phone book page, showing nothing; only the find boxes
// keep what is typed into them.
class QuietPhoneBookUi : public PhoneBookUi
{
public:
    void showMessage(const QString &) override {}
    void setRefusedColour(bool) override {}
    void selectRow(int) override {}
    void focusGrid() override {}
    void showRowCount(int) override {}
    void showProgress(int) override {}
    void hideProgress() override {}
    QString findName() const override { return name; }
    void setFindName(const QString &text) override { name = text; }
    QString findPhone() const override { return phone; }

    QString name;
    QString phone;
};
