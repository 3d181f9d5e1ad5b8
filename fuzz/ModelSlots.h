#pragma once

// Slot 1 of a gate of each model as the targets choose them by three bits:
// 0 and 7 none yet (the window as the start-up parameter file leaves it),
// then models 3 (firmware 3*08), 6, 7, 8, 8 with "@" as its SIM wildcard,
// and 9. Character 11 says the gate uses 13 PARAM entries.
inline const char *modelSlot1(unsigned bits)
{
    static const char *const byModel[] = {
        nullptr,
        "3*08#0674#3100010001",
        "6*04#0674#3100010001",
        "7*04#0674#3100010001",
        "8*04#0674#3100010001",
        "8*05#0674#3100010001",
        "9*04#0674#3100010001",
        nullptr,
    };
    return byModel[bits & 0x07];
}
