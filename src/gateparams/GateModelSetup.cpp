/*
 * Switches the window's controls on, off, shown or hidden to fit the gate model that slot 1
 * decoded to, working only through control names in ControlAccess. applyModelRows applies one row
 * of fixed changes for each GateModel flag that is set, and applyEightEntryRow is a separate row
 * for gates with eight PARAM entries. Rows can overlap: a model 6, 7 or 9 gate in loader mode gets
 * the shared row twice, and the second pass changes nothing.
 */
#include "gateparams/GateModelSetup.h"

#include "gateparams/ControlAccess.h"
#include "engine/GateModel.h"

#include <initializer_list>

namespace GateModelSetup {

namespace {

// Names are converted as Latin-1, so they must be plain ASCII literals.
void enable(ControlAccess &controls, std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        controls.setEnabled(QString::fromLatin1(name), enabled);
}

void show(ControlAccess &controls, std::initializer_list<const char *> names, bool shown)
{
    for (const char *name : names)
        controls.setShown(QString::fromLatin1(name), shown);
}

// What models 6, 7, 9 and 8 have in common.
void applyTelitRow(ControlAccess &controls)
{
    enable(controls, {"CheckBox1", "StartRinging"}, false);
    // The box is checked before it is disabled, so it stays on and the user cannot change it.
    controls.setChecked(QStringLiteral("DisableAMR"), true);
    enable(controls, {"DisableAMR"}, false);
    show(controls, {"CLIP"}, false);
    show(controls, {"CLIPBGB"}, true);
    // Dial is set to item 2 and locked; decoding also keeps Dial at item 2 for these models.
    controls.setIndex(QStringLiteral("Dial"), 2);
    enable(controls, {"Dial"}, false);
    show(controls, {"DTMFOUT"}, true);
    enable(controls, {"GroupBox4", "PhoneBook1", "GroupBox5", "GroupBox6", "Test", "Ringing"}, true);
}

} // namespace

void applyModelRows(ControlAccess &controls, GateModel &model, bool loaderMode)
{
    if (model.isModel679) {
        applyTelitRow(controls);
        show(controls, {"TelitEchoSet", "ECHO"}, true);
    }
    if (model.isModel8 || loaderMode) {
        applyTelitRow(controls);
        // The two call-in options can be used only while the SIM wildcard is '*'. On model 8 that
        // means slot 1's third character is at most '4'.
        enable(controls, {"CALLIN3D", "CALLIN3A"}, model.simWildcard == QLatin1Char('*'));
        enable(controls, {"EventVoltage"}, true);
        for (const char *page : {"TabSheet12", "TabSheet14", "TabSheet10", "TabSheet11"})
            controls.setPageTabShown(QString::fromLatin1(page), true);
    }
    if (model.isModel7) {
        enable(controls,
               {"GroupBox10", "EvVActivate", "EvVDeactivate", "EVoltageV", "EVoltageDV", "EVTime", "EVPhone", "EVSMS"},
               false);
        // Model 7 is the only row that writes to GateModel rather than to a control.
        model.numberQuote = QStringLiteral("\"");
    }
    if (model.isModel9)
        enable(controls, {"EventInp"}, false);
    if (model.isVersion308)
        show(controls, {"TelitEchoSet"}, true);
}

void applyEightEntryRow(ControlAccess &controls, const GateModel &model)
{
    controls.setPageTabShown(QStringLiteral("TabSheet9"), false);
    show(controls, {"CallBack", "MissCallSMS"}, false);
    // The shared row locked Dial for these models, and enabling it here would undo that.
    if (!model.isModel679 && !model.isModel8)
        enable(controls, {"Dial"}, true);
}

} // namespace GateModelSetup
