#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One fault or event asked for from outside, one per line, the same whether
// it comes from the command line ("--fault") or the control FIFO:
//   error <command-prefix> [count]   answer ERROR instead
//   drop <command-prefix> [count]    swallow the command, no answer
//   delay <ms>                       hold back every reply (0: none)
//   silence <seconds>                ignore everything received for a while
//   ring                             send an unsolicited RING
//   hangup [ms]                      remove the device, back after ms (1000)
//   clear                            forget all faults
struct ControlCommand {
    enum class Type { Error, Drop, Delay, Silence, Ring, Hangup, Clear };

    Type type = Type::Clear;
    QByteArray prefix;      // Error, Drop: command lines starting with it
    int count = -1;         // Error, Drop: how many times; -1 for always
    int milliseconds = 0;   // Delay, Silence, Hangup

    // Returns nothing for an empty line or a "#" comment (error left empty)
    // and for a line it cannot read (error says why).
    static std::optional<ControlCommand> parse(const QByteArray &line, QString *error);
    // The list above, for the help text.
    static QString usage();
};
