/*
 * Wires the SMS page to the window. Each slot's number and text box gets a filter. The SIM load,
 * save and delete buttons run through the window's guarded call. Two buttons write or read all
 * slots as one flat list of lines in the start options' code page.
 */
#include "window/SmsPageBinding.h"

#include "app/UserPrompts.h"
#include "gate/GateSession.h"
#include "phonebook/TextFilters.h"
#include "sms/SmsFile.h"
#include "sms/SmsTransfer.h"
#include "window/FieldRules.h"
#include "window/MainWindow.h"
#include "window/SmsPageView.h"

#include "ui_SmsPage.h"

#include <QLineEdit>
#include <QPushButton>

SmsPageBinding::SmsPageBinding(MainWindow &window, SmsPageView &view)
    : QObject(&window), m_window(window), m_view(view)
{
    for (int k = 1; k <= SmsView::SlotCount; ++k) {
        // The number filter reads maxLengthNumber through the captured window on each call, not
        // once here.
        FieldRules::cleanToEnd(view.numberBox(k), [&window](const QString &text) {
            return TextFilters::filterIntlNumber(text, window.startOptions().maxLengthNumber);
        });
        FieldRules::cleanToEnd(view.textBox(k), &TextFilters::filterSmsText);
    }
    Ui::SmsPage &page = window.smsUi();
    // Each SIM button's action runs inside MainWindow::guarded rather than being called directly
    // from the click.
    auto guardedClick = [this](QPushButton *button, auto action) {
        connect(button, &QPushButton::clicked, this, [this, action] { m_window.guarded(action); });
    };
    guardedClick(page.ButtonLoadSMS, [&window] { window.engine().sms().load(); });
    guardedClick(page.ButtonSaveSMS, [&window] { window.engine().sms().save(); });
    guardedClick(page.ButtonDeleteSMS, [&window] { window.engine().sms().deleteAll(); });
    connect(page.SaveSMSPC, &QPushButton::clicked, this, &SmsPageBinding::saveToFile);
    connect(page.LoadSMSPC, &QPushButton::clicked, this, &SmsPageBinding::loadFromFile);
}

void SmsPageBinding::saveToFile()
{
    const QString path = m_window.prompts().chooseSaveFile(SmsFile::Filter);
    if (path.isEmpty())
        return;
    QStringList lines;
    for (int k = 1; k <= SmsView::SlotCount; ++k)
        lines << m_view.slotNumber(k) << m_view.slotText(k);
    QString error;
    if (!SmsFile::write(path, lines, m_window.startOptions().codePage, &error))
        m_window.prompts().showError(error);
}

void SmsPageBinding::loadFromFile()
{
    const QString path = m_window.prompts().chooseOpenFile(SmsFile::Filter);
    if (path.isEmpty())
        return;
    QString error;
    const auto lines = SmsFile::read(path, m_window.startOptions().codePage, &error);
    if (!lines) {
        m_window.prompts().showError(error);
        return;
    }
    // An empty file leaves the slots untouched. A shorter file clears the slots it lacks, since
    // QList::value gives an empty string past the end: three lines fill slot 1 and slot 2's
    // number, and empty slot 2's text and every later slot.
    if (lines->isEmpty())
        return;
    for (int k = 1; k <= SmsView::SlotCount; ++k) {
        m_view.setSlotNumber(k, lines->value(2 * k - 2));
        m_view.setSlotText(k, lines->value(2 * k - 1));
    }
}
