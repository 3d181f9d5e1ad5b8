// The SMS page's save as the technician starts it: six numbers and texts
// typed into the slots, then "Save SMSs": the format asked for, indexes 1 to
// 7 deleted, each slot written at the module's prompt, and the listing that
// refills the slots from the SIM. Timed from the click until that listing
// has ended.
#include "BenchPrint.h"
#include "Scenarios.h"
#include "SimBench.h"

#include "window/MainWindow.h"

#include "ui_SmsPage.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The SMS page is offered only when the settings ask for it.
const QByteArray kSettings = "[Form]\nSmsPage=1\n";

const QStringList kTyped{"+420603111221", "Gate started", "+420603111222", "Input 1 on",
                         "+420603111223", "Input 2 on",   "+420603111224", "Input 3 on",
                         "+420603111225", "Input 4 on",   "+420603111226", "Input 5 (last)"};

// Number and text of slot 1, of slot 2, ...
QList<QLineEdit *> slotBoxes(MainWindow &window)
{
    const Ui::SmsPage &page = window.smsUi();
    return {page.SMSPhone1, page.SMSText1, page.SMSPhone2, page.SMSText2, page.SMSPhone3, page.SMStext3,
            page.SMSPhone4, page.SMStext4, page.SMSPhone5, page.SMStext5, page.SMSPhone6, page.SMSText6};
}

QStringList slotTexts(MainWindow &window)
{
    QStringList texts;
    for (const QLineEdit *box : slotBoxes(window))
        texts << box->text();
    return texts;
}

} // namespace

int benchSmsSave(const SimSetup &setup)
{
    SimBench bench(setup.buildDir);
    if (!bench.start(setup.pacing, kSettings))
        return 1;
    MainWindow &window = bench.window();
    ToolOnGate &tool = bench.tool();
    QPushButton *save = window.smsUi().ButtonSaveSMS;
    if (!save->isEnabled()) {
        print("the SMS page is not offered\n");
        return 1;
    }
    QList<Measured> saves;
    for (int run = 0; run < setup.runs; ++run) {
        const QList<QLineEdit *> boxes = slotBoxes(window);
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(kTyped[i]);
        // The save's listing is over when everything has settled: until it
        // has been sent, a command waits for the last slot's "OK".
        const auto m = bench.measure(save, [&tool] { return tool.settled(); });
        // The listing refilled the slots from the SIM.
        if (!m || slotTexts(window) != kTyped || !tool.prompts.errors.isEmpty()) {
            print("SMS save run %d did not end with the six slots listed back%s%s\n", run + 1,
                  tool.prompts.errors.isEmpty() ? "" : ": ", qPrintable(tool.prompts.errors.join(QLatin1Char(' '))));
            return 1;
        }
        saves << *m;
    }
    report("SMS save, six slots (with the listing after it)", saves, setup.pacing);
    return 0;
}
