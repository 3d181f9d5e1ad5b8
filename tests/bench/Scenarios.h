#pragma once

#include "ProtocolFloor.h"

#include <QString>

// The bench's scenarios; each returns 0 when it ran, 1 when it could not.

// What the scenarios on the simulator share: the build folder whose
// tools/kordel-gatesim (and src/KordelSet) they run, what that simulator
// paces, and how many timed runs each makes.
struct SimSetup
{
    QString buildDir;
    SimPacing pacing = SimPacing::None;
    int runs = 5;
};

// The phone book: sorting 1000 rows in the grid; loading and saving a
// 250-position SIM.
int benchSort(int runs);
int benchPhoneBook(const SimSetup &setup, bool load, bool save);
// The gate write from the GATE group's Save button; and the same with the
// wire trace off and on in turn.
int benchGateWrite(const SimSetup &setup);
int benchTracedGateWrite(const SimSetup &setup);
// The SMS page's save of its six slots.
int benchSmsSave(const SimSetup &setup);
// `KordelSet --batch write-gate` on one gate and on four at once.
int benchBatchGates(const SimSetup &setup);
