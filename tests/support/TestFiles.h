#pragma once

#include <QByteArray>
#include <QFile>
#include <QTest>

// Files a test writes as its input and reads back as the program's output.

// The whole file; a file that cannot be read gives "<missing>", which no
// expected content equals.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
