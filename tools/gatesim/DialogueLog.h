#pragma once

#include <QByteArray>
#include <QString>

// The dialogue on standard error, when asked for: what the tool sent ("<-"),
// what the module answered ("->") and what happened besides ("**"), with
// control characters shown as \r, \n or \xNN.
class DialogueLog {
public:
    explicit DialogueLog(bool enabled = false) : m_enabled(enabled) {}

    void received(const QByteArray &bytes) const;
    void sent(const QByteArray &bytes) const;
    void note(const QString &text) const;

    static QByteArray escaped(const QByteArray &bytes);

private:
    void write(const char *direction, const QByteArray &text) const;

    bool m_enabled;
};
