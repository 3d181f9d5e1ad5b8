// The phone book as the technician sees it:
//   sort   Sort of 1000 rows in the window's grid.
//   load   Load of a 250-position SIM from the gate simulator at 19200 Bd.
//   save   Save of the same SIM, with its read-back.
#include "BenchGate.h"
#include "BenchPrint.h"
#include "Scenarios.h"
#include "SimBench.h"

#include "phonebook/PhoneBookModel.h"
#include "support/FakeLink.h"
#include "support/FakePrompts.h"
#include "support/VirtualClock.h"
#include "window/MainWindow.h"
#include "window/widgets/PhoneBookTable.h"

#include "ui_PhonePage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// Builds a name of 1 to 14 characters from letters, digits and a space; bounded(14) gives 0 to 13,
// so the length is never zero.
QString randomName(QRandomGenerator &random)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
    QString name;
    const int length = 1 + int(random.bounded(14));
    for (int i = 0; i < length; ++i)
        name += letters.at(int(random.bounded(letters.size())));
    return name;
}

// Gives the rows the phone book model holds; the load and save runs compare this count with
// kUserArea to tell a whole SIM from a partial one.
int listRows(MainWindow &window)
{
    return window.phoneUi().PhoneBook1->phoneBookModel()->lineCount();
}

} // namespace

int benchSort(int runs)
{
    VirtualClock clock;
    FakeLink link(&clock);
    FakePrompts prompts;
    MainWindow window(link, clock, prompts);
    Ui::PhonePage &ui = window.phoneUi();
    PhoneBookModel &list = *ui.PhoneBook1->phoneBookModel();
    window.show();

    // A fixed seed gives the same 1000 names on every run; the numbers 600000000 to 600000999 keep
    // every row distinct.
    QRandomGenerator random(2024);
    QStringList rows;
    for (int i = 0; i < 1000; ++i)
        rows << randomName(random) + QLatin1Char('=') + QString::number(600000000 + i);
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        // Each run puts back the unsorted rows before timing, so every click sorts the same input
        // rather than an already sorted list; processEvents lets the grid show them before the
        // timer starts.
        list.setLines(rows);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        ui.Sort->click();
        QCoreApplication::processEvents(); // the grid repaints
        times << timer.nsecsElapsed() / 1e6;
    }
    print("sort 1000 rows: median %.1f ms over %d runs\n", median(times), runs);
    return 0;
}

// Uses one started tool for all runs; when both are wanted, each run loads before it saves, so
// every save writes the rows its load just brought; a failed measure or a row count other than
// kUserArea returns 1.
int benchPhoneBook(const SimSetup &setup, bool doLoad, bool doSave)
{
    SimBench bench(setup.buildDir);
    if (!bench.start(setup.pacing))
        return 1;
    MainWindow &window = bench.window();
    QPushButton *load = window.phoneUi().LoadPHONE;
    QPushButton *save = window.phoneUi().SavePhone;
    // Load and save both end when the tool reports its phone book idle.
    const auto idle = [&bench] { return bench.tool().phoneBookIdle(); };
    QList<Measured> loads, saves;
    // A save writes the list as it stands: the SIM's own rows, read once.
    if (!doLoad && (!bench.measure(load, idle) || listRows(window) != kUserArea)) {
        print("the first load did not bring the %d rows (%d)\n", kUserArea, listRows(window));
        return 1;
    }
    for (int run = 0; run < setup.runs; ++run) {
        if (doLoad) {
            const auto m = bench.measure(load, idle);
            if (!m || listRows(window) != kUserArea) {
                print("load run %d did not bring the %d rows (%d)\n", run + 1, kUserArea, listRows(window));
                return 1;
            }
            loads << *m;
        }
        if (doSave) {
            const auto m = bench.measure(save, idle);
            // A save is checked only by the row count the list holds afterwards, not by what the
            // SIM then holds.
            if (!m || listRows(window) != kUserArea) {
                print("save run %d did not end with the %d rows (%d)\n", run + 1, kUserArea, listRows(window));
                return 1;
            }
            saves << *m;
        }
    }
    // Only the scenarios asked for are reported.
    if (doLoad)
        report("load 250-position SIM (237 rows)", loads, setup.pacing);
    if (doSave)
        report("save 250-position SIM (237 rows, with read-back)", saves, setup.pacing);
    return 0;
}
