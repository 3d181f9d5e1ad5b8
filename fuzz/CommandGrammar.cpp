#include "CommandGrammar.h"

#include <QRegularExpression>

namespace CommandGrammar {

namespace {

constexpr char kCtrlZ = 26;

// One pattern per command family; a command must match one of them whole.
// In the patterns, {monitor} is the label of one of the six event monitors
// the tool programs, {number} a phone number as the boxes and the SIM hold
// it ("@" is model 8's SIM wildcard), {field} an unquoted argument as the
// tool passes on what a file or the SIM brought (a phone book row the row
// check refused, a PARAM slot; the module may refuse them, but nothing in
// them ends the argument) and {quoted} a quoted text with no quote and no
// control character inside.
const struct
{
    const char *family;
    const char *pattern;
} kFamilies[] = {
    {"AT", R"(AT)"},
    {"ATE0", R"(ATE0)"},
    {"ATH", R"(ATH)"},
    {"AT+CSQ", R"(AT\+CSQ)"},
    {"AT+COPS?", R"(AT\+COPS\?)"},
    {"AT+CPBR=?", R"(AT\+CPBR=\?)"},
    {"AT+CPBR=", R"(AT\+CPBR=\d+(,\d+)?)"},
    {"AT+CPBW= (erase)", R"(AT\+CPBW=\d+)"},
    // The number bare or in quotes, by gate model.
    {"AT+CPBW=", R"(AT\+CPBW=\d+,("{field}"|{field}),,{quoted})"},
    {"AT+CSCA?", R"(AT\+CSCA\?)"},
    {"AT#ADC=1,2", R"(AT#ADC=1,2)"},
    {"AT#ENAEVMONI=1", R"(AT#ENAEVMONI=1)"},
    {"AT#EVMONI?", R"(AT#EVMONI\?)"},
    {"AT#EVMONI= (switch)", R"(AT#EVMONI={monitor},[01])"},
    {"AT#EVMONI= (parameter)", R"(AT#EVMONI={monitor},0,[123],\d*)"},
    // The stored command quotes the message text with \22, which the module
    // turns into '"' when it stores it: the text itself may hold neither a
    // quote nor a backslash, or the stored command would end its text early
    // and go on with whatever follows.
    {"AT#EVMONI= (SMS action)",
     R"(AT#EVMONI={monitor},0,0,"AT\+CMGF=1;#CMGS=[0-9+*#]*,\\22[^"\\\x00-\x1f\x7f]*\\22")"},
    {"AT+CGDCONT?", R"(AT\+CGDCONT\?)"},
    {"AT+CGDCONT=", R"(AT\+CGDCONT=1,"IPV4V6",{quoted})"},
    {"AT+CMGF?", R"(AT\+CMGF\?)"},
    {"AT+CMGD=", R"(AT\+CMGD=\d+)"},
    // The slot's number as its box left it (without the box's rule in the
    // engine target): nothing in it ends the argument.
    {"AT+CMGW=", R"(AT\+CMGW={field})"},
    {"AT+CMGL=ALL", R"(AT\+CMGL=ALL)"},
    {"AT+GMR", R"(AT\+GMR)"},
    {"AT&V", R"(AT&V)"},
    {"AT+CGSN", R"(AT\+CGSN)"},
    {"AT#PSEL?", R"(AT#PSEL\?)"},
    {"AT#PSEL=", R"(AT#PSEL=\d)"},
    {"AT#PSET=", R"(AT#PSET=[-0-9,]*)"},
    {"AT#PSAV", R"(AT#PSAV)"},
    {"AT^SMONP", R"(AT\^SMONP)"},
    {"AT^MONI=5", R"(AT\^MONI=5)"},
    {"AT#MONI", R"(AT#MONI)"},
};

QString expanded(const char *pattern)
{
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{monitor}"), QLatin1String(R"x("(ADCL1|REGISTERED|RING|GPIO3|GPIO4|GPIO5)")x"))
        .replace(QLatin1String("{number}"), QLatin1String(R"([0-9+*#@]*)"))
        .replace(QLatin1String("{field}"), QLatin1String(R"([^",;\x00-\x1f\x7f]*)"))
        .replace(QLatin1String("{quoted}"), QLatin1String(R"("[^"\x00-\x1f\x7f]*")"));
}

struct Family
{
    QString name;
    QRegularExpression pattern;
};

const QList<Family> &families()
{
    static const QList<Family> compiled = [] {
        QList<Family> list;
        for (const auto &entry : kFamilies) {
            list.append({QString::fromLatin1(entry.family),
                         QRegularExpression(QRegularExpression::anchoredPattern(expanded(entry.pattern)))});
            Q_ASSERT(list.last().pattern.isValid());
        }
        return list;
    }();
    return compiled;
}

// The characters the SMS boxes let through: what a message text may hold.
bool isSmsCharacter(char c)
{
    static const QByteArray allowed = QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                        "0123456789./-+,[]() !?><%");
    return allowed.contains(c);
}

bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

} // namespace

QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

std::optional<QString> commandFault(const QByteArray &command)
{
    for (const char c : command) {
        if (c == '\r' || c == '\n')
            return QStringLiteral("a line end inside the command starts a second one");
        if (isControl(c))
            return QStringLiteral("a control character inside the command");
    }
    bool inQuotes = false;
    for (const char c : command) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (c == ';' && !inQuotes)
            return QStringLiteral("a ';' outside quotes starts a second command");
    }
    if (inQuotes)
        return QStringLiteral("a double quote that is never closed");
    const QString text = QString::fromLatin1(command);
    for (const Family &family : families()) {
        if (family.pattern.match(text).hasMatch())
            return std::nullopt;
    }
    return QStringLiteral("the form of no command the tool sends");
}

std::optional<QString> messageTextFault(const QByteArray &text)
{
    for (const char c : text) {
        if (c == kCtrlZ)
            return QStringLiteral("a Ctrl-Z inside the message text ends it early");
        if (c == 27)
            return QStringLiteral("an ESC inside the message text");
        if (c == '\r' || c == '\n')
            return QStringLiteral("a line end inside the message text");
        if (!isSmsCharacter(c))
            return QStringLiteral("a character outside the SMS character set");
    }
    return std::nullopt;
}

std::optional<Violation> check(const QList<QByteArray> &pieces)
{
    // After an AT+CMGW= the module takes everything up to a Ctrl-Z as the
    // message text: the text must follow the write directly, one text each.
    // A write the module refuses is followed by no text at all.
    enum { NoWrite, WriteSent, SentSinceWrite } write = NoWrite;
    for (const QByteArray &piece : pieces) {
        if (piece.isEmpty())
            continue;
        // ESC in place of a text takes the module out of the text unsent.
        if (piece == QByteArray(1, 27) && write == WriteSent) {
            write = NoWrite;
            continue;
        }
        if (piece.endsWith(kCtrlZ)) {
            if (write == NoWrite)
                return Violation{piece, QStringLiteral("a message text that answers no AT+CMGW=")};
            if (write == SentSinceWrite)
                return Violation{piece, QStringLiteral("a command went out between AT+CMGW= and its message text, "
                                                       "which makes it part of the text")};
            write = NoWrite;
            if (const auto why = messageTextFault(piece.chopped(1)))
                return Violation{piece, *why};
            continue;
        }
        if (!piece.endsWith("\r\n"))
            return Violation{piece, QStringLiteral("neither a command ended by CR LF nor a message text ended by "
                                                   "Ctrl-Z")};
        const QByteArray command = piece.chopped(2);
        if (const auto why = commandFault(command))
            return Violation{piece, *why};
        if (command.startsWith("AT+CMGW="))
            write = WriteSent;
        else if (write == WriteSent)
            write = SentSinceWrite;
    }
    return std::nullopt;
}

} // namespace CommandGrammar
