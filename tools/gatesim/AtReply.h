#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// What the module answers to one command: information lines, then a final
// result. A reply may instead ask for a text (the "> " prompt of a message
// write); the text typed after it, up to Ctrl-Z, goes to `takeText`, whose
// reply is sent then.
struct AtReply {
    enum class Result { Ok, Error, Prompt };
    // Extended error reports carry a numbering of their own per area.
    enum class ErrorKind { Plain, Equipment, Message };

    QList<QByteArray> lines;
    Result result = Result::Ok;
    ErrorKind errorKind = ErrorKind::Plain;
    int errorCode = 0;
    std::function<AtReply(const QByteArray &text)> takeText;

    static AtReply ok(QList<QByteArray> lines = {});
    static AtReply error();
    // "+CME ERROR: <code>" when extended error reports are on, else "ERROR".
    static AtReply equipmentError(int code);
    // "+CMS ERROR: <code>" when extended error reports are on, else "ERROR".
    static AtReply messageError(int code);
    static AtReply prompt(std::function<AtReply(const QByteArray &text)> takeText);
};

// How replies are framed, as the module's settings choose it.
struct ReplyFormat {
    bool verbose = true;       // ATV1: words in CR LF frames; ATV0: digit codes
    int extendedErrors = 0;    // AT+CMEE: 0 plain "ERROR", 1 or 2 numbered
};

// The bytes that go on the line for a reply. A prompt is CR LF "> " with no
// line end after it.
QByteArray formatReply(const AtReply &reply, const ReplyFormat &format);

// An unsolicited line, such as "RING", framed like an information line.
QByteArray formatUnsolicited(const QByteArray &line, const ReplyFormat &format);
