/*
 * Builds the bench gate's profile as JSON, writes it into the simulator's folder as bench.json,
 * and starts the simulator with `--profile` pointing at that file. The SIM gets one entry for each
 * user-area position, numbered from 1. The baud rate and a zero reply latency are added only when
 * the simulator paces.
 */
#include "BenchGate.h"

#include "support/SimulatedGate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool startBenchGate(SimulatedGate &gate, SimPacing pacing)
{
    QJsonArray entries;
    for (int i = 1; i <= kUserArea; ++i) {
        // Index 7 gives "Person 007" and "+420600000007": three and six digits, padded with zeros.
        entries.append(QJsonObject{{QStringLiteral("index"), i},
                                   {QStringLiteral("text"), QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0'))},
                                   {QStringLiteral("number"), QStringLiteral("+420600%1").arg(i, 6, 10, QLatin1Char('0'))}});
    }
    QJsonObject profile{{QStringLiteral("model"), 8},
                        {QStringLiteral("simPhoneBook"),
                         QJsonObject{{QStringLiteral("size"), kSimSize}, {QStringLiteral("entries"), entries}}}};
    if (pacing != SimPacing::None) {
        profile.insert(QStringLiteral("baudRate"), kBenchBaud);
        profile.insert(QStringLiteral("latencyMs"), 0);
    }
    const QString path = QDir(gate.folder()).filePath(QStringLiteral("bench.json"));
    QFile file(path);
    // If the file cannot be written, the gate is never started.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(profile).toJson());
    file.close();
    return gate.start({QStringLiteral("--profile"), path});
}
