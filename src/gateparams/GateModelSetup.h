#pragma once

class ControlAccess;
struct GateModel;

// How the window is set up for the gate it is connected to, once a slot 1
// has arrived from the SIM and been decoded. Every row only adds: nothing
// is undone later in the run. A slot 1 from a file does not do this.
namespace GateModelSetup {

// The rows for models 6, 7, 9 and 8 (8 also in loader mode), 7, 9 and for
// firmware 3*08. Model 7 also turns the number quote on.
void applyModelRows(ControlAccess &controls, GateModel &model, bool loaderMode);

// Gates that use eight PARAM entries have no external line settings.
void applyEightEntryRow(ControlAccess &controls, const GateModel &model);

} // namespace GateModelSetup
