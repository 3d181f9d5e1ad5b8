// The SMS file reader (.sms) on fuzzed files, into SMS boxes with the
// window's rules, as the SMS page's "Load" does. Beside the sanitizers it
// checks that whatever the file holds, the slots hold what an SMS save may
// send (numbers of "0-9+", texts in the SMS character set), and that the
// slots saved to a file and loaded again stay as they are.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "WindowRules.h"

#include "app/CodePage.h"
#include "sms/SmsFile.h"

namespace {

void fail(const QString &kind, const QString &details)
{
    FuzzSupport::finding("smsfile", kind, details);
}

// As SmsPageBinding::loadFromFile: an empty file leaves the slots alone.
void load(const QString &path, RuledSmsView &view)
{
    QString error;
    const auto lines = SmsFile::read(path, CodePage(), &error);
    if (!lines)
        FuzzSupport::broken(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + error);
    if (lines->size() > SmsFile::LineCount)
        fail(QStringLiteral("more than twelve lines read"), QString::number(lines->size()));
    if (lines->isEmpty())
        return;
    for (int k = 1; k <= SmsView::SlotCount; ++k) {
        view.setSlotNumber(k, lines->value(2 * k - 2));
        view.setSlotText(k, lines->value(2 * k - 1));
    }
}

QStringList slotLines(const RuledSmsView &view)
{
    QStringList lines;
    for (int k = 1; k <= SmsView::SlotCount; ++k)
        lines << view.slotNumber(k) << view.slotText(k);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::inputFile(FuzzSupport::input(data, size), QStringLiteral("input.sms"));
    const QString saved = FuzzSupport::inputFile({}, QStringLiteral("saved.sms"));

    RuledSmsView first;
    first.rulesOn = true;
    load(input, first);
    for (int k = 1; k <= SmsView::SlotCount; ++k) {
        const QByteArray number = first.slotNumber(k).toLatin1();
        if (const auto why = CommandGrammar::commandFault("AT+CMGW=" + number))
            fail(QStringLiteral("a slot's number would go out as a broken AT+CMGW=: ") + *why,
                 QStringLiteral("slot %1: \"%2\"").arg(k).arg(CommandGrammar::printable(number)));
        const QByteArray text = first.slotText(k).toLatin1();
        if (const auto why = CommandGrammar::messageTextFault(text))
            fail(QStringLiteral("a slot's text could not go out: ") + *why,
                 QStringLiteral("slot %1: \"%2\"").arg(k).arg(CommandGrammar::printable(text)));
    }

    QString error;
    if (!SmsFile::write(saved, slotLines(first), CodePage(), &error))
        FuzzSupport::broken(QStringLiteral("cannot write ") + saved + QStringLiteral(": ") + error);
    RuledSmsView second;
    second.rulesOn = true;
    load(saved, second);
    if (slotLines(second) != slotLines(first))
        fail(QStringLiteral("saved and loaded again, the slots change"),
             QStringLiteral("from \"%1\" to \"%2\"")
                 .arg(slotLines(first).join(QLatin1Char('|')), slotLines(second).join(QLatin1Char('|'))));
    return 0;
}
