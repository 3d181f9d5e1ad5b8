/*
 * Writes the dialogue to standard error. Received bytes and notes are written at once, while sent
 * bytes collect in m_sent and go out as one entry at flushSent. received and note flush first, so
 * the entries stay in time order.
 */
#include "DialogueLog.h"

#include <QTime>

#include <cstdio>

void DialogueLog::received(const QByteArray &bytes)
{
    flushSent();
    write("<-", escaped(bytes));
}

void DialogueLog::sent(const QByteArray &bytes)
{
    if (m_enabled)
        m_sent += bytes;
}

void DialogueLog::flushSent()
{
    write("->", escaped(m_sent));
    m_sent.clear();
}

void DialogueLog::note(const QString &text)
{
    flushSent();
    write("**", text.toLocal8Bit());
}

QByteArray DialogueLog::escaped(const QByteArray &bytes)
{
    QByteArray text;
    for (char c : bytes) {
        // Byte 5 gives "5" in hex, padded to \x05; CR, LF and backslash get their own short forms
        // so that they cannot be misread.
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\\')
            text += "\\\\";
        else if (uchar(c) < 32 || uchar(c) == 127)
            text += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        else
            text += c;
    }
    return text;
}

void DialogueLog::write(const char *direction, const QByteArray &text) const
{
    // Nothing is written for empty text, so a flushSent with nothing gathered leaves no entry.
    if (!m_enabled || text.isEmpty())
        return;
    const QByteArray time = QTime::currentTime().toString("hh:mm:ss.zzz").toLatin1();
    std::fprintf(stderr, "%s %s %s\n", time.constData(), direction, text.constData());
    std::fflush(stderr);
}
