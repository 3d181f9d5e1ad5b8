#pragma once

#include "ControlCommand.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The misbehaviour asked of the module: commands answered with "ERROR" or
// swallowed, a delay before every reply, a time of silence, and faults set
// off by a chosen command inside a chain.
class FaultPlan {
public:
    enum class Action { Answer, Error, Drop };

    // Commands whose line starts with `prefix` (letter case ignored) get
    // `action`, `count` times, or always when `count` is negative.
    void add(Action action, const QByteArray &prefix, int count = -1);
    // What to do with one received command line; uses up one count.
    Action actionFor(const QByteArray &commandLine);

    // `then` goes off right after the `nth` command line from now on that
    // starts with `prefix` (letter case ignored) has been answered.
    void addTrigger(const QByteArray &prefix, int nth, const ControlCommand &then);
    // Counts one received command line; returns what it sets off.
    QList<ControlCommand> triggersFor(const QByteArray &commandLine);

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
    struct Trigger {
        QByteArray prefix;
        int remaining;
        ControlCommand then;
    };
    QList<Rule> m_rules;
    QList<Trigger> m_triggers;
    int m_delayMs = 0;
    qint64 m_silentUntilMs = 0;
};
