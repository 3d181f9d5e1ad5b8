/*
 * Installs the rules that clean and link the gate parameter controls on the start, call and phone
 * pages. Edit boxes get a cleaning function through FieldRules::clean, paired with a caret
 * function that keeps the caret in place or, for the password, places it by ParameterRules. The
 * two-digit lists are padded on user choices, and the status check box, the pulse radio group and
 * the rejection check box reset or enable the controls that depend on them. The NumberRule
 * functions are called on each change, so the length, wildcard and code page used are those in
 * force at that moment.
 */
#include "window/ParameterFieldRules.h"

#include "gateparams/ParameterRules.h"
#include "phonebook/TextFilters.h"
#include "window/FieldRules.h"
#include "window/MainWindow.h"
#include "window/RadioGroup.h"

#include "ui_CallPage.h"
#include "ui_PhonePage.h"
#include "ui_StartPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace ParameterFieldRules {

namespace {

// The item index chosen in `Days` when the status SMS is switched on.
constexpr int kStatusDaysItem = 3; // "03"

// Caret rule for filters that leave the caret where the user had it; the cleaned text is not
// looked at.
int caretWhereItWas(const QString &, int caret)
{
    return caret;
}

// Two-digit lists that the user may also type into.
void onUserChoice(QComboBox *list, std::function<void()> rule)
{
    // activated comes only from a user's pick; on an editable list, typing arrives through
    // textEdited, which program changes do not emit either.
    QObject::connect(list, &QComboBox::activated, list, [rule](int) { rule(); });
    if (QLineEdit *edit = list->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, list, [rule](const QString &) { rule(); });
}

void padToTwoDigits(QComboBox *list)
{
    // Written back only when padding changed it; setEditText does not emit textEdited, so the rule
    // does not run again on its own result.
    const QString result = ParameterRules::twoDigitPadding(list->currentText());
    if (result != list->currentText())
        list->setEditText(result);
}

// The period list shows one of its items; trailing blanks of an item do
// not count.
bool showsAnItem(const QComboBox *list)
{
    const QString shown = list->currentText().trimmed();
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).trimmed() == shown)
            return i > 0;
    }
    // Freely typed text that matches no item also counts as showing none.
    return false;
}

} // namespace

void install(MainWindow &window, const NumberRule &numbers)
{
    Ui::StartPage &start = window.startUi();
    Ui::CallPage &call = window.callUi();
    Ui::PhonePage &phone = window.phoneUi();

    // The nine direction code boxes share one filter.
    for (QLineEdit *code : {call.Smer1, call.Smer2, call.Smer3, call.Smer4, call.Smer5, call.Smer6, call.Smer7,
                            call.Smer8, call.Smer9})
        FieldRules::clean(code, TextFilters::filterCode, caretWhereItWas);

    FieldRules::clean(start.Pass, ParameterRules::password, ParameterRules::passwordCaret);

    // The NumberRule is copied into the lambda, and its maxLength and simWildcard are asked again
    // on every cleaning.
    const auto numberRule = [numbers](const QString &text) {
        return TextFilters::filterNumber(text, numbers.maxLength(), numbers.simWildcard());
    };
    for (QLineEdit *number : {start.StatusPhone, call.memGSM, call.mem1, call.mem2, call.mem3, call.mem4})
        FieldRules::clean(number, numberRule, caretWhereItWas);
    // The access point goes between quotes.
    FieldRules::clean(
        start.CGDCONT, [numbers](const QString &text) { return TextFilters::filterQuotedText(text, numbers.codePage()); },
        caretWhereItWas);

    QComboBox *startRinging = start.StartRinging;
    onUserChoice(startRinging, [startRinging] { padToTwoDigits(startRinging); });

    QComboBox *puls = call.Puls;
    QGroupBox *pulse = call.Pulse;
    // While the pulse group's item 0 is checked, any user choice in the list snaps back to item 0
    // before padding.
    onUserChoice(puls, [puls, pulse] {
        if (RadioGroup::itemIndex(pulse) == 0)
            puls->setCurrentIndex(0);
        padToTwoDigits(puls);
    });

    // These run for changes made by code as well as by clicks. Item 0 always resets the list;
    // items 1 and 2 reset it only when it shows no item past the first, e.g. item 1 with a typed
    // "07" that is not in the list; any later item leaves it alone.
    for (int item = 0; item < RadioGroup::count(pulse); ++item) {
        QObject::connect(RadioGroup::item(pulse, item), &QRadioButton::toggled, pulse, [puls, pulse](bool on) {
            if (!on)
                return;
            const int pulses = RadioGroup::itemIndex(pulse);
            if (pulses == 0 || ((pulses == 1 || pulses == 2) && !showsAnItem(puls)))
                puls->setCurrentIndex(0);
        });
    }

    QCheckBox *status = start.Status;
    QComboBox *days = start.Days;
    QComboBox *daysTC = phone.DaysTC;
    QLineEdit *statusPhone = start.StatusPhone;
    // Switching on enables the two controls, picks the default day item and puts the focus on an
    // empty phone box; switching off clears the number while `Days` keeps its index. Either way
    // `DaysTC` copies the index of `Days`.
    QObject::connect(status, &QCheckBox::toggled, status, [days, daysTC, statusPhone](bool on) {
        days->setEnabled(on);
        statusPhone->setEnabled(on);
        if (on) {
            days->setCurrentIndex(kStatusDaysItem);
            if (statusPhone->text().isEmpty())
                statusPhone->setFocus();
        } else {
            statusPhone->clear();
        }
        daysTC->setCurrentIndex(days->currentIndex());
    });

    QCheckBox *rejectSms = call.rejectSMS;
    QLineEdit *memGsm = call.memGSM;
    QObject::connect(rejectSms, &QCheckBox::toggled, rejectSms, [rejectSms, memGsm, numbers](bool) {
        // The box is unchecked whenever memGSM holds no international number after filtering, so
        // the option cannot stay on without one.
        if (TextFilters::filterIntlNumber(memGsm->text(), numbers.maxLength()).isEmpty())
            rejectSms->setChecked(false);
    });

    // A user's pick in `Days` reaches `DaysTC` only while the status SMS is on, while a pick in
    // `DaysTC` always reaches `Days`; setCurrentIndex emits no activated, so the two never loop.
    QObject::connect(days, &QComboBox::activated, days, [status, days, daysTC](int) {
        if (status->isChecked())
            daysTC->setCurrentIndex(days->currentIndex());
    });
    QObject::connect(daysTC, &QComboBox::activated, daysTC,
                     [days, daysTC](int) { days->setCurrentIndex(daysTC->currentIndex()); });
}

} // namespace ParameterFieldRules
