/*
 * Opens a pseudo-terminal pair so a test can act as the far end of a serial device at m_path. The
 * constructor opens the master, keeps its own slave handle in raw mode and makes the master
 * non-blocking. write pushes bytes to the program, and read collects what the program wrote. If
 * setup fails, m_master is negative and m_path stays empty.
 */
#include "support/PseudoTerminal.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(ptsname(m_master));
    // Holding the slave open keeps the master readable while the program
    // closes and reopens its side; raw mode passes bytes through untouched.
    m_keepOpen = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    if (m_keepOpen >= 0) {
        termios tio{};
        tcgetattr(m_keepOpen, &tio);
        cfmakeraw(&tio);
        tcsetattr(m_keepOpen, TCSANOW, &tio);
    }
    // Non-blocking reads mean read() waits only inside poll.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_keepOpen >= 0)
        ::close(m_keepOpen);
    if (m_master >= 0)
        ::close(m_master);
}

void PseudoTerminal::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the buffer, so the rest is sent in a loop. An error or a
        // zero-byte write ends the loop and leaves the rest unsent.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
}

QByteArray PseudoTerminal::read(int timeoutMs, const QByteArray &until)
{
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    // The loop polls in 20 ms steps until timeoutMs runs out or the marker appears. With an empty
    // until it reads for the whole timeout. Whatever arrived is returned even if the marker never
    // came.
    while (timer.elapsed() < timeoutMs) {
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0 && (pfd.revents & POLLIN)) {
            char buffer[512];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
        }
        // The whole collected buffer is searched, so a marker split across two reads is still
        // found.
        if (!until.isEmpty() && got.contains(until))
            break;
    }
    return got;
}
