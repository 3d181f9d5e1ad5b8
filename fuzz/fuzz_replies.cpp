// The reply parsers on fuzzed reply lines. Beside the sanitizers it holds
// them to what their callers rely on: the two cuts give back the whole line
// around their mark, the board voltage always reads as "dd.dd", and no
// number or name taken from a phone book row or the SMS centre holds a
// double quote, since those go back out in quotes (AT+CPBW).
#include "CommandGrammar.h"
#include "FuzzSupport.h"

#include "engine/ReplyParsers.h"

namespace {

void fail(const QString &what, const QByteArray &line)
{
    FuzzSupport::finding("replies", what, CommandGrammar::printable(line));
}

void checkCuts(const QByteArray &line)
{
    for (const char mark : {':', ',', '"', '-', ')'}) {
        const QByteArray rest = ReplyParsers::after(line, mark);
        const auto head = ReplyParsers::before(line, mark);
        if (line.contains(mark)) {
            if (!head || *head + mark + rest != line)
                fail(QStringLiteral("before() and after() do not give back the line around their mark"), line);
        } else if (head || rest != line) {
            fail(QStringLiteral("a cut at a missing mark is not nothing before and the whole line after"), line);
        }
    }
}

void checkLine(const QByteArray &line)
{
    checkCuts(line);
    ReplyParsers::signalLevel(line);
    ReplyParsers::phoneBookSize(line);
    ReplyParsers::toInteger(line);
    ReplyParsers::operatorName(line);
    if (ReplyParsers::smsCentre(line).contains('"'))
        fail(QStringLiteral("a quote in the SMS centre"), line);
    if (const auto voltage = ReplyParsers::boardVoltage(line)) {
        if (voltage->text.size() != 5 || voltage->text.at(2) != '.')
            fail(QStringLiteral("a board voltage that does not read as dd.dd"), line);
    }
    const ReplyParsers::PhoneBookRow row = ReplyParsers::phoneBookRow(line);
    if (row.number.contains('"') || row.name.contains('"'))
        fail(QStringLiteral("a quote in a phone book row's number or name"), line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

// The input is one or more reply lines, each ended by CR as the engine ends
// them; the engine has dropped every other control byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray line;
    for (const char c : FuzzSupport::input(data, size)) {
        if (c == '\r') {
            checkLine(line);
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 32) {
            line.append(c);
        }
    }
    checkLine(line);
    return 0;
}
