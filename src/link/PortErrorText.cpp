#include "link/PortErrorText.h"

QString withFullStop(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString portErrorMessage(const PortError &error)
{
    QString message = withFullStop(error.text());
    if (error.kind() == PortError::Kind::AccessDenied) {
        message += QStringLiteral(
            "\n\nThe port is refused. Usually either your user is not in the group that owns "
            "serial ports (\"dialout\": sudo usermod -aG dialout $USER, then log in again), "
            "or another program holds the port (a terminal program, or a modem manager "
            "probing new devices).");
    }
    return message;
}
