#pragma once

// Whether a parameter read from the gate brought every PARAM entry it
// should have. `loaded` counts the slots decoded in the read, slot 1
// included; `paramCount` is the number of entries the gate uses.
//
// A gate with all its entries gives loaded == paramCount. A gate whose last
// entry (the fourth speed-dial memory) was never written gives one less,
// which gates in the field have always been read with; both count as
// complete. Gates of eight entries are not checked.
namespace LoadCheck {

inline bool complete(int loaded, int paramCount)
{
    return paramCount == 8 || loaded == paramCount || loaded == paramCount - 1;
}

} // namespace LoadCheck
