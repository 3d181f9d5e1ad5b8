/*
 * Answers the window's prompts with no user: the first error or the yes/no question becomes the
 * failure, messages are collected, and each file dialog returns the file set beforehand.
 */
#include "batch/BatchPrompts.h"

void BatchPrompts::showError(const QString &text)
{
    if (m_failure.isEmpty())
        m_failure = text;
}

void BatchPrompts::showMessage(const QString &text)
{
    m_messages << text;
}

bool BatchPrompts::askYesNo(const QString &, const QString &text)
{
    // Only the no-communication question is asked: the gate is silent.
    if (m_failure.isEmpty())
        m_failure = text;
    // No, so the engine keeps the port it has and does not give it up.
    return false;
}

int BatchPrompts::choosePort(const PortMap &)
{
    return 0;
}

QString BatchPrompts::chooseOpenFile(const QString &)
{
    return m_nextFile;
}

QString BatchPrompts::chooseSaveFile(const QString &)
{
    return m_nextFile;
}
