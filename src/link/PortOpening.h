#pragma once

#include "link/PortError.h"

#include <QString>

class QSerialPort;

// Turns a failed open of a serial device into the error the user sees.
PortError portErrorFor(const QSerialPort &port);

// A port exists if it can be opened and closed again, or if opening it is
// refused because another program holds it.
bool portExists(const QString &devicePath);
