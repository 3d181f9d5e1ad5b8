// The text filters and field rules that clean the boxes, on fuzzed texts.
// A box runs its rule on every change, its own correction included, and
// takes for granted that the corrected text changes nothing further
// (window/FieldRules.cpp). So beside the sanitizers it checks, for every
// rule, that it changes nothing in a text it has already cleaned, and that
// its result keeps to what the rule promises: its characters, its length,
// a leading part of the text (or the fixed form of a code or password).
//
// The input: byte 0 the longest number (as MaxLengthNumber, -2 to 29),
// byte 1 bit 0 the SIM wildcard ("@" or "*") and bit 1 whether the rest is
// read as UTF-16 (any character) or as Latin-1 (as files are).
#include "CommandGrammar.h"
#include "FuzzSupport.h"

#include "events/EventFieldRules.h"
#include "gateparams/ParameterRules.h"
#include "phonebook/TextFilters.h"

#include <functional>

namespace {

QString shown(const QString &text)
{
    return CommandGrammar::printable(text.toUtf8());
}

void fail(const char *rule, const QString &text, const QString &what)
{
    FuzzSupport::finding("textfilters", QLatin1String(rule) + QStringLiteral(": ") + what,
                         QStringLiteral("%1(\"%2\")").arg(QLatin1String(rule), shown(text)));
}

bool allIn(const QString &text, const QString &allowed)
{
    for (const QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

struct Rule
{
    const char *name;
    std::function<QString(const QString &)> apply;
    QString allowed;      // every character of a result is one of these
    int longest;          // no result is longer (-1: no bound)
    bool leadingPart;     // a result is a leading part of the trimmed text (with "*" for the wildcard)
    bool blanksTrimmed;   // that trimmed text, or the text as it is
};

void check(const Rule &rule, const QString &text, QChar wildcard)
{
    const QString result = rule.apply(text);
    // A box runs its rule again on the text it put back, until the text
    // stays: one more round may change it (a number cut to one character
    // becomes "+"), a second must not.
    const QString again = rule.apply(result);
    if (rule.apply(again) != again)
        fail(rule.name, text, QStringLiteral("its result does not settle: run again and again, it changes"));
    if (!allIn(result, rule.allowed))
        fail(rule.name, text, QStringLiteral("its result holds a character it does not allow"));
    if (rule.longest >= 0 && result.size() > rule.longest)
        fail(rule.name, text, QStringLiteral("its result is too long"));
    if (rule.leadingPart) {
        QString source = rule.blanksTrimmed ? TextFilters::trimmed(text) : text;
        if (wildcard != QLatin1Char('*'))
            source.replace(wildcard, QLatin1Char('*'));
        if (!source.startsWith(result))
            fail(rule.name, text, QStringLiteral("its result is not where the text begins"));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::input(data, size);
    if (bytes.size() < 2)
        return 0;
    const int maxLength = int(static_cast<unsigned char>(bytes.at(0)) % 32) - 2;
    const auto flags = static_cast<unsigned char>(bytes.at(1));
    const QChar wildcard = flags & 0x01 ? QLatin1Char('@') : QLatin1Char('*');
    const QByteArray rest = bytes.mid(2);
    const QString text = flags & 0x02
                             ? QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2)
                             : QString::fromLatin1(rest);

    const QString digits = QStringLiteral("0123456789");
    const QString number = digits + QStringLiteral("+*#");
    const int numberLength = qMax(0, maxLength);
    const Rule rules[] = {
        {"trimmed", TextFilters::trimmed, QString(), -1, false, false},
        {"filterNumber", [&](const QString &t) { return TextFilters::filterNumber(t, maxLength, wildcard); }, number,
         numberLength, true, true},
        {"filterIntlNumber", [&](const QString &t) { return TextFilters::filterIntlNumber(t, maxLength); },
         digits + QLatin1Char('+'), qMax(1, numberLength), false, true},
        {"filterCode", TextFilters::filterCode, digits + QLatin1Char('*'), 4, false, true},
        {"filterSmsText", TextFilters::filterSmsText,
         QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ./-+,[]() !?><%0123456789"),
         TextFilters::MaxSmsTextLength, true, false},
        {"password", ParameterRules::password, digits, 4, false, true},
        {"twoDigitPadding", ParameterRules::twoDigitPadding, digits, 2, false, false},
        {"twoDigits", EventFieldRules::twoDigits, digits, 2, false, true},
        {"rings", EventFieldRules::rings, digits, 2, false, true},
    };
    for (const Rule &rule : rules) {
        // trimmed() keeps any character; what it promises is checked below.
        Rule checked = rule;
        if (checked.allowed.isEmpty())
            checked.allowed = text;
        check(checked, text, wildcard);
    }

    const QString trimmed = TextFilters::trimmed(text);
    if (!trimmed.isEmpty() && (trimmed.front().unicode() <= 32 || trimmed.back().unicode() <= 32))
        fail("trimmed", text, QStringLiteral("leaves a blank or control character at an end"));
    if (!text.contains(trimmed))
        fail("trimmed", text, QStringLiteral("its result is not part of the text"));
    const QString code = TextFilters::filterCode(text);
    const qsizetype padding = code.indexOf(QLatin1Char('*'));
    if (code.size() != 4 || (padding >= 0 && code.mid(padding) != QString(4 - padding, QLatin1Char('*'))))
        fail("filterCode", text, QStringLiteral("not four digits padded with '*'"));
    if (ParameterRules::twoDigitPadding(text).size() != 2)
        fail("twoDigitPadding", text, QStringLiteral("is not two digits"));
    if (ParameterRules::password(text).size() != 4)
        fail("password", text, QStringLiteral("is not four digits"));
    if (EventFieldRules::rings(text).toInt() > 50)
        fail("rings", text, QStringLiteral("allows more than 50 rings"));
    return 0;
}
