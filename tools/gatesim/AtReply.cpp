/*
 * Builds replies through named constructors and turns them into the bytes sent on the line. Each
 * information line is framed like an unsolicited line, and then the final result follows, as words
 * or as a numeric code. The error constructors start from error(), so they keep the Error result
 * and add only the kind and the code.
 */
#include "AtReply.h"

AtReply AtReply::ok(QList<QByteArray> lines)
{
    AtReply reply;
    reply.lines = std::move(lines);
    return reply;
}

AtReply AtReply::error()
{
    AtReply reply;
    reply.result = Result::Error;
    return reply;
}

AtReply AtReply::equipmentError(int code)
{
    AtReply reply = error();
    reply.errorKind = ErrorKind::Equipment;
    reply.errorCode = code;
    return reply;
}

AtReply AtReply::messageError(int code)
{
    AtReply reply = error();
    reply.errorKind = ErrorKind::Message;
    reply.errorCode = code;
    return reply;
}

AtReply AtReply::prompt(std::function<AtReply(const QByteArray &)> takeText)
{
    AtReply reply;
    reply.result = Result::Prompt;
    reply.takeText = std::move(takeText);
    return reply;
}

QByteArray formatUnsolicited(const QByteArray &line, const ReplyFormat &format)
{
    // Verbose framing is CR LF line CR LF. Numeric framing (ATV0) ends the line with CR LF only,
    // so "RING" becomes "RING\r\n".
    return format.verbose ? "\r\n" + line + "\r\n" : line + "\r\n";
}

QByteArray formatReply(const AtReply &reply, const ReplyFormat &format)
{
    QByteArray bytes;
    for (const QByteArray &line : reply.lines)
        bytes += formatUnsolicited(line, format);

    switch (reply.result) {
    case AtReply::Result::Ok:
        // Numeric results are 0 for OK and 4 for ERROR, each ended by a single CR.
        bytes += format.verbose ? QByteArray("\r\nOK\r\n") : QByteArray("0\r");
        break;
    case AtReply::Result::Prompt:
        bytes += "\r\n> ";
        break;
    case AtReply::Result::Error:
        // A numbered form appears only when AT+CMEE is 1 or 2 and the reply is not Plain. With
        // AT+CMEE=1 in verbose mode, equipmentError(4) gives "\r\n+CME ERROR: 4\r\n". A reply from
        // error() stays "ERROR" in every setting.
        if (format.extendedErrors > 0 && reply.errorKind != AtReply::ErrorKind::Plain) {
            const QByteArray prefix =
                reply.errorKind == AtReply::ErrorKind::Message ? "+CMS ERROR: " : "+CME ERROR: ";
            bytes += formatUnsolicited(prefix + QByteArray::number(reply.errorCode), format);
        } else {
            bytes += format.verbose ? QByteArray("\r\nERROR\r\n") : QByteArray("4\r");
        }
        break;
    }
    return bytes;
}
