#pragma once

#include <QByteArray>
#include <QList>

// The line from the tool to the module. What the tool writes is in the
// pseudo-terminal at once, but on a real line each byte takes ten bits at
// the line rate: a byte counts as arrived only once it could have come,
// counted from when the line was last idle, so the bytes of writes made back
// to back queue behind each other. The module reads a byte once it has
// arrived, and so answers a command only after its last byte's time.
//
// Unpaced, bytes arrive as soon as they are seen.
// Times are in microseconds of a steady clock.
class IncomingLine {
public:
    void setPaced(bool paced) { m_paced = paced; }
    bool isPaced() const { return m_paced; }
    // Applies to bytes received from now on.
    void setBaudRate(int baudRate);
    int baudRate() const { return m_baudRate; }

    // Bytes the tool wrote, seen on the device at `nowUs`.
    void receive(const QByteArray &bytes, qint64 nowUs);
    // How many of the bytes not yet read have arrived by `nowUs`: the
    // module may read that many from the front of `bytes()`.
    qsizetype arrivedCount(qint64 nowUs) const;
    const QByteArray &bytes() const { return m_bytes; }
    // When the first byte not yet read arrived or arrives; -1 when none.
    qint64 frontArrivalUs() const;
    // When the next byte arrives that has not arrived by `nowUs`; -1 when
    // every byte has.
    qint64 nextArrivalUs(qint64 nowUs) const;
    // The module has read `count` bytes from the front. Returns when the
    // last of them arrived.
    qint64 take(qsizetype count);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    qsizetype size() const { return m_bytes.size(); }
    void clear();

private:
    QByteArray m_bytes;            // received, not yet read by the module
    QList<qint64> m_arrivalUs;     // when each of them arrives
    qint64 m_lineFreeUs = 0;       // when the last byte received has arrived
    bool m_paced = true;
    int m_baudRate = 19200;
};
