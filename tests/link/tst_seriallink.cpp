// The serial link over Qt Serial Port, on pseudo-terminals: opening on first
// use, notifications, the port number and rate rules, and the failures.
#include "app/LanguageTexts.h"
#include "link/PortErrorText.h"
#include "link/PortMap.h"
#include "link/PortOpening.h"
#include "link/PortSelectDialog.h"
#include "link/QtSerialLink.h"
#include "link/WireTrace.h"
#include "support/PseudoTerminal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own PseudoTerminal devices and PortMap, so tests never share a port.
class SerialLinkTest : public QObject
{
    Q_OBJECT

    static PortMap mapOf(std::initializer_list<std::pair<int, QString>> entries)
    {
        // The map starts from the built-in numbering rule, and each pair is added as an override,
        // which takes precedence for that number.
        PortMap map;
        for (const auto &[number, path] : entries)
            map.setOverride(number, path);
        return map;
    }

private slots:
    void numberingRule_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("device");
        // The built-in rule maps COM1-8 to ttyS0-7, COM9-24 to ttyUSB0-15 and COM25-40 to
        // ttyACM0-15. For example COM24 is 24-9 = ttyUSB15.
        QTest::newRow("COM1") << 1 << QStringLiteral("/dev/ttyS0");
        QTest::newRow("COM8") << 8 << QStringLiteral("/dev/ttyS7");
        QTest::newRow("COM9") << 9 << QStringLiteral("/dev/ttyUSB0");
        QTest::newRow("COM24") << 24 << QStringLiteral("/dev/ttyUSB15");
        QTest::newRow("COM25") << 25 << QStringLiteral("/dev/ttyACM0");
        QTest::newRow("COM40") << 40 << QStringLiteral("/dev/ttyACM15");
        // Numbers the rule does not cover, 0 and 41 and above, map to an empty path unless an
        // override exists.
        QTest::newRow("COM41 unmapped") << 41 << QString();
        QTest::newRow("COM0") << 0 << QString();
        QTest::newRow("COM51") << 51 << QString();
    }
    void numberingRule()
    {
        QFETCH(int, number);
        QFETCH(QString, device);
        QCOMPARE(PortMap().devicePath(number), device);
    }

    void settingsMappingWins()
    {
        // An override replaces the rule for 7 and gives 45 a device the rule does not have; 8
        // still follows the rule.
        PortMap map = mapOf({{7, QStringLiteral("/dev/pts/3")}, {45, QStringLiteral("/dev/ttyAMA0")}});
        QCOMPARE(map.devicePath(7), QStringLiteral("/dev/pts/3"));
        QCOMPARE(map.devicePath(45), QStringLiteral("/dev/ttyAMA0"));
        QCOMPARE(map.devicePath(8), QStringLiteral("/dev/ttyS7"));
        map.setOverride(51, QStringLiteral("/dev/null")); // out of range: ignored
        // Overrides are kept only for numbers up to 50, so 51 still maps to an empty path.
        QCOMPARE(map.devicePath(51), QString());
    }

    void portNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("COM7") << QStringLiteral("COM7") << 7;
        // The COM prefix is matched without regard to case, and only 1 to 50 are valid numbers.
        // Anything else, including names without COM, gives 0.
        QTest::newRow("com12") << QStringLiteral("com12") << 12;
        QTest::newRow("COM50") << QStringLiteral("COM50") << 50;
        QTest::newRow("COM51") << QStringLiteral("COM51") << 0;
        QTest::newRow("COM0") << QStringLiteral("COM0") << 0;
        QTest::newRow("ttyS0") << QStringLiteral("ttyS0") << 0;
    }
    void portNames()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(PortMap::numberFromName(name), number);
    }

    void errorMessages_data()
    {
        // The kind goes in as an int and is cast back to PortError::Kind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not found") << int(PortError::Kind::NotFound) << QStringLiteral("File not found")
                                   << QStringLiteral("File not found.");
        // A full stop is added only when the text does not already end with one.
        QTest::newRow("already a full stop") << int(PortError::Kind::Other) << QStringLiteral("Broken pipe.")
                                             << QStringLiteral("Broken pipe.");
        QTest::newRow("cancelled") << int(PortError::Kind::NoPortChosen)
                                   << QStringLiteral("The ComNumber property of the TApdComPort has not been set")
                                   << QStringLiteral("The ComNumber property of the TApdComPort has not been set.");
    }
    void errorMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(portErrorMessage(PortError(PortError::Kind(kind), text), LanguageTexts()), shown);
    }

    void accessDeniedExplainsTheUsualCauses()
    {
        // After the basic message comes a blank line and then advice that names the dialout group
        // and a modem manager.
        const QString message = portErrorMessage(PortError::accessDenied(), LanguageTexts());
        QVERIFY(message.startsWith(QLatin1String("File access denied.\n\n")));
        QVERIFY(message.contains(QLatin1String("dialout")));
        QVERIFY(message.contains(QLatin1String("modem manager")));
    }

    void dialogListsExistingPortsOnly()
    {
        PseudoTerminal a;
        PseudoTerminal b;
        const PortMap map = mapOf({{3, a.devicePath()}, {12, b.devicePath()}, {13, QStringLiteral("/nonexistent")}});
        // The injected existence check accepts only the two pseudo-terminals, so number 13 and its
        // path are left out of the list.
        const auto onlyMapped = [&](const QString &path) {
            return (path == a.devicePath() || path == b.devicePath()) && QFileInfo::exists(path);
        };
        PortSelectDialog dialog(map, nullptr, onlyMapped);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Port"));
        QComboBox *list = dialog.portsComboBox();
        QCOMPARE(list->objectName(), QStringLiteral("PortsComboBox"));
        QCOMPARE(list->count(), 2);
        // Ports are listed as COM names in ascending number order, and the first one starts
        // selected.
        QCOMPARE(list->itemText(0), QStringLiteral("COM3"));
        QCOMPARE(list->itemText(1), QStringLiteral("COM12"));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(dialog.selectedNumber(), 3);
        // The PortDevice label follows the selection and shows the device path of the chosen
        // number.
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("PortDevice"))->text(), a.devicePath());
        list->setCurrentIndex(1);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("PortDevice"))->text(), b.devicePath());
        dialog.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedNumber(), 12);
    }

    void dialogWithNoPortsTreatsOkAsCancel()
    {
        // With no ports, OK ends the dialog as Rejected and selectedNumber stays 0.
        PortSelectDialog dialog(PortMap(), nullptr, [](const QString &) { return false; });
        QCOMPARE(dialog.portsComboBox()->count(), 0);
        QCOMPARE(dialog.selectedNumber(), 0);
        dialog.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void realExistenceTest()
    {
        PseudoTerminal pty;
        QVERIFY(pty.isValid());
        // An empty predicate makes existingPorts check the real device path, which the live
        // pseudo-terminal passes and a missing file fails.
        const QList<int> found = PortSelectDialog::existingPorts(mapOf({{44, pty.devicePath()}}), {});
        QVERIFY(found.contains(44));
        QTemporaryDir dir;
        QVERIFY(!PortSelectDialog::existingPorts(mapOf({{45, dir.filePath("none")}}), {}).contains(45));
    }

    void opensOnFirstSendAndCarriesBytesBothWays()
    {
        PseudoTerminal pty;
        QtSerialLink link;
        link.setPortMap(mapOf({{5, pty.devicePath()}}));
        link.setComNumber(5);
        // The link does not open when the number is set; the first send opens it and emits opened
        // once.
        QVERIFY(!link.isOpen());
        QSignalSpy opened(&link, &SerialLink::opened);
        link.send("ATE0\r\n");
        QVERIFY(link.isOpen());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(pty.read(2000, "\r\n"), QByteArray("ATE0\r\n"));

        QByteArray received;
        // bytesAvailable passes how many bytes can be read, and the handler fetches each one with
        // readByte.
        connect(&link, &SerialLink::bytesAvailable, this, [&](int count) {
            QVERIFY(count >= 1);
            for (int i = 0; i < count; ++i)
                received.append(link.readByte());
        });
        pty.write("\r\nOK\r\n");
        QTRY_COMPARE(received, QByteArray("\r\nOK\r\n"));
    }

    // The wire trace of a short dialogue: every byte both ways, one line per
    // chunk with its time to the millisecond and its direction, control
    // characters and bytes above 127 escaped.
    void traceHoldsEveryByte()
    {
        PseudoTerminal pty;
        QTemporaryDir dir;
        WireTrace trace(dir.filePath(QStringLiteral("wire.log")));
        QVERIFY(trace.open(nullptr));
        QtSerialLink link;
        link.setTrace(&trace);
        link.setPortMap(mapOf({{5, pty.devicePath()}}));
        link.setComNumber(5);
        QByteArray received;
        connect(&link, &SerialLink::bytesAvailable, this, [&](int count) {
            for (int i = 0; i < count; ++i)
                received.append(link.readByte());
        });
        link.send("ATE0\r\n");
        QCOMPARE(pty.read(2000, "\r\n"), QByteArray("ATE0\r\n"));
        pty.write("\r\nOK\r\n");
        QTRY_COMPARE(received, QByteArray("\r\nOK\r\n"));
        // The 0xe9 byte and the 0x1a control byte must appear escaped in the trace.
        link.send("Caf\xe9\x1a");
        QCOMPARE(pty.read(2000, "\x1a"), QByteArray("Caf\xe9\x1a"));
        pty.write("\r\n+CMGW: 1\\2\r\n");
        QTRY_VERIFY(received.endsWith("\\2\r\n"));

        QFile file(trace.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each trace line has a UTC timestamp with milliseconds, then -> for bytes sent or <- for
        // bytes received, then the escaped bytes.
        static const QRegularExpression line(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z (->|<-) (.+)$"));
        QStringList sent;
        QString arrived;
        for (const QByteArray &text : file.readAll().split('\n')) {
            if (text.isEmpty())
                continue;
            const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
            QVERIFY2(match.hasMatch(), text.constData());
            if (match.captured(1) == QLatin1String("->"))
                sent << match.captured(2);
            else
                arrived += match.captured(2); // the system may cut what arrives anywhere
        }
        // Each send becomes exactly one trace line, in order.
        QCOMPARE(sent, (QStringList{"ATE0\\r\\n", "Caf\\xe9\\x1a"}));
        // A backslash in the data is doubled in the trace, so it cannot be mistaken for an escape.
        QCOMPARE(arrived, QStringLiteral("\\r\\nOK\\r\\n\\r\\n+CMGW: 1\\\\2\\r\\n"));
    }

    void sameNumberOrRateAgainDoesNothing()
    {
        PseudoTerminal first;
        PseudoTerminal second;
        QtSerialLink link;
        link.setPortMap(mapOf({{1, first.devicePath()}, {2, second.devicePath()}}));
        link.setComNumber(1);
        link.send("A");
        // The spy is created after the first send, so the first open is not counted and any later
        // reopen would be.
        QSignalSpy opened(&link, &SerialLink::opened);
        link.setComNumber(1);
        link.setBaudRate(SerialLink::DefaultBaudRate);
        QCOMPARE(opened.size(), 0);

        // A new rate is applied to the open port, without closing it or emitting opened again.
        link.setBaudRate(SerialLink::FastBaudRate); // applies without closing
        QVERIFY(link.isOpen());
        QCOMPARE(opened.size(), 0);
        QCOMPARE(link.baudRate(), SerialLink::FastBaudRate);

        // Changing the number while the port is open switches to the new device at once, without
        // waiting for the next send.
        link.setComNumber(2); // a new number reopens at once
        QCOMPARE(opened.size(), 1);
        QCOMPARE(link.devicePath(), second.devicePath());
        link.send("B");
        QCOMPARE(second.read(2000, "B"), QByteArray("B"));
    }

    void discardDropsWhatWasReceived()
    {
        PseudoTerminal pty;
        QtSerialLink link;
        link.setPortMap(mapOf({{1, pty.devicePath()}}));
        link.setComNumber(1);
        link.send("AT\r\n");
        QByteArray received;
        connect(&link, &SerialLink::bytesAvailable, this, [&](int count) {
            for (int i = 0; i < count; ++i)
                received.append(link.readByte());
        });
        // Nothing is announced while the window's thread is busy, as in a
        // handler that waits; the stale bytes are dropped before the next one.
        pty.write("stale");
        // qSleep blocks the event loop, so the stale bytes are buffered but never announced before
        // discard drops them.
        QTest::qSleep(200);
        link.discard();
        pty.write("fresh");
        QTRY_COMPARE(received, QByteArray("fresh"));
    }

    // A handler that closes the port ends reading: the rest of what was
    // announced reads as NUL and the port is not opened again.
    void closedPortIsNotReopenedByReading()
    {
        PseudoTerminal pty;
        QtSerialLink link;
        link.setPortMap(mapOf({{1, pty.devicePath()}}));
        link.setComNumber(1);
        link.send("AT\r\n");
        QByteArray received;
        int announced = 0;
        connect(&link, &SerialLink::bytesAvailable, this, [&](int count) {
            // announced counts how many times the handler runs. After close, reads return NUL, and
            // since the port stays closed no further notice follows.
            ++announced;
            received.append(link.readByte());
            link.close();
            for (int i = 1; i < count; ++i)
                received.append(link.readByte());
        });
        pty.write("OK");
        QTRY_VERIFY(announced > 0);
        QTest::qWait(100);
        QVERIFY(!link.isOpen());
        QCOMPARE(announced, 1);
        QCOMPARE(received.at(0), 'O');
        // If count was 1, mid(1) is empty and the check passes with zero NULs.
        QVERIFY(received.mid(1).count('\0') == received.size() - 1);
    }

    void noNumberAsksForOneAndCancelFails()
    {
        PseudoTerminal pty;
        QtSerialLink link;
        link.setPortMap(mapOf({{9, pty.devicePath()}}));
        int asked = 0;
        int answer = 0;
        // A chooser that returns 0 means the choice was cancelled.
        link.setPortChooser([&] {
            ++asked;
            return answer;
        });
        try {
            link.send("AT\r\n");
            QFAIL("a cancelled choice must fail the send");
        } catch (const PortError &error) {
            // A cancelled choice throws NoPortChosen and leaves the number at 0, so the next send
            // asks again.
            QCOMPARE(error.kind(), PortError::Kind::NoPortChosen);
        }
        QCOMPARE(asked, 1);
        QVERIFY(!link.isOpen());
        QCOMPARE(link.comNumber(), 0);

        answer = 9;
        // Once the chooser answers 9, that number is kept and the bytes reach the device.
        link.send("AT\r\n");
        QCOMPARE(asked, 2);
        QCOMPARE(link.comNumber(), 9);
        QCOMPARE(pty.read(2000, "\r\n"), QByteArray("AT\r\n"));
    }

    // Timers keep running while the port dialog is open; a send from one of
    // them must not open a second dialog.
    void sendDuringThePortDialogIsDeferred()
    {
        PseudoTerminal pty;
        QtSerialLink link;
        link.setPortMap(mapOf({{9, pty.devicePath()}}));
        int dialogs = 0;
        std::optional<PortError::Kind> nested;
        link.setPortChooser([&] {
            ++dialogs;
            try {
                // A send made while the chooser is running throws Deferred instead of opening a
                // second dialog.
                link.send("AT+CSQ\r\n");
            } catch (const PortError &error) {
                nested = error.kind();
            }
            return 9;
        });
        link.send("ATE0\r\n");
        QCOMPARE(dialogs, 1);
        QCOMPARE(nested, std::optional(PortError::Kind::Deferred));
        // The outer send goes out after the choice is made.
        QCOMPARE(pty.read(2000, "\r\n"), QByteArray("ATE0\r\n"));
    }

    void missingDeviceIsFileNotFound()
    {
        QTemporaryDir dir;
        QtSerialLink link;
        link.setPortMap(mapOf({{4, dir.filePath(QStringLiteral("ttyGone"))}}));
        link.setComNumber(4);
        try {
            link.send("AT\r\n");
            QFAIL("opening a missing device must fail");
        } catch (const PortError &error) {
            // A path that does not exist fails the open with the text "File not found".
            QCOMPARE(error.text(), QStringLiteral("File not found"));
        }
        QCOMPARE(link.comNumber(), 4); // kept, so the next send tries again
    }

    void portHeldByAnotherProgramIsAccessDenied()
    {
        PseudoTerminal pty;
        QSerialPort other;
        other.setPortName(pty.devicePath());
        // The port is held open here by a separate QSerialPort before the link tries to open it.
        QVERIFY(other.open(QIODevice::ReadWrite));
        QtSerialLink link;
        link.setPortMap(mapOf({{2, pty.devicePath()}}));
        link.setComNumber(2);
        try {
            link.send("AT\r\n");
            // If the second open succeeds, the platform gives no access error to check, so the
            // test is skipped.
            QSKIP("this machine lets a second program open a held port");
        } catch (const PortError &error) {
            QCOMPARE(error.text(), QStringLiteral("File access denied"));
        }
        // Held is there: the port selection lists it.
        QVERIFY(portExists(pty.devicePath()));
    }

    void unpluggedDeviceIsReportedAndClosed()
    {
        // The pseudo-terminal is held in a unique_ptr so it can be destroyed while the link has it
        // open.
        auto pty = std::make_unique<PseudoTerminal>();
        QtSerialLink link;
        link.setPortMap(mapOf({{6, pty->devicePath()}}));
        link.setComNumber(6);
        link.send("AT\r\n");
        QSignalSpy lost(&link, &SerialLink::deviceLost);
        pty.reset(); // the device goes away under the open port
        // deviceLost must be emitted once within 3000 ms. The link then closes but keeps number 6
        // for a later reopen.
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 3000);
        QVERIFY(!link.isOpen());
        QCOMPARE(link.comNumber(), 6);
    }
};

// QTEST_MAIN creates the application object the dialog tests need for their widgets.
QTEST_MAIN(SerialLinkTest)
#include "tst_seriallink.moc"
