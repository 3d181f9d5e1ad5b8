#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A named pipe (FIFO) through which control commands arrive at run time,
// one per line, e.g. `echo ring > /tmp/gate.ctl`. The simulator keeps it
// open for writing too, so writers may come and go.
class ControlChannel {
public:
    ControlChannel() = default;
    ~ControlChannel() { close(); }
    ControlChannel(const ControlChannel &) = delete;
    ControlChannel &operator=(const ControlChannel &) = delete;

    // Creates the FIFO when the path does not exist yet.
    bool open(const QString &path, QString *error);
    // Removes the FIFO again if this object created it.
    void close();

    int fd() const { return m_fd; }
    // The complete lines that have arrived since the last call.
    QList<QByteArray> readLines();

private:
    QString m_path;
    int m_fd = -1;
    bool m_created = false;
    QByteArray m_partial;
};
