#include "link/QtSerialLink.h"

#include "link/WireTrace.h"

#include "link/PortOpening.h"

#include <QTimer>

QtSerialLink::QtSerialLink(QObject *parent)
    : SerialLink(parent)
{
    m_port.setParent(this);
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::announceReceived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::onPortError);
}

QtSerialLink::~QtSerialLink()
{
    m_port.close();
}

void QtSerialLink::setComNumber(int number)
{
    if (number == m_number)
        return;
    const bool wasOpen = m_port.isOpen();
    if (wasOpen)
        close();
    m_number = number;
    if (wasOpen)
        ensureOpen();
}

void QtSerialLink::setBaudRate(int baud)
{
    if (baud == m_baud)
        return;
    m_baud = baud;
    if (m_port.isOpen())
        m_port.setBaudRate(baud);
}

void QtSerialLink::setDtr(bool on)
{
    m_dtr = on;
    if (m_port.isOpen()) {
        m_port.setDataTerminalReady(on);
        m_port.clearError();
    }
}

void QtSerialLink::ensureOpen()
{
    if (m_port.isOpen())
        return;
    if (m_choosing)
        throw PortError::deferred();
    if (m_number == 0) {
        m_choosing = true;
        const int chosen = m_chooser ? m_chooser() : 0;
        m_choosing = false;
        if (chosen <= 0)
            throw PortError::noPortChosen();
        m_number = chosen;
    }
    const QString path = m_map.devicePath(m_number);
    if (path.isEmpty())
        throw PortError::notFound();

    m_port.setPortName(path);
    m_port.setBaudRate(m_baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(0);
    m_openPath = path;
    if (!m_port.open(QIODevice::ReadWrite)) {
        const PortError error = portErrorFor(m_port);
        m_port.clearError();
        throw error;
    }
    // A pseudo-terminal has no modem lines; failing to set them is harmless.
    m_port.setDataTerminalReady(m_dtr);
    m_port.setRequestToSend(true);
    m_port.clearError();
    emit opened();
}

void QtSerialLink::send(const QByteArray &bytes)
{
    ensureOpen();
    if (m_port.write(bytes) != bytes.size()) {
        const PortError error(PortError::Kind::Other, m_port.errorString());
        m_port.clearError();
        throw error;
    }
    // Hand the bytes to the driver now: the engine may pause before its next
    // send, and the pause is meant to happen between the two on the wire.
    m_port.flush();
    if (m_trace)
        m_trace->sent(bytes);
}

char QtSerialLink::readByte()
{
    if (!m_port.isOpen())
        return 0;
    // A handler may discard what was announced before reading it all; what
    // it reads past the end is a NUL, which no reply line contains.
    char byte = 0;
    if (m_port.bytesAvailable() <= 0 || !m_port.getChar(&byte))
        return 0;
    if (m_traced > 0)
        --m_traced;
    return byte;
}

void QtSerialLink::traceArrived()
{
    const qint64 available = m_port.isOpen() ? m_port.bytesAvailable() : 0;
    if (m_trace && available > m_traced)
        m_trace->received(m_port.peek(available).mid(m_traced));
    m_traced = available;
}

void QtSerialLink::discard()
{
    if (!m_port.isOpen())
        return;
    // What is dropped was received all the same.
    traceArrived();
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
    m_traced = 0;
}

void QtSerialLink::close()
{
    traceArrived();
    m_port.close();
    m_traced = 0;
}

void QtSerialLink::announceReceived()
{
    traceArrived();
    // A handler may open a modal box, which runs the event loop again; the
    // next announcement waits until this one has been handled.
    if (m_announcing)
        return;
    const qint64 available = m_port.bytesAvailable();
    if (available <= 0)
        return;
    m_announcing = true;
    emit bytesAvailable(int(qMin<qint64>(available, INT_MAX)));
    m_announcing = false;
    if (m_port.isOpen() && m_port.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &QtSerialLink::announceReceived);
}

void QtSerialLink::onPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::WriteError && m_port.isOpen()) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        emit writeFailed(reason);
        return;
    }
    // A tty whose device went away reads end-of-file or fails again and
    // again; either way the port is of no more use until it is reopened.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !m_port.isOpen())
        return;
    if (m_losing)
        return;
    m_losing = true;
    const QString reason = m_port.errorString();
    m_port.clearError();
    // Closing from inside the port's own signal is safe once it has returned.
    QTimer::singleShot(0, this, [this, reason] {
        m_losing = false;
        if (!m_port.isOpen())
            return;
        close();
        emit deviceLost(reason);
    });
}
