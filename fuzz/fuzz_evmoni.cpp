// The event monitor listing ("#EVMONI:" lines of AT#EVMONI?) on fuzzed
// lines, read back into controls that behave like the window's, as the
// engine does after a gate write or a load. Those controls are what the
// next gate write programs the monitors with, so beside the sanitizers it
// checks that every monitor command built from them (steps 20 to 45 of the
// gate write) is one of the tool's commands: a listing must not be able to
// smuggle a second command, or a stored command of its own, into them.
//
// The input is the listing as it arrives: lines ended by CR, control bytes
// dropped, as the engine assembles them.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "WindowRules.h"

#include "events/EventMonitorCommands.h"
#include "events/EventMonitorListing.h"
#include "app/CodePage.h"
#include "events/EventRecordControls.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RuledControls controls;
    controls.rulesOn = true;
    controls.startAsTheForms();

    QByteArray line;
    QByteArrayList lines;
    for (const char c : FuzzSupport::input(data, size)) {
        if (c == '\r') {
            lines << line;
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 32) {
            line.append(c);
        }
    }
    lines << line;
    for (const QByteArray &listed : lines) {
        // As the engine's read-back does with such a line.
        if (const auto parsed = EventMonitorListing::parse(listed, CodePage()))
            EventRecordControls::show(controls, *parsed);
    }

    const EventRecord record = EventRecordControls::read(controls);
    for (int step = EventMonitorCommands::FirstStep; step <= EventMonitorCommands::LastStep; ++step) {
        // A field that cannot go leaves the command out; the gate write
        // sends "AT" in its place.
        QByteArray command = EventMonitorCommands::command(step, record, CodePage());
        if (command.isEmpty())
            command = "AT\r\n";
        if (const auto violation = CommandGrammar::check({command}))
            FuzzSupport::finding("evmoni", violation->why,
                                 QStringLiteral("step %1 after the listing goes out as %2")
                                     .arg(step)
                                     .arg(CommandGrammar::printable(command)));
    }
    return 0;
}
