/*
 * Reads control lines from a FIFO without blocking and splits what arrives into lines. open
 * creates the FIFO when the path is missing and remembers doing so, so close removes only a FIFO
 * that it made. readLines drains the descriptor and keeps any unfinished tail in m_partial for the
 * next call.
 */
#include "ControlChannel.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ControlChannel::open(const QString &path, QString *error)
{
    // Closing first means a repeated open releases the earlier descriptor and any FIFO that it
    // created.
    close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (stat(name.constData(), &info) != 0) {
        if (mkfifo(name.constData(), 0600) != 0) {
            *error = path + ": " + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_created = true;
    } else if (!S_ISFIFO(info.st_mode)) {
        *error = path + ": exists and is not a FIFO";
        return false;
    }
    // Opening for writing as well keeps one writer present, so read reports no data rather than
    // end of file when outside writers close. O_NONBLOCK lets readLines return at once.
    m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        *error = path + ": " + QString::fromLocal8Bit(std::strerror(errno));
        // This also removes the FIFO if it was created above.
        close();
        return false;
    }
    return true;
}

void ControlChannel::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_created)
        ::unlink(QFile::encodeName(m_path).constData());
    m_fd = -1;
    m_created = false;
    m_partial.clear();
}

QList<QByteArray> ControlChannel::readLines()
{
    char buffer[1024];
    ssize_t n;
    // Reads until read returns 0 or fails, as it does with EAGAIN once the FIFO is empty.
    while (m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0)
        m_partial.append(buffer, n);

    QList<QByteArray> lines;
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        // Trimming drops a CR before the LF and any surrounding blanks; a blank line still comes
        // back as an empty entry.
        lines.append(m_partial.left(end).trimmed());
        m_partial.remove(0, end + 1);
    }
    return lines;
}
