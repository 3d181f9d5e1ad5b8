#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What the tool may send to the gate's module. Every command the tool sends
// has one of a fixed set of forms (a table of patterns, one per command
// family), and a message text goes out only at the prompt of an
// "AT+CMGW=", right after it. A command that carries a second one (after a ';' or a line
// end), a quote that opens and never closes, or a message text with a
// Ctrl-Z or ESC of its own would have the module do something the tool
// never meant, whatever text smuggled it in: a reply, a file or a box.
//
// The engine hands each command (ended by CR LF) and each message text
// (ended by Ctrl-Z) to the link in one piece, so the check works on those
// pieces as the link recorded them.
namespace CommandGrammar {

struct Violation
{
    QByteArray piece; // the command or message text at fault, with its end
    QString why;
};

// The first piece that breaks the grammar, in the order they were sent.
std::optional<Violation> check(const QList<QByteArray> &pieces);

// One command without its CR LF: why it is not one of the tool's commands,
// or nothing when it is.
std::optional<QString> commandFault(const QByteArray &command);

// One message text without its Ctrl-Z: why the module must not get it, or
// nothing when it is fine.
std::optional<QString> messageTextFault(const QByteArray &text);

// The bytes readable in a report: printable ASCII as it is, the rest as \xHH.
QString printable(const QByteArray &bytes);

} // namespace CommandGrammar
