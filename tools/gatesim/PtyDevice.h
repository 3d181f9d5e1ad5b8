#pragma once

#include <QByteArray>
#include <QString>

// The module's end of a pseudo-terminal. The other end, the slave device
// (/dev/pts/N), is what the tool opens as its serial port. The device keeps
// a descriptor of the slave open itself, so the tool can close and reopen
// the port without the master seeing a hang-up, and it puts the slave in raw
// mode so the terminal layer neither echoes nor edits what passes.
class PtyDevice {
public:
    PtyDevice() = default;
    ~PtyDevice() { close(); }
    PtyDevice(const PtyDevice &) = delete;
    PtyDevice &operator=(const PtyDevice &) = delete;

    bool open(QString *error);
    // The slave device disappears once the tool has closed it too.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QByteArray slavePath() const { return m_slavePath; }

    // What the tool has sent and not yet been read; empty when nothing is.
    QByteArray read();
    // Bytes put on the line: fewer than given when the tool's side is full.
    qsizetype write(const QByteArray &bytes);

    // Ends exclusive use of the slave (TIOCEXCL, which serial port libraries
    // set on open). The pseudo-terminal outlives the tool's descriptors, so a
    // tool that died holding the port could otherwise not open it again.
    void clearExclusiveUse();

private:
    int m_master = -1;
    int m_slaveKeeper = -1;
    QByteArray m_slavePath;
};
