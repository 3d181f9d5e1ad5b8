// The parameter file reader (.par) on fuzzed files, into controls that
// behave like the window's. Beside the sanitizers it checks that what the
// tool writes it reads back: a file loaded and saved, loaded and saved once
// more, gives the same file the second time.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "WindowRules.h"

#include "gateparams/GateModel.h"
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
    GateParamRecord record;
    GateModel model;
    RuledControls controls;
    RecordingEngineWindow window;
    GateParamCodec codec{record, model, controls, window};

    Settings()
    {
        controls.rulesOn = true;
        controls.gateModel = &model;
        controls.startAsTheForms();
        for (int k = 1; k <= GateParamRecord::SlotCount; ++k) {
            record.slot(k) = GateParamLayout::defaultSlot(k, QLatin1Char('*'));
            codec.decode(k, GateParamCodec::Report::Quiet);
        }
    }

    bool load(const QString &path) { return ParameterFile::load(path, codec, record, model, controls, window); }

    QByteArray save(const QString &path)
    {
        if (!ParameterFile::save(path, codec, record, controls, window))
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
    const QByteArray once = first.save(saved);

    Settings second;
    if (!second.load(saved))
        FuzzSupport::finding("parfile", QStringLiteral("the tool's own file does not load"),
                             second.window.errors.join(QLatin1Char(' ')));
    const QByteArray twice = second.save(saved);
    if (twice == once)
        return 0;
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
