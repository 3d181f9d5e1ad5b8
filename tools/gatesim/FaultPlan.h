#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The misbehaviour asked of the module: commands answered with "ERROR" or
// swallowed, a delay before every reply, and a time of silence.
class FaultPlan {
public:
    enum class Action { Answer, Error, Drop };

    // Commands whose line starts with `prefix` (letter case ignored) get
    // `action`, `count` times, or always when `count` is negative.
    void add(Action action, const QByteArray &prefix, int count = -1);
    // What to do with one received command line; uses up one count.
    Action actionFor(const QByteArray &commandLine);

    void setDelay(int milliseconds) { m_delayMs = milliseconds; }
    int delayMs() const { return m_delayMs; }

    void silenceUntil(qint64 whenMs) { m_silentUntilMs = whenMs; }
    bool isSilent(qint64 nowMs) const { return nowMs < m_silentUntilMs; }

    // Back to a well-behaved module.
    void clear();

    QString describe() const;

private:
    struct Rule {
        Action action;
        QByteArray prefix;
        int remaining;
    };
    QList<Rule> m_rules;
    int m_delayMs = 0;
    qint64 m_silentUntilMs = 0;
};
