#pragma once

#include "events/EventRecord.h"

#include <QByteArray>
#include <QString>

class CodePage;

// The commands that program the module's event monitors, steps 20 to 45 of
// the gate write: the service switched on, then for each monitor in the
// order voltage, log-in, rings, Port1, Port2, Port3 its parameters, its SMS
// action and its on/off switch. Each command ends with CR LF.
namespace EventMonitorCommands {

constexpr int FirstStep = 20;
constexpr int LastStep = 45;

// The command of `step`; empty outside the event steps. The SMS text goes
// with the module's escapes; a number or parameter that would end its
// argument cannot go at all: the command is then empty and `unsendable`
// names what holds what.
QByteArray command(int step, const EventRecord &record, const CodePage &codePage, QString *unsendable = nullptr);

} // namespace EventMonitorCommands
