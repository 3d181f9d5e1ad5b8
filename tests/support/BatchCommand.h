#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// The program's batch face as a user runs it: a copy of the built program in
// a folder of its own (so that its settings file is its own), started with a
// bare environment (no display, no QT_QPA_PLATFORM, no locale), in that
// folder.
class BatchCommand
{
public:
    // The program of `buildDir` (src/KordelSet), or of $KORDEL_BUILD_DIR
    // when empty.
    explicit BatchCommand(const QString &buildDir = QString());

    bool ready() const { return m_ready; }
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the settings file beside the copy.
    void writeSettings(const QByteArray &text);

    // Runs `KordelSet --batch ...` with these arguments and waits for it
    // (at most `timeoutMs`); the exit status, or -1 when it did not end.
    int run(const QStringList &arguments, int timeoutMs);
    QStringList output() const { return m_output; }
    QString errors() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    QString m_program;
    bool m_ready = false;
    QStringList m_output;
    QString m_errors;
};
