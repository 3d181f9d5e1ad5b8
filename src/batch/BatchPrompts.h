#pragma once

#include "app/UserPrompts.h"

#include <QString>
#include <QStringList>

// The window's questions, answered for a batch run: every file dialog
// chooses the file the run names next, the port dialog is cancelled (a batch
// run opens only the port it was given), the no-communication question is
// answered No, and what an error box would show is kept as the reason the
// gate failed.
class BatchPrompts : public UserPrompts
{
public:
    void showError(const QString &text) override;
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &title, const QString &text) override;
    int choosePort(const PortMap &map) override;
    QString chooseOpenFile(const QString &filter) override;
    QString chooseSaveFile(const QString &filter) override;

    // What the next file dialog chooses.
    void setNextFile(const QString &path) { m_nextFile = path; }
    // The first error shown, or the question that stopped the run; empty
    // while all goes well.
    QString failure() const { return m_failure; }
    // The information boxes shown, such as a row check's.
    const QStringList &messages() const { return m_messages; }

private:
    QString m_nextFile;
    QString m_failure;
    QStringList m_messages;
};
