#pragma once

#include "link/PortMap.h"
#include "link/SerialLink.h"

#include <QSerialPort>

class WireTrace;
#include <functional>

// The serial link over Qt Serial Port: 8N1, no flow control, DTR off and
// RTS on unless told otherwise. Opens on first use; with no port number it
// asks `choosePort` for one (0 = cancelled).
class QtSerialLink : public SerialLink
{
    Q_OBJECT
public:
    using PortChooser = std::function<int()>;

    explicit QtSerialLink(QObject *parent = nullptr);
    ~QtSerialLink() override;

    void setPortMap(const PortMap &map) { m_map = map; }
    const PortMap &portMap() const { return m_map; }
    void setPortChooser(PortChooser chooser) { m_chooser = std::move(chooser); }

    int comNumber() const override { return m_number; }
    void setComNumber(int number) override;
    int baudRate() const override { return m_baud; }
    void setBaudRate(int baud) override;
    void setDtr(bool on) override;
    bool isOpen() const override { return m_port.isOpen(); }
    void send(const QByteArray &bytes) override;
    char readByte() override;
    void discard() override;
    void close() override;

    // The device behind the port the link uses now ("" when none).
    QString devicePath() const { return m_port.isOpen() ? m_openPath : m_map.devicePath(m_number); }

    // Every byte sent and received goes to `trace` too; none when null.
    void setTrace(WireTrace *trace) { m_trace = trace; }

private:
    void ensureOpen();
    void announceReceived();
    // The bytes that arrived since the last call go to the trace.
    void traceArrived();
    void onPortError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    PortMap m_map;
    PortChooser m_chooser;
    QString m_openPath;
    int m_number = 0;
    int m_baud = DefaultBaudRate;
    bool m_dtr = false;
    bool m_announcing = false;
    bool m_losing = false;
    bool m_choosing = false;
    WireTrace *m_trace = nullptr;
    // Received bytes still in the port's buffer that the trace has seen.
    qint64 m_traced = 0;
};
