#pragma once

#include <QString>
#include <stdexcept>

// Raised by the serial link when a port cannot be opened, written or read.
// It ends the handler that was talking to the port; the handler's caller
// shows the text to the user (see showPortError).
class PortError : public std::runtime_error
{
public:
    // Deferred: another open is already asking the user for a port (from a
    // modal dialog, timers keep running); the send that met it is dropped.
    enum class Kind { AccessDenied, NotFound, NoPortChosen, Deferred, Other };

    PortError(Kind kind, const QString &text)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text)
    {
    }

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }

    static PortError accessDenied() { return PortError(Kind::AccessDenied, QStringLiteral("File access denied")); }
    static PortError notFound() { return PortError(Kind::NotFound, QStringLiteral("File not found")); }
    static PortError noPortChosen()
    {
        return PortError(Kind::NoPortChosen, QStringLiteral("The ComNumber property of the TApdComPort has not been set"));
    }

    static PortError deferred()
    {
        return PortError(Kind::Deferred, QStringLiteral("The port is being chosen"));
    }

private:
    Kind m_kind;
    QString m_text;
};
