// The program takes its name from the path it was started by, links
// included.
#include "app/ExecutablePath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ExecutablePathTest : public QObject
{
    Q_OBJECT

private slots:
    void linkKeepsItsOwnName()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("KordelSet"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString link = dir.filePath(QStringLiteral("KordelSetLTE"));
        QVERIFY(QFile::link(program, link));
        const QString other = dir.filePath(QStringLiteral("Other"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));

        QCOMPARE(invokedExecutablePath(link, program), link);
        QCOMPARE(invokedExecutablePath(program, program), program);
        // A first argument that names another program, or nothing, is not taken.
        QCOMPARE(invokedExecutablePath(other, program), program);
        QCOMPARE(invokedExecutablePath(dir.filePath(QStringLiteral("gone")), program), program);
        QCOMPARE(invokedExecutablePath(QStringLiteral("no-such-program-on-path"), program), program);
    }
};

QTEST_MAIN(ExecutablePathTest)
#include "tst_executablepath.moc"
