#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// One fault or event asked for from outside, one per line, the same whether
// it comes from the command line ("--fault") or the control FIFO:
//   error <command-prefix> [count]   answer ERROR instead
//   drop <command-prefix> [count]    swallow the command, no answer
//   delay <ms>                       hold back every reply (0: none)
//   silence <seconds>                ignore everything received for a while
//   ring                             send an unsolicited RING
//   line <text>                      send any line; escapes \r \n \0 \t \\ \xHH
//   restart [ms]                     restart the module: deaf for ms (2000),
//                                    then its start-up lines, echo on
//   hangup [ms]                      remove the device, back after ms (1000)
//   on <command-prefix> [n] <command>  the command right after the n-th such
//                                    command line has been answered
//   clear                            forget all faults
struct ControlCommand {
    enum class Type { Error, Drop, Delay, Silence, Ring, Line, Restart, Hangup, On, Clear };

    Type type = Type::Clear;
    QByteArray text;        // the command as it was given, for the log
    QByteArray prefix;      // Error, Drop, On: command lines starting with it
    int count = -1;         // Error, Drop: how many times (-1: always); On: the n-th
    int milliseconds = 0;   // Delay, Silence, Restart, Hangup
    QByteArray bytes;       // Line: the text, escapes decoded
    bool framed = true;     // Line: framed as a reply line (no CR or LF given)
    std::shared_ptr<const ControlCommand> then;   // On

    // Returns nothing for an empty line or a "#" comment (error left empty)
    // and for a line it cannot read (error says why).
    static std::optional<ControlCommand> parse(const QByteArray &line, QString *error);
    // The list above, for the help text.
    static QString usage();
};
