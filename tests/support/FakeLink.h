#pragma once

#include "link/PortError.h"
#include "link/SerialLink.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

class VirtualClock;

// A serial link in memory: what the program sends is recorded with the
// virtual time it was sent at; bytes "from the module" are fed in and
// announced like the real link does.
class FakeLink : public SerialLink
{
    Q_OBJECT
public:
    struct Sent
    {
        qint64 at;
        QByteArray bytes;
    };

    explicit FakeLink(VirtualClock *clock = nullptr) : m_clock(clock) {}

    int comNumber() const override { return m_number; }
    void setComNumber(int number) override;
    int baudRate() const override { return m_baud; }
    void setBaudRate(int baud) override { m_baud = baud; ++baudChanges; }
    void setDtr(bool on) override { m_dtr = on; }
    bool isOpen() const override { return m_open; }
    void send(const QByteArray &bytes) override;
    char readByte() override;
    void discard() override
    {
        m_rx.clear();
        ++discards;
    }
    void close() override { m_open = false; ++closes; }

    // Bytes from the module, announced at once in one notification.
    void feed(const QByteArray &bytes);
    // The next opens fail with this error.
    void failOpens(std::optional<PortError> error) { m_openError = std::move(error); }
    // Discards what is left after this many reads, as a handler step may.
    int discardAfterReads = -1;
    // Asked for a number when the link must open without one (0: cancel).
    std::function<int()> chooser;

    const QList<Sent> &sent() const { return m_sent; }
    QList<QByteArray> sentCommands() const;
    QByteArray allSent() const;
    void clearSent() { m_sent.clear(); }
    int opens = 0;
    int closes = 0;
    int discards = 0;
    int baudChanges = 0;

private:
    void ensureOpen();

    VirtualClock *m_clock;
    int m_number = 0;
    int m_baud = DefaultBaudRate;
    bool m_dtr = false;
    bool m_open = false;
    std::optional<PortError> m_openError;
    QList<Sent> m_sent;
    QByteArray m_rx;
};
