/*
 * Keeps two lists that are checked against each received command line, with prefixes and lines
 * both trimmed and upper-cased before comparing. Rules decide whether a line is answered, gets
 * ERROR or is dropped. Triggers count matching lines and hand back their stored command on the
 * n-th. The delay and the silence deadline sit beside them for the caller to read.
 */
#include "FaultPlan.h"

#include <QStringList>

#include <algorithm>

void FaultPlan::add(Action action, const QByteArray &prefix, int count)
{
    // A negative count is stored as -1, which never runs out; a count of 0 never runs out either,
    // since actionFor only counts down from above zero.
    m_rules.append({action, prefix.trimmed().toUpper(), count < 0 ? -1 : count});
}

FaultPlan::Action FaultPlan::actionFor(const QByteArray &commandLine)
{
    const QByteArray line = commandLine.trimmed().toUpper();
    // The first matching rule wins, and later rules are not counted. With count 2, the first match
    // leaves 1, and the second reaches 0 and removes the rule.
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        Rule &rule = m_rules[i];
        if (!line.startsWith(rule.prefix))
            continue;
        const Action action = rule.action;
        if (rule.remaining > 0 && --rule.remaining == 0)
            m_rules.removeAt(i);
        return action;
    }
    return Action::Answer;
}

void FaultPlan::addTrigger(const QByteArray &prefix, int nth, const ControlCommand &then)
{
    // An nth below 1 is raised to 1, so the trigger fires on the next matching line.
    m_triggers.append({prefix.trimmed().toUpper(), std::max(nth, 1), then});
}

QList<ControlCommand> FaultPlan::triggersFor(const QByteArray &commandLine)
{
    const QByteArray line = commandLine.trimmed().toUpper();
    QList<ControlCommand> fired;
    // Unlike rules, every matching trigger counts down, so several can fire on one line; i
    // advances only when nothing was removed.
    for (qsizetype i = 0; i < m_triggers.size();) {
        Trigger &trigger = m_triggers[i];
        if (line.startsWith(trigger.prefix) && --trigger.remaining == 0) {
            fired.append(trigger.then);
            m_triggers.removeAt(i);
        } else {
            ++i;
        }
    }
    return fired;
}

void FaultPlan::clear()
{
    m_rules.clear();
    m_triggers.clear();
    m_delayMs = 0;
    m_silentUntilMs = 0;
}

QString FaultPlan::describe() const
{
    QStringList parts;
    for (const Rule &rule : m_rules) {
        parts << QString("%1 %2%3")
                     .arg(rule.action == Action::Error ? "error" : "drop",
                          QString::fromLatin1(rule.prefix),
                          rule.remaining < 0 ? QString() : QString(" x%1").arg(rule.remaining));
    }
    for (const Trigger &trigger : m_triggers) {
        parts << QString("%1 after %2 more %3").arg(QString::fromLatin1(trigger.then.text), QString::number(trigger.remaining),
                                                    QString::fromLatin1(trigger.prefix));
    }
    if (m_delayMs > 0)
        parts << QString("delay %1 ms").arg(m_delayMs);
    return parts.isEmpty() ? QString("no faults") : parts.join(", ");
}
