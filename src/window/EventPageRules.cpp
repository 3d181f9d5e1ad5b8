/*
 * Installs the Events page's input rules and its activate/deactivate button pairs. It is called
 * once, with a NumberRule whose getters are called on every edit, not once at install, so the
 * current length limit, SIM wildcard and code page apply each time. Each pair is looked up by the
 * object names EventRecordControls gives for a monitor.
 */
#include "window/EventPageRules.h"

#include "events/EventFieldRules.h"
#include "events/EventRecordControls.h"
#include "phonebook/TextFilters.h"
#include "window/FieldRules.h"
#include "window/MainWindow.h"

#include "ui_EventsPage.h"

#include <QLineEdit>
#include <QToolButton>

namespace EventPageRules {

void install(MainWindow &window, const ParameterFieldRules::NumberRule &numbers)
{
    Ui::EventsPage &page = window.eventsUi();
    for (QLineEdit *edit : {page.EVoltageV, page.EVoltageDV, page.EVTime, page.P1Time, page.P2Time, page.P3Time})
        FieldRules::cleanToEnd(edit, EventFieldRules::twoDigits);
    FieldRules::cleanToEnd(page.ERings, EventFieldRules::rings);
    // The rule is captured by value, so each connection keeps its own copy after install returns.
    const auto numberRule = [numbers](const QString &text) {
        return TextFilters::filterNumber(text, numbers.maxLength(), numbers.simWildcard());
    };
    for (QLineEdit *edit : {page.EVPhone, page.ELPhone, page.ERPhone, page.EP1Phone, page.EP2Phone, page.EP3Phone})
        FieldRules::cleanToEnd(edit, numberRule);
    // The SMS texts go as typed, but the module stores them inside a
    // command's quotes: what would end those cannot be typed.
    const auto storedText = [numbers](const QString &text) {
        return TextFilters::filterStoredText(text, numbers.codePage());
    };
    for (QLineEdit *edit : {page.EVSMS, page.ELSMS, page.ERSMS, page.EP1SMS, page.EP2SMS, page.EP3SMS})
        FieldRules::cleanToEnd(edit, storedText);

    // A monitor whose two buttons are not both found by name is skipped without a warning, and its
    // buttons get no toggling.
    for (EventMonitor monitor : kEventMonitors) {
        const EventRecordControls::Names &names = EventRecordControls::names(monitor);
        auto *activate = window.findChild<QToolButton *>(QString::fromLatin1(names.activate));
        auto *deactivate = window.findChild<QToolButton *>(QString::fromLatin1(names.deactivate));
        if (!activate || !deactivate)
            continue;
        // The button is the connection's context, so the toggle is disconnected when that button
        // is destroyed.
        QObject::connect(activate, &QToolButton::clicked, activate, [activate, deactivate] {
            activate->hide();
            deactivate->show();
        });
        QObject::connect(deactivate, &QToolButton::clicked, deactivate, [activate, deactivate] {
            deactivate->hide();
            activate->show();
        });
    }
}

} // namespace EventPageRules
