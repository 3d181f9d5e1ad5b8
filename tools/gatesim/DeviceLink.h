#pragma once

#include <QByteArray>
#include <QString>

// A symbolic link with a fixed name that points at the current slave device,
// so the tool can be given one port name that survives the device being
// replaced (after a hang-up the device gets a new number).
class DeviceLink {
public:
    explicit DeviceLink(QString path = {}) : m_path(std::move(path)) {}
    ~DeviceLink() { remove(); }
    DeviceLink(const DeviceLink &) = delete;
    DeviceLink &operator=(const DeviceLink &) = delete;

    bool isUsed() const { return !m_path.isEmpty(); }
    // Makes the link point at `target`, replacing an earlier link of that
    // name in one step. Refuses when the name is taken by something else.
    bool pointTo(const QByteArray &target, QString *error);
    // Removes the link if it still points where this object put it.
    void remove();

private:
    QString m_path;
    QByteArray m_target;
};
