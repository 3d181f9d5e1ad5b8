#include "FaultPlan.h"

#include <QStringList>

void FaultPlan::add(Action action, const QByteArray &prefix, int count)
{
    m_rules.append({action, prefix.trimmed().toUpper(), count < 0 ? -1 : count});
}

FaultPlan::Action FaultPlan::actionFor(const QByteArray &commandLine)
{
    const QByteArray line = commandLine.trimmed().toUpper();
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

void FaultPlan::clear()
{
    m_rules.clear();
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
    if (m_delayMs > 0)
        parts << QString("delay %1 ms").arg(m_delayMs);
    return parts.isEmpty() ? QString("no faults") : parts.join(", ");
}
