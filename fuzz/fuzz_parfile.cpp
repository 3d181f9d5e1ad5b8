// The parameter file reader (.par) on fuzzed files, into controls that
// behave like the window's. Beside the sanitizers it checks that what the
// tool writes it reads back: a file loaded and saved, loaded and saved once
// more, gives the same file the second time.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "WindowRules.h"

#include "engine/GateModel.h"
#include "gate/GateSession.h"
#include "support/FakeLink.h"
#include "support/VirtualClock.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamLayout.h"
#include "gateparams/GateParamRecord.h"
#include "gateparams/ParameterFile.h"
#include "support/RecordingEngineWindow.h"

#include <QFile>

namespace {

// The gate settings of a window that has just started.
struct Settings
{
    RuledControls controls;
    GateParamControls view{controls};
    RecordingEngineWindow window;
    VirtualClock clock;
    FakeLink link{&clock};
    GateSession gate{window, link, clock, GateSession::Views{nullptr, nullptr, &view}};
    GateParamRecord &record = gate.gateParams();
    GateParamCodec &codec = gate.gateCodec();

    Settings()
    {
        controls.rulesOn = true;
        controls.gateModel = &gate.gateModel();
        controls.startAsTheForms();
        for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
            record.slot(k) = GateParamLayout::defaultSlot(k, QLatin1Char('*'));
            codec.decode(k, GateParamCodec::Report::Quiet);
        }
    }

    bool load(const QString &path) { return ParameterFile::load(path, gate.engine(), codec, controls); }

    QByteArray save(const QString &path)
    {
        if (!ParameterFile::save(path, gate.engine(), codec, controls))
            FuzzSupport::broken(QStringLiteral("cannot save to ") + path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            FuzzSupport::broken(QStringLiteral("cannot read back ") + path);
        return file.readAll();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::inputFile(FuzzSupport::input(data, size), QStringLiteral("input.par"));
    const QString saved = FuzzSupport::inputFile({}, QStringLiteral("saved.par"));

    // A load that stops at a line it cannot use leaves the lines before it
    // in effect; the user may save those.
    Settings first;
    first.load(input);
    QByteArray once = first.save(saved);

    // The boxes' rules may clean what a file brought once (a form's "6"
    // becomes "06"); after that the tool's own file comes back as it went.
    // A field the first load could not read (it said so) is written back as
    // it came, and is no easier to read the second time.
    const bool firstReadWhole = first.window.errors.isEmpty();
    Settings second;
    if (!second.load(saved) && firstReadWhole)
        FuzzSupport::finding("parfile", QStringLiteral("the tool's own file does not load"),
                             second.window.errors.join(QLatin1Char(' ')));
    const QByteArray cleaned = second.save(saved);
    Settings third;
    if (!third.load(saved) && firstReadWhole)
        FuzzSupport::finding("parfile", QStringLiteral("the tool's own file does not load"),
                             third.window.errors.join(QLatin1Char(' ')));
    const QByteArray twice = third.save(saved);
    if (twice == cleaned)
        return 0;
    once = cleaned;
    // The first line that differs tells the field, and so the kind of fault.
    const QByteArrayList onceLines = once.split('\n');
    const QByteArrayList twiceLines = twice.split('\n');
    qsizetype line = 0;
    while (line < onceLines.size() && line < twiceLines.size() && onceLines.at(line) == twiceLines.at(line))
        ++line;
    FuzzSupport::finding("parfile", QStringLiteral("saved, loaded and saved again, line %1 of the file changes").arg(line + 1),
                         QStringLiteral("from \"%1\" to \"%2\"")
                             .arg(CommandGrammar::printable(onceLines.value(line)),
                                  CommandGrammar::printable(twiceLines.value(line))));
    return 0;
}
