/*
 * Keeps a fixed name as a symbolic link to the current device. pointTo builds the new link under a
 * temporary name and renames it over the old one in one step, so the name never goes missing in
 * between. remove deletes the link only if it still points where pointTo last put it.
 */
#include "DeviceLink.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool DeviceLink::pointTo(const QByteArray &target, QString *error)
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat info {};
    // A name that does not exist yet is accepted; only an existing file that is not a link is
    // refused.
    if (lstat(path.constData(), &info) == 0 && !S_ISLNK(info.st_mode)) {
        *error = m_path + ": exists and is not a symbolic link";
        return false;
    }
    // The temporary name carries the process id, and a leftover from an earlier attempt is removed
    // first so that symlink does not fail on it.
    const QByteArray temporary = path + ".new-" + QByteArray::number(getpid());
    ::unlink(temporary.constData());
    if (symlink(target.constData(), temporary.constData()) != 0
        || rename(temporary.constData(), path.constData()) != 0) {
        *error = m_path + ": " + QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temporary.constData());
        return false;
    }
    m_target = target;
    return true;
}

void DeviceLink::remove()
{
    if (m_target.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(m_path);
    char current[4096];
    const ssize_t length = readlink(path.constData(), current, sizeof current);
    // Someone else may have repointed the name in the meantime, so the link is unlinked only when
    // its target still matches.
    if (length >= 0 && QByteArray(current, length) == m_target)
        ::unlink(path.constData());
    m_target.clear();
}
