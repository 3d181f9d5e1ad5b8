#pragma once

#include <QMap>
#include <QString>

// Maps the user's port numbers "COM1".."COM50" to device files.
//
// Without an explicit entry the numbers follow a fixed rule, so an adapter
// keeps its number however many others are plugged in:
//   COM1..COM8    /dev/ttyS0   .. /dev/ttyS7    (on-board serial ports)
//   COM9..COM24   /dev/ttyUSB0 .. /dev/ttyUSB15 (USB-serial adapters)
//   COM25..COM40  /dev/ttyACM0 .. /dev/ttyACM15 (USB modems, CDC-ACM)
//   COM41..COM50  no device unless mapped
// Entries of the settings file's section "Ports" (e.g. COM7=/dev/pts/3)
// take precedence over the rule, for any number 1..50.
class PortMap
{
public:
    static constexpr int FirstNumber = 1;
    static constexpr int LastNumber = 50;

    QString devicePath(int number) const;
    void setOverride(int number, const QString &devicePath);
    void clearOverrides() { m_overrides.clear(); }
    const QMap<int, QString> &overrides() const { return m_overrides; }

    static QString ruleDevicePath(int number);
    // "COM7" -> 7; 0 when the text is not a port name in range.
    static int numberFromName(const QString &name);

private:
    QMap<int, QString> m_overrides;
};
