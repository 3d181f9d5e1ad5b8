/*
 * The link opens lazily: the first send opens it, counts the open and emits opened. Port number 0
 * asks chooser first. feed appends to the receive buffer and emits bytesAvailable at once, with
 * inNotification true only during that emit. readByte takes bytes one at a time from the front.
 */
#include "support/FakeLink.h"

#include "support/VirtualClock.h"

void FakeLink::setComNumber(int number)
{
    // Setting the same number does nothing, so open and close counters stay unchanged.
    if (number == m_number)
        return;
    const bool wasOpen = m_open;
    if (wasOpen)
        close();
    m_number = number;
    if (wasOpen)
        ensureOpen();
}

void FakeLink::ensureOpen()
{
    if (m_open)
        return;
    if (m_number == 0) {
        // With no chooser, or a chooser that answers 0 or less, noPortChosen is thrown and the
        // number stays 0.
        const int chosen = chooser ? chooser() : 0;
        if (chosen <= 0)
            throw PortError::noPortChosen();
        m_number = chosen;
    }
    // A chosen number is kept even when the open then fails with the preset error.
    if (m_openError)
        throw *m_openError;
    m_open = true;
    ++opens;
    emit opened();
}

void FakeLink::send(const QByteArray &bytes)
{
    ensureOpen();
    m_sent << Sent{m_clock ? m_clock->now() : 0, bytes};
}

char FakeLink::readByte()
{
    // This is a countdown. With 2, the first two reads return bytes and the third clears the
    // buffer and returns 0. The counter then drops to -1, which turns the countdown off.
    if (discardAfterReads == 0)
        discard();
    if (discardAfterReads >= 0)
        --discardAfterReads;
    // An empty buffer yields byte 0, the same value as a received NUL.
    if (m_rx.isEmpty())
        return 0;
    const char byte = m_rx.at(0);
    m_rx.remove(0, 1);
    return byte;
}

void FakeLink::feed(const QByteArray &bytes)
{
    m_rx += bytes;
    inNotification = true;
    emit bytesAvailable(int(bytes.size()));
    inNotification = false;
}

QList<QByteArray> FakeLink::sentCommands() const
{
    QList<QByteArray> commands;
    for (const Sent &s : m_sent)
        commands << s.bytes;
    return commands;
}

QByteArray FakeLink::allSent() const
{
    QByteArray all;
    for (const Sent &s : m_sent)
        all += s.bytes;
    return all;
}
