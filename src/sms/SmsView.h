#pragma once

#include <QString>

// The SMS page as the SIM transfer fills and reads it: six slots of a number
// and a text, and the memo `SMSs` with the SIM's listing. Slots count from 1.
// Setting a box runs its filter, as typing into it would.
class SmsView
{
public:
    static constexpr int SlotCount = 6;

    virtual ~SmsView() = default;

    virtual QString slotNumber(int k) const = 0;
    virtual QString slotText(int k) const = 0;
    virtual void setSlotNumber(int k, const QString &number) = 0;
    virtual void setSlotText(int k, const QString &text) = 0;
    // Empties the six number boxes, then the six text boxes.
    virtual void clearSlots() = 0;

    virtual void clearListing() = 0;
    virtual void appendListing(const QString &line) = 0;
};
