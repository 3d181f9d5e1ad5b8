#pragma once

#include <QString>

// A pseudo-terminal pair for tests that need a real serial device: the
// program opens `devicePath()`, the test reads and writes the master side.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString devicePath() const { return m_path; }

    void write(const QByteArray &bytes);
    // Reads what has arrived within `timeoutMs`, until `until` is seen if given.
    QByteArray read(int timeoutMs, const QByteArray &until = QByteArray());

private:
    int m_master = -1;
    int m_keepOpen = -1;
    QString m_path;
};
