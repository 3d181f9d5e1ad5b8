#pragma once

#include "ProtocolFloor.h"

class SimulatedGate;

// The gate every scenario on the simulator runs against: a model 8 gate
// whose SIM has 250 positions, 13 of them PARAM entries and the 237 of the
// user area all filled, so that every byte a phone book read brings counts.
constexpr int kSimSize = 250;
constexpr int kParamCount = 13;
constexpr int kUserArea = kSimSize - kParamCount;

// Starts `gate` on that profile. With pacing, the line is the only delay
// left: the module's own thinking time is not the tool's, and no part of
// the floor.
bool startBenchGate(SimulatedGate &gate, SimPacing pacing);
