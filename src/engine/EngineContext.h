#pragma once

#include <QByteArray>

class EngineWindow;
struct EngineState;
struct GateModel;
struct LanguageTexts;
struct StartOptions;

// What an operation reaches of the engine: the shared state, the window,
// the clock and the serial line. Operations start themselves from a button
// handler and are driven on by the engine's "OK" processing.
class EngineContext
{
public:
    virtual ~EngineContext() = default;

    virtual EngineState &state() = 0;
    virtual EngineWindow &window() = 0;
    virtual GateModel &gateModel() = 0;
    virtual const StartOptions &options() const = 0;
    virtual const LanguageTexts &texts() const = 0;
    // Text to and from the module's bytes, in the code page of the settings.
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;

    // Blocks for the protocol's fixed pauses; the link keeps receiving.
    virtual void wait(int milliseconds) = 0;
    // Asks the user for a port when none is set.
    virtual void send(const QByteArray &bytes) = 0;
    // Silent when no port number is set.
    virtual void sendIfPortSet(const QByteArray &bytes) = 0;
    virtual bool portSet() const = 0;
    // Drops what has been received and not read yet.
    virtual void discardReceived() = 0;
    virtual void setBaudRate(int baud) = 0;
    // Closes the port for good: nothing more is read or sent.
    virtual void releasePort() = 0;
};
