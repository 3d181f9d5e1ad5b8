/*
 * Turns one gate's result into the run's output, either as a text line or as a JSON object, and
 * reads that object back. fromJson() reads the keys json() writes, so a result can go from the
 * gate job to the run as one JSON line.
 */
#include "batch/GateResult.h"

QString GateResult::line() const
{
    // Example: COM9, ok, write-gate, 41.23 s gives "COM9 ok write-gate 41.2 s".
    QString text = QStringLiteral("%1 %2 %3 %4 s")
                       .arg(port, ok ? QStringLiteral("ok") : QStringLiteral("failed"), action)
                       .arg(seconds, 0, 'f', 1);
    // The status fields appear only when a version was found, and a missing operator is printed as
    // "-".
    if (!gateVersion.isEmpty())
        text += QStringLiteral(" operator %1 signal %2 SIM %3 version %4 model %5")
                    .arg(operatorName.isEmpty() ? QStringLiteral("-") : operatorName)
                    .arg(signalLevel)
                    .arg(simSize)
                    .arg(gateVersion, model);
    // The reason is printed only for a failure.
    if (!ok)
        text += QLatin1Char(' ') + reason;
    return text;
}

QJsonObject GateResult::json() const
{
    QJsonObject object{
        {QStringLiteral("port"), port},
        {QStringLiteral("result"), ok ? QStringLiteral("ok") : QStringLiteral("failed")},
        {QStringLiteral("action"), action},
        {QStringLiteral("seconds"), qRound(seconds * 10.0) / 10.0},
    };
    if (!ok)
        object.insert(QStringLiteral("reason"), reason);
    if (!gateVersion.isEmpty()) {
        object.insert(QStringLiteral("operator"), operatorName);
        object.insert(QStringLiteral("signal"), signalLevel);
        object.insert(QStringLiteral("sim"), simSize);
        object.insert(QStringLiteral("version"), gateVersion);
        object.insert(QStringLiteral("model"), model);
    }
    return object;
}

GateResult GateResult::fromJson(const QJsonObject &object)
{
    GateResult result;
    result.port = object.value(QStringLiteral("port")).toString();
    // Any value but "ok", or a missing one, counts as a failure.
    result.ok = object.value(QStringLiteral("result")).toString() == QLatin1String("ok");
    result.action = object.value(QStringLiteral("action")).toString();
    result.seconds = object.value(QStringLiteral("seconds")).toDouble();
    result.reason = object.value(QStringLiteral("reason")).toString();
    result.operatorName = object.value(QStringLiteral("operator")).toString();
    // A missing signal level gives -1, the same as the default.
    result.signalLevel = object.value(QStringLiteral("signal")).toInt(-1);
    result.simSize = object.value(QStringLiteral("sim")).toInt();
    result.gateVersion = object.value(QStringLiteral("version")).toString();
    result.model = object.value(QStringLiteral("model")).toString();
    return result;
}
