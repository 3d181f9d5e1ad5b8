#pragma once

#include <QByteArray>

#include <deque>

// The line from the module to the tool, with the tool's UART at its end.
// Bytes go out one after the other at the line's byte rate (ten bits a byte:
// 1920 bytes a second at 19200 Bd), and the UART hands them over the way a
// 16550 receiver does: whenever eight have gathered in its FIFO, and the
// rest once the line has been quiet for four character times. So a reply
// reaches the tool in pieces, and a line can be split across two reads.
//
// Unpaced, bytes are handed over whole as soon as they are ready.
// Times are in microseconds of a steady clock.
class SerialLine {
public:
    static constexpr int fifoTrigger = 8;
    static constexpr int quietCharacters = 4;

    void setPaced(bool paced) { m_paced = paced; }
    bool isPaced() const { return m_paced; }
    // Applies to bytes queued from now on.
    void setBaudRate(int baudRate);
    int baudRate() const { return m_baudRate; }

    // Bytes the module sends from `readyUs` on, after those queued before.
    void send(const QByteArray &bytes, qint64 readyUs);
    // The bytes the UART has handed over by `nowUs`, taken off the line.
    QByteArray takeDelivered(qint64 nowUs);
    // When the UART hands over bytes next; -1 when the line is empty.
    qint64 nextDeliveryUs() const;
    // When the last byte queued has reached the tool's UART; -1 when the
    // line is empty.
    qint64 lastArrivalUs() const;
    // When the UART has handed over all bytes queued, the last ones after
    // the line has been quiet; -1 when the line is empty.
    qint64 drainedUs() const;

    bool isEmpty() const { return m_segments.empty(); }
    qsizetype size() const { return m_size; }
    void clear();

private:
    // Bytes that went out back to back from `startUs`, each taking `byteUs`.
    struct Segment {
        qint64 startUs;
        double byteUs;
        QByteArray bytes;
        qsizetype taken = 0;   // bytes at the front already handed over

        qsizetype left() const { return bytes.size() - taken; }
        // When byte `index` (counted from the first not yet taken) arrives.
        qint64 arrivalUs(qsizetype index) const;
    };

    // How many bytes the next hand-over brings and when it happens.
    struct Delivery {
        qint64 atUs = -1;
        qsizetype count = 0;
    };
    Delivery nextDelivery() const;
    double byteUs() const;

    std::deque<Segment> m_segments;
    qsizetype m_size = 0;
    bool m_paced = true;
    int m_baudRate = 19200;
};
