#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// How one gate of a batch run ended, as one line of the run's output.
struct GateResult
{
    QString port;   // as the user knows it: "COM9"
    QString action; // "write-gate"
    bool ok = false;
    double seconds = 0.0;
    // For a failure: why, in the words the window would show.
    QString reason;
    // What a status run found.
    QString operatorName;
    int signalLevel = -1;
    int simSize = 0;
    QString gateVersion;
    QString model;

    // "COM9 ok write-gate 41.2 s", "COM9 failed status 3.0 s Incorrect password".
    QString line() const;
    QJsonObject json() const;
    static GateResult fromJson(const QJsonObject &object);
};
