#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// One command line as the module reads it: "AT" followed by one basic command
// ("E0", "H", "&V") or one extended command ("+CPBR=1,5", "#EVMONI?").
struct AtCommand {
    enum class Kind { Action, Read, Test, Set };

    // Upper case, with its prefix character for extended commands: "E", "&V",
    // "+CPBR", "#EVMONI", "^MONI". Empty for the bare "AT".
    QByteArray name;
    Kind kind = Kind::Action;
    // Basic commands: what follows the command letter ("0" for "E0").
    // Extended commands of kind Set: everything after "=", case kept.
    QByteArray argument;

    // Parses a line without its line end. Returns nothing when the line does
    // not start with "AT" (in any letter case) or the command is malformed.
    static std::optional<AtCommand> parse(const QByteArray &line);
};

// One comma-separated field of an argument list. A quoted field holds the
// text between its quotes; an unquoted one its text trimmed of blanks.
struct AtField {
    QByteArray text;
    bool quoted = false;

    bool isEmpty() const { return text.isEmpty() && !quoted; }
    std::optional<int> toInt() const;
};

// Splits "1,\"a,b\",,145" into its fields. A quote closes a quoted field only
// where a comma or the end of the list follows it, so a stray quote inside a
// text (the module does not forbid one) stays part of the text.
QList<AtField> splitArguments(const QByteArray &arguments);
