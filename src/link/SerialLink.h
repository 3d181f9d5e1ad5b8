#pragma once

#include <QByteArray>
#include <QObject>

// The program's one channel to the gate: moves bytes, knows nothing of AT
// commands. Every operation runs on the window's thread. Operations that
// touch the port open it first when it is closed, and throw PortError when
// that fails.
class SerialLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultBaudRate = 19200;
    static constexpr int FastBaudRate = 115200;

    using QObject::QObject;
    ~SerialLink() override = default;

    // 0 means no port chosen; the next open then asks the user for one.
    virtual int comNumber() const = 0;
    // The same number again does nothing; a new number on an open link
    // closes the port and opens it again at once.
    virtual void setComNumber(int number) = 0;

    virtual int baudRate() const = 0;
    // Applies at once on an open port, without closing it.
    virtual void setBaudRate(int baud) = 0;
    virtual void setDtr(bool on) = 0;

    virtual bool isOpen() const = 0;
    // Queues all bytes and returns without waiting for them to leave.
    virtual void send(const QByteArray &bytes) = 0;
    // Only inside a bytesAvailable handler, once per announced byte. Past the
    // received bytes (after a discard), or on a closed port, it reads NUL;
    // reading never opens the port.
    virtual char readByte() = 0;
    // Drops whatever has been received and not read yet.
    virtual void discard() = 0;
    virtual void close() = 0;

signals:
    // Delivered on the window's thread; count >= 1 bytes can be read now.
    void bytesAvailable(int count);
    // The open port failed underneath (adapter unplugged, device gone); the
    // link has closed it and opens it again on the next send.
    void deviceLost(const QString &reason);
    // The port was opened.
    void opened();
    // Bytes already handed over could not be written to the open port.
    void writeFailed(const QString &reason);
};
