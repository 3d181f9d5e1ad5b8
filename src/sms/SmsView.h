#pragma once

#include <QString>

// The SMS page as the SIM transfer fills and reads it: six slots of a number
// and a text, and the memo `SMSs` with the SIM's listing.
class SmsView
{
public:
    virtual ~SmsView() = default;

    // The number box of slot k (1 to 6).
    virtual QString slotNumber(int k) const = 0;
    // Empties the twelve slot boxes and the listing.
    virtual void clearSlotsAndListing() = 0;
};
