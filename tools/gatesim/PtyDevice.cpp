/*
 * Opens a pseudo-terminal pair, keeps a raw 19200 Bd slave descriptor open, and makes the master
 * non-blocking. open first closes any earlier pair, and each failure path fills error and closes
 * what was opened. read drains all available bytes, and write pushes until the kernel takes no
 * more.
 */
#include "PtyDevice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString systemError(const char *what)
{
    return QString("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

bool PtyDevice::open(QString *error)
{
    close();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    char name[128];
    // grantpt and unlockpt must succeed before the slave can be opened. ptsname_r writes the
    // slave's path into name.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || ptsname_r(m_master, name, sizeof name) != 0) {
        *error = systemError("preparing the pseudo-terminal");
        close();
        return false;
    }
    m_slavePath = name;

    m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slaveKeeper < 0) {
        *error = systemError(name);
        close();
        return false;
    }
    termios settings {};
    tcgetattr(m_slaveKeeper, &settings);
    cfmakeraw(&settings);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    // The settings are applied through the keeper, so they are in place before the tool opens the
    // path.
    tcsetattr(m_slaveKeeper, TCSANOW, &settings);

    // Because the master is non-blocking, read stops at EAGAIN and write stops when the tool's
    // side is full, instead of waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    return true;
}

void PtyDevice::close()
{
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    if (m_master >= 0)
        ::close(m_master);
    m_slaveKeeper = -1;
    m_master = -1;
    m_slavePath.clear();
}

QByteArray PtyDevice::read()
{
    QByteArray bytes;
    char buffer[4096];
    while (m_master >= 0) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        // Zero or any error ends the loop, and the bytes gathered so far are returned.
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

qsizetype PtyDevice::write(const QByteArray &bytes)
{
    qsizetype written = 0;
    while (m_master >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + written, size_t(bytes.size() - written));
        // An interrupted write is retried. Any other error, or a zero write, returns the partial
        // count, for example 100 of 300.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    return written;
}

void PtyDevice::clearExclusiveUse()
{
    if (m_slaveKeeper >= 0)
        ioctl(m_slaveKeeper, TIOCNXCL);
}
