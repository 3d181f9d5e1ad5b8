/*
 * Appends a timestamped line for each chunk of link traffic to a file. open must succeed first,
 * since write drops everything while the file is closed.
 */
#include "link/WireTrace.h"

#include <QDateTime>

WireTrace::WireTrace(const QString &path) : m_file(path)
{
}

bool WireTrace::open(QString *error)
{
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    if (error)
        *error = m_file.errorString();
    return false;
}

QByteArray WireTrace::escaped(const QByteArray &bytes)
{
    QByteArray text;
    // Reserves one byte per input byte; escapes only make the text longer.
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '\r':
            text += "\\r";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\\':
            text += "\\\\";
            break;
        default:
            // Bytes below 0x20, and from 0x7f up, become \x with two lowercase hex digits, padded
            // with a zero, e.g. 0x07 gives "\x07".
            if (u < 0x20 || u >= 0x7f)
                text += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                text += c;
        }
    }
    return text;
}

void WireTrace::write(const char *direction, const QByteArray &bytes)
{
    // An empty chunk writes no line.
    if (!m_file.isOpen() || bytes.isEmpty())
        return;
    const QByteArray time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1();
    m_file.write(time + ' ' + direction + ' ' + escaped(bytes) + '\n');
    m_file.flush();
}
