#pragma once

#include <QString>
#include <array>

// The sixteen reserved names of the phone book. A row with such a name is a
// special entry that the gate reads as a configuration number; each is shown
// and edited in its own edit box as well, its mirror box.
namespace ReservedNames {

struct Entry
{
    const char *key; // the row's name
    const char *box; // objectName of the mirror box
};

constexpr int Count = 16;

// In the order in which a whole list is mirrored into the boxes.
constexpr std::array<Entry, Count> Table{{
    {"CALLIN1D", "CALLIN1D"},
    {"CALLIN2D", "CALLIN2D"},
    {"CALLIN3D", "CALLIN3D"},
    {"CALLIN1A", "CALLIN1A"},
    {"CALLIN2A", "CALLIN2A"},
    {"CALLIN3A", "CALLIN3A"},
    {"CALLMAX", "CountMaxPhone"},
    {"CALLMOD", "CountMultiPhone"},
    {"SMSMOD", "SMSMODPhone"},
    {"SMSMAX", "SMSMAXPhone"},
    {"COUNTMAX", "CountMax"},
    {"COUNTMOD", "CountMultip"},
    {"CALLTEST", "CALLTEST"},
    {"CALLACD", "CALLACD"},
    {"CALLPWACL", "CALLPWACL"},
    {"CALLACL", "CALLACL"},
}};

inline QString key(int entry)
{
    return QString::fromLatin1(Table.at(std::size_t(entry)).key);
}

inline QString box(int entry)
{
    return QString::fromLatin1(Table.at(std::size_t(entry)).box);
}

// The entry whose key is exactly `name` (same letters, same case), or -1.
inline int exactly(const QString &name)
{
    for (int entry = 0; entry < Count; ++entry) {
        if (name == QLatin1String(Table.at(std::size_t(entry)).key))
            return entry;
    }
    return -1;
}

} // namespace ReservedNames
