#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Every byte that crosses the serial link, appended to a file for a support
// case: one line per chunk, the time to the millisecond (UTC), the
// direction ("->" to the gate, "<-" from it) and the bytes, with control
// characters and bytes above 127 escaped (\r, \n, \t, \\, \xHH). Each line
// is flushed as it is written, so a crash loses nothing before it.
class WireTrace
{
public:
    explicit WireTrace(const QString &path);

    // Opens the file for appending; false with the reason in `error`.
    bool open(QString *error);
    QString path() const { return m_file.fileName(); }

    void sent(const QByteArray &bytes) { write("->", bytes); }
    void received(const QByteArray &bytes) { write("<-", bytes); }

    // "AT\r\n" -> "AT\\r\\n".
    static QByteArray escaped(const QByteArray &bytes);

private:
    void write(const char *direction, const QByteArray &bytes);

    QFile m_file;
};
