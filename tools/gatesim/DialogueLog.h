#pragma once

#include <QByteArray>
#include <QString>

// The dialogue on standard error, when asked for: what the tool sent ("<-"),
// what the module answered ("->") and what happened besides ("**"), with
// control characters shown as \r, \n or \xNN. What is sent goes out in
// pieces at the line rate; it is logged in one entry once the line pauses.
class DialogueLog {
public:
    explicit DialogueLog(bool enabled = false) : m_enabled(enabled) {}

    void received(const QByteArray &bytes);
    // What was sent is gathered and written as one entry at the next pause:
    // at flushSent() or before the next received bytes or note.
    void sent(const QByteArray &bytes);
    void flushSent();
    void note(const QString &text);

    static QByteArray escaped(const QByteArray &bytes);

private:
    void write(const char *direction, const QByteArray &text) const;

    bool m_enabled;
    QByteArray m_sent;
};
