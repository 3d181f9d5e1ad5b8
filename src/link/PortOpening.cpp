/*
 * Maps failed serial opens to PortError kinds and probes whether a device path can serve as a
 * port.
 */
#include "link/PortOpening.h"

#include <QFileInfo>
#include <QSerialPort>

PortError portErrorFor(const QSerialPort &port)
{
    switch (port.error()) {
    case QSerialPort::PermissionError:
        return PortError::accessDenied();
    case QSerialPort::DeviceNotFoundError:
        return PortError::notFound();
    default:
        break;
    }
    // Other errors still count as not found when neither the name nor "/dev/" plus the name exists
    // as a file; only otherwise is Qt's own error text used.
    if (!QFileInfo::exists(port.portName()) && !QFileInfo::exists(QStringLiteral("/dev/") + port.portName()))
        return PortError::notFound();
    return PortError(PortError::Kind::Other, port.errorString());
}

bool portExists(const QString &devicePath)
{
    if (devicePath.isEmpty() || !QFileInfo::exists(devicePath))
        return false;
    QSerialPort probe;
    probe.setPortName(devicePath);
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        return true;
    }
    return probe.error() == QSerialPort::PermissionError;
}
