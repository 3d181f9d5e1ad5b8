#pragma once

#include <QByteArray>

// What the engine hands on once it has assembled it: each reply line, and
// the module's "> " prompt. The reply table behind it decides what a line
// means; the engine itself knows only the lines of its own status chain.
class ReplyHandler
{
public:
    virtual ~ReplyHandler() = default;

    // One line, logged already, that is not the echo of a command.
    virtual void lineReceived(const QByteArray &line) = 0;
    // The line so far is exactly "> ": the module asks for a message text.
    virtual void promptReceived() = 0;
};
