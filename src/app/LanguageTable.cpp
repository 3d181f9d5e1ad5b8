/*
 * Links each translatable text of a language INI file (sections Language, Messages and Help) to
 * where it appears: a widget's caption, a tab title, a radio option, a table's column titles, a
 * tooltip, or a field of LanguageTexts. buildTable lists these links once, and languageTable keeps
 * the list for the program's lifetime. applyLanguage reads each key through IniFile, falling back
 * to the table's default, and pushes the text into every target. Widget targets are found by
 * object name in the given window, and copies are then made from one of those targets.
 * writeBackLanguage reads each entry's first target back and writes it into the INI, so a file
 * gains the keys it lacked. splitCommaText and joinCommaText are the comma-list form that holds
 * the column titles.
 */
#include "app/LanguageTable.h"

#include "app/IniFile.h"
#include "app/LanguageTexts.h"
#include "window/RadioGroup.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

// ---- Building the table ----------------------------------------------------

LanguageTarget caption(const char *name) { return {LanguageTarget::Caption, QString::fromLatin1(name)}; }
// A tab's title. The name is that of the page widget, not of the tab set, which tabSetOf finds
// from the page.
LanguageTarget page(const char *name) { return {LanguageTarget::PageCaption, QString::fromLatin1(name)}; }
// One option of a radio group, counted from 0 inside the named group box. For example,
// item("Dial", 1) is the group's second option.
LanguageTarget item(const char *group, int index) { return {LanguageTarget::RadioItem, QString::fromLatin1(group), index}; }
// The first TitledColumns header titles of a table, held in one comma-list text.
LanguageTarget columnTitles(const char *grid) { return {LanguageTarget::ColumnTitles, QString::fromLatin1(grid)}; }
LanguageTarget tip(const char *name) { return {LanguageTarget::ToolTip, QString::fromLatin1(name)}; }
// A page's tooltip. setTargetText puts it on both the page widget and its tab.
LanguageTarget pageTip(const char *name) { return {LanguageTarget::PageToolTip, QString::fromLatin1(name)}; }
// Targets that are fields of LanguageTexts rather than widgets, so they need no name.
const LanguageTarget languageName{LanguageTarget::LanguageName, QString()};
const LanguageTarget voltageLabelPrefix{LanguageTarget::VoltageLabelPrefix, QString()};

// Plain tooltip targets for a list of names, used where one help text is copied to many controls.
QList<LanguageTarget> tips(std::initializer_list<const char *> names)
{
    QList<LanguageTarget> targets;
    for (const char *name : names)
        targets.append(tip(name));
    return targets;
}

// Builder for one table row. Its setters return the builder so that calls can be chained, and the
// implicit conversion turns it into the LanguageEntry stored in the table.
class Entry
{
public:
    // A null default means the key itself is the default text. For example, "Find" shows "Find"
    // when the file lacks the key.
    Entry(const QString &section, const char *key, const char *defaultText, QList<LanguageTarget> targets)
    {
        m_entry.section = section;
        m_entry.key = QString::fromLatin1(key);
        m_entry.defaultText = defaultText ? QString::fromLatin1(defaultText) : m_entry.key;
        m_entry.targets = std::move(targets);
    }

    // After the targets are set, the text that `source` then reads back is copied to each of
    // `copies`. `source` is one of the entry's own targets, so the copies match it. The copies are
    // not written back, because writeBackLanguage reads only the first target.
    Entry &copiedTo(const LanguageTarget &source, QList<LanguageTarget> copies)
    {
        m_entry.copySource = source;
        m_entry.copies = std::move(copies);
        return *this;
    }

    // The entry is still applied from the file, but writeBackLanguage never adds it to the file.
    Entry &notWrittenBack()
    {
        m_entry.writtenBack = false;
        return *this;
    }

    // The default text is left empty here. applyLanguage passes callTestHint's text instead,
    // because that text depends on a caption known only after the Language section is applied.
    Entry &defaultIsCallTestHint()
    {
        m_entry.defaultText.clear();
        m_entry.defaultIsCallTestHint = true;
        return *this;
    }

    operator LanguageEntry() const { return m_entry; }

private:
    LanguageEntry m_entry;
};

// A caption whose default is its key.
Entry language(const char *key, QList<LanguageTarget> targets)
{
    return Entry(LanguageSection::Language, key, nullptr, std::move(targets));
}

Entry language(const char *key, const char *defaultText, QList<LanguageTarget> targets)
{
    return Entry(LanguageSection::Language, key, defaultText, std::move(targets));
}

// The messages, as LanguageTexts knows them.
QList<LanguageEntry> messages()
{
    QList<LanguageEntry> entries;
    // One entry per default known to LanguageTexts, in its order. The key also names the message
    // to set, so the INI key and the message name are the same string.
    for (const LanguageTexts::MessageDefault &message : LanguageTexts::messageDefaults()) {
        LanguageEntry entry;
        entry.section = LanguageSection::Messages;
        entry.key = message.key;
        entry.defaultText = message.text;
        entry.targets = {{LanguageTarget::Message, message.key}};
        entries.append(entry);
    }
    return entries;
}

Entry help(const char *key, QList<LanguageTarget> targets, const char *defaultText)
{
    return Entry(LanguageSection::Help, key, defaultText, std::move(targets));
}

// The order within each section is the order in which entries are applied. When two entries name
// the same target, the later one wins.
QList<LanguageEntry> buildTable()
{
    QList<LanguageEntry> table = {
        language("Language", "Eng", {languageName}),
        language("LoadError", "SIM Load Error", {caption("LoadError")}),
        language("Phone:", {caption("Label7")}),
        language("Text:", {caption("Label8")}),
        language("Signal strength", {caption("Label19")}),
        language("Verify Phone Book", {caption("Test")}),
        language("Insert Line", {caption("InsLine")}),
        language("Delete Line", {caption("DelLine")}),
        language("Find", {caption("Find")}),
        language("Find Next", {caption("FindNext")}),
        language("Sort", {caption("Sort")}),
        language("Load", {caption("LoadPHONE"), caption("LoadSIMPC"), caption("LoadParamPC"), caption("LoadFromGate")})
            .copiedTo(caption("LoadFromGate"), {caption("LoadFromGate1")}),
        language("Save", {caption("SavePhone"), caption("SaveSIMPC"), caption("SaveParamPC"), caption("SaveMonitor"),
                          caption("SetToGate"), caption("SaveGSMMonitor")})
            .copiedTo(caption("SetToGate"), {caption("SetToGate1")}),
        language("Input1", {caption("GroupBox22")}),
        language("Input2", {caption("GroupBox23")}),
        language("Input3", {caption("GroupBox24")}),
        language("Input2 Counter", {caption("GroupBox25")}),
        language("Count Max", {caption("Label78")}),
        language("Count Max - phone num.", {caption("Label79")}),
        language("SMS Max - phone num.", {caption("Label62")}),
        language("Count Multiple", {caption("Label80")}),
        language("Count Multiple - phone num.", {caption("Label81")}),
        language("SMS Multiple - phone num.", {caption("Label63")}),
        language("Hi (Deactivate) phone num.", {caption("Label72")})
            .copiedTo(caption("Label72"), {caption("Label74"), caption("Label76")}),
        language("Lo (Activate) phone num.", {caption("Label73")})
            .copiedTo(caption("Label73"), {caption("Label75"), caption("Label77")}),
        language("Special Numbers for Inputs", {page("TabSheet12")}),
        language("Special Numbers for Counter", {page("TabSheet14")}),
        language("Special Numbers for  ACCU Test", {page("TabSheet10")}),
        language("Special Number for Connection Test", {page("TabSheet11")}),
        language("ACCU DEATH OR NOT CONNECTED", {caption("Label64")}),
        language("POWER ACCU LOW (CONTROL 230V)", {caption("Label65")}),
        language("CAPACITY ACCU LOW (CHANGE ACCU)", {caption("Label66")}),
        language("Phone num. to connection", {caption("Label67")}),
        language("PHONES", "PHONE book", {page("PHONE")}),
        language("MONITOR", "MONITOR of system", {page("TabSheet1")}),
        language("START", {page("TabSheet3")}),
        language("RINGING", "RINGING during start", {caption("Ringing")}),
        language("Disable", {caption("DisableAMR")}),
        language("PIN info", {caption("PINinfo")}),
        language("PIN enable", {caption("PINenable")}),
        language("PIN disable", {caption("PINdisable")}),
        language("Login", "Log to GSM", {caption("Login")}),
        language("Only home operator", {item("Login", 0)}),
        language("Password", {caption("Heslo")}),
        language("Reload", {caption("ReLoad")}),
        language("Status SMS", {caption("StatusSMS")}),
        language("Send status SMS", {caption("Status")}),
        language("Days", {caption("Label2")}).copiedTo(caption("Label2"), {caption("Label68")}),
        language("Restart", "Restart Countdown", {caption("Restart")}),
        language("For phone number", {caption("StatusNumber")}),
        language("CALL", {page("TabSheet2")}),
        language("Typ tone", {caption("TypTone")}),
        language("GATE", {caption("GATE")}),
        language("Call Progress Tones", {caption("CallProgressTons")}),
        language("Reverse polarity", {caption("Polarita")}),
        language("ECHO", {caption("ECHO")}),
        language("Outgoing", {page("TabSheet5")}),
        language("Billing", {caption("Tarif")}),
        language("Billing Pulses", {caption("Pulse")}),
        language("None", {item("Pulse", 0)}),
        language("start + per", {caption("Label29")}),
        language("s", {caption("Label30"), caption("Label41"), caption("Label43"), caption("Label1")}),
        language("Outgoing volume", {caption("OutgoingVolume")}),
        language("CLIR", {caption("CLIR")}),
        language("Call only 10min", {caption("DobaHovoru")}),
        language("Beep minutely", "Beep each minute", {caption("MinuteBeep")}),
        language("Permitted dir.", {caption("GroupBox7")}),
        language("Incomming", {page("TabSheet6")}),
        language("CLIP", {caption("CLIP")}).copiedTo(caption("CLIP"), {caption("CLIPBGB")}),
        language("NONE", {item("CLIP", 0)}),
        language("Incomming volume", {caption("IncommingVolume")}),
        language("Dial", {page("TabSheet7"), caption("Dial")}),
        language("DTMF/PULSE", {item("Dial", 0)}),
        language("PULSE", {item("Dial", 1)}),
        language("DTMF", {item("Dial", 2)}),
        language("DTMF Outband", {caption("DTMFOUT")}),
        language("Confirmation", "Confirmation char.", {caption("PotvrZnak")}),
        language("Waiting for number", {caption("Label40")}),
        language("Waiting for dial", {caption("Label42")}),
        language("Digits for dial", {caption("Label44")}),
        language("Dial Delay", "Dial delay", {caption("Label45")}),
        language("System Monitor", {page("TabSheet4")}),
        language("GSM signal Monitor", {page("TabSheet8")}),
        language("Mode", {caption("Rezim")}),
        language("Active", {item("Rezim", 0)}),
        language("Pasive", {item("Rezim", 1)}),
        language("GSM Net Scan", {caption("GSMScan")}),
        language("Start", {item("GSMScan", 0), item("SignalStrengthScan", 0)}),
        language("Stop", {item("GSMScan", 1), item("SignalStrengthScan", 1)}),
        language("Signal Strength Scan", {caption("SignalStrengthScan")}),
        language("TitleCaptions", "Name,Phone", {columnTitles("PhoneBook1")}),
        language("CallBack", "CallBack to GSM", {caption("CallBack")}),
        language("MissCallSMS", "MissCall SMS", {caption("MissCallSMS")}),
        language("External", "External Line", {page("TabSheet9")}),
        language("SpeedDial", "Speed Dial", {caption("GroupBox8")}),
        language("SpeedDial Waiting", "Waiting for dial", {caption("Label15")}),
        language("Redirection", "Redirection to GSM", {caption("GroupBox9")}),
        language("RedirSMS", "Info SMS", {caption("rejectSMS")}),
        language("Detection PSTN", "External Line detection", {caption("DetLine")}),
        language("Voltage", {caption("Label20")}).copiedTo(caption("Label20"), {page("EventVoltage")}),
        language("Voltage on board", {voltageLabelPrefix}),
        language("wait", {caption("Label21")}).copiedTo(caption("Label21"), {caption("Label52"), caption("Label50")}),
        language("phone", {caption("Label17")})
            .copiedTo(caption("Label17"), {caption("Label24"), caption("Label27"), caption("Label54")}),
        language("SMS", {caption("Label18")})
            .copiedTo(caption("Label18"), {caption("Label25"), caption("Label28"), caption("Label51"), caption("Label53")}),
        language("Log In", "LogIn", {page("EventLogIn")}).notWrittenBack(),
        language("Ring", {caption("Label47")}).copiedTo(caption("Label47"), {page("EventRing")}).notWrittenBack(),
        language("Port1", {caption("GroupBox14")}).notWrittenBack(),
        language("Port2", {caption("GroupBox15")}).notWrittenBack(),
        language("Port3", {caption("GroupBox17")}).notWrittenBack(),
        language("Event Monitor", {caption("GroupBox10")}).notWrittenBack(),
    };
    // The message entries sit between the two lists only for writeBackLanguage's order;
    // applyLanguage picks entries by section, not by position.
    table += messages();
    // Help entries set tooltips. Their keys differ from the Language keys, because the sections
    // are separate in the file.
    table += QList<LanguageEntry>{
        help("Phone numbers", {tip("Numbers")}, "Number of phone numbersin downloaded list"),
        help("Find", {tip("Find")}, "Search for name or phone number within selected field"),
        help("FindNext", {tip("FindNext")}, "Search for next name or phone number in the list"),
        help("Sort", {tip("Sort")}, "Sort phone book in alphabetical order"),
        help("FindName", {tip("FindName")}, "Enter all or part of name here"),
        help("FindPhone", {tip("FindPhone")}, "Enter all or part of phone number here"),
        help("LoadSIMPC", {tip("LoadSIMPC")}, "Load phone numbers from PC"),
        help("SaveSIMPC", {tip("SaveSIMPC")}, "Save phone numbers to PC"),
        help("SMeter", {tip("Smeter")}, "Signal is good, when colour is green or blue."),
        help("Indicator", {tip("LED")}, "Indication of serial transmission (flashing red = error in translation)"),
        help("PINinfo", {tip("PINinfo")}, "PIN information (PIN change by phone only)"),
        help("Password", {tip("Heslo")}, "Password to enter Gate programming mode (programming, phone book etc..)"),
        help("ReLoad", {tip("ReLoad")}, "Parametres reloading after correction of wrong inserted password"),
        help("Status SMS", {tip("StatusSMS")},
             "Status SMS periodical sending: Date, Time, Oper, signal strength in dBm, CELL (BTS number),Temp,Volts,LastCall"),
        help("Send status SMS", {tip("Status")}, "Status SMS sending permitted"),
        help("Days", {tip("Days")}, "Number of days after which is SMS sent"),
        help("Restart", {tip("Restart")}, "After sending of setting  to Gate will be days counter count since begining"),
        help("For phone number", {tip("StatusNumber")}, "Telephone number on which is Status SMS sent"),
        help("Ringing", {tip("Ringing")}, "Ringing time duration after Gateway start (registration to PBX)"),
        help("AMR", {tip("AMR")}, "Disable automatic AMR activation"),
        help("Login", {tip("Login")}, "Process of GSM net registration- only domestic / all - best signal strength"),
        help("LoginLTE", {tip("LTESet")}, "Access Point Name for registration to LTE"),
        help("Billing", {tip("Pulse")}, "Setting of tax pulses period"),
        help("Billing per", {tip("Puls")}, "Tax pulse during call start and after preprogrammed  number of seconds"),
        help("CLIR", {tip("CLIR")}, "CLIR function activation!CAUTION Must be allowed by operator!"),
        help("OutgoingVolume", {tip("OutgoingVolume")},
             "Volume setting in outgoing direction(higher number - higher volume)"),
        help("Call only 10min", {tip("DobaHovoru")}, "Restriction of call duration (possibility to prolong by dial\"#\")"),
        help("Minute Beep", {tip("MinuteBeep")}, "Beep each minute in call - notification of GSM call"),
        help("direct", {tip("Smer1")}, "Setting of permitted direction for outgoing call")
            .copiedTo(tip("Smer1"), tips({"Smer2", "Smer3", "Smer4", "Smer5", "Smer6", "Smer7", "Smer8", "Smer9"})),
        help("CLIP", {tip("CLIP")}, "Setting of CLIP parametres").copiedTo(tip("CLIP"), {tip("CLIPBGB")}),
        help("IncommingVolume", {tip("IncommingVolume")},
             "Volume setting in incoming direction(higher number - higher volume)"),
        help("Dial", {tip("Dial")}, "Setting of accepted type of dial"),
        help("DTMF", {tip("DTMFOUT")}, "Outgoing DTMF in the voice channel or voice channel out"),
        help("Char", {tip("PotvrZnak")}, "Confirmation character to immediate dial of inserted phone number"),
        help("+", {tip("CheckBox1")}, "Dial of 00 is evaluated as +"),
        help("WaitingNum", {tip("WaitingNum")}, "Waiting time for dial next digit - then is dial evaluated as completed"),
        help("WaitingDial", {tip("WaitingDial")}, "Waiting time for first digit after pick up"),
        help("Digits", {tip("Digits")}, "After dial of preprogrammed number of digits the number is evaluated as completed"),
        help("Dial Delay", {tip("CutDeadDials")}, "Dial unavailable after pick up"),
        help("Typ Tones", {tip("TypTone")}, "Dial tone type"),
        help("Load From Gate", {tip("LoadFromGate")}, "Read setting from Gateway")
            .copiedTo(tip("LoadFromGate"), {tip("LoadFromGate1")}),
        help("Save To Gate", {tip("SetToGate")}, "Save setting into Gateway").copiedTo(tip("SetToGate"), {tip("SetToGate1")}),
        help("CallProgressTons", {tip("CallProgressTons")}, "Activation of specific tone during call part search"),
        help("Polarity", {tip("Polarita")}, "Line polarity change during start and end of the call"),
        help("ECHO", {tip("ECHO")}, "Set intensity of echo cancellation").notWrittenBack(),
        help("LoadParamPC", {tip("LoadParamPC")}, "Parametres loading from PC file"),
        help("SaveParamPC", {tip("SaveParamPC")}, "Parametres saving into PC file"),
        help("GSM Monitor", {tip("GSMmonitor")}, "GSM network parametres monitor"),
        help("Signal Strength Scan", {tip("SignalStrengthScan")}, "Start/Stop signal strength scaning"),
        help("GSM Scan", {tip("GSMScan")}, "Start/Stop GSM net scaning"),
        help("SaveGSMMonitor", {tip("SaveGSMMonitor")}, "Saving of GSM network parametres into file"),
        help("Mode", {tip("Rezim")}, "Switching of programming mode - FOR SERVICE PEOPLE ONLY!"),
        help("BdSet", {tip("BdSet")}, "Switching Baud rate - FOR SERVICE PEOPLE ONLY!"),
        help("Version", {tip("Version")}, "Display of GSM modul version - FOR SERVICE PEOPLE ONLY!"),
        help("Profil", {tip("Profil")}, "Display of used GSM modul profile - FOR SERVICE PEOPLE ONLY!"),
        help("IMEI", {tip("IMEI")}, "Display of GSM modul IMEI - FOR SERVICE PEOPLE ONLY!"),
        help("Verify", {tip("Test")}, "Verification of correct data format in phone book"),
        help("LineIn", {tip("InsLine")}, "Insert a row into a phone book."),
        help("LineDel", {tip("DelLine")}, "Delete a row from a phone book."),
        help("CALLD", {tip("CALLIN1D")}, "This phone number is called when the input is deactivated.")
            .copiedTo(tip("CALLIN1D"), {tip("CALLIN2D"), tip("CALLIN3D")}),
        help("CALLA", {tip("CALLIN1A")}, "This phone number is called when the input is activated.")
            .copiedTo(tip("CALLIN1A"), {tip("CALLIN2A"), tip("CALLIN3A")}),
        help("CountMax", {tip("CountMax")}, "The maximum number of pulses after which the counter is reset."),
        help("CountMaxPhone", {tip("CountMaxPhone")}, "This phone number is called when the counter is reset."),
        help("SMSMAXPhone", {tip("SMSMAXPhone")}, "The SMS \"MAX COUNT\" is sent to this number when the counter is reset."),
        help("CountMultip", {tip("CountMultip")}, "Calling after reaching a multiple in the counter."),
        help("CountMultiPhone", {tip("CountMultiPhone")}, "This phone number is called when the counter reaches a multiple."),
        help("SMSMODPhone", {tip("SMSMODPhone")},
             "The SMS \"COUNT IS MULTIPLE OF xx\" is sent to this number when the counter reaches a multiple of xx."),
        help("CALLACD", {tip("CALLACD")}, "This phone number is called, when accu is death or not connected."),
        help("CALLPWACL", {tip("CALLPWACL")}, "This phone number is called, when power accu is low."),
        help("CALLACL", {tip("CALLACL")}, "This phone number is called when the capacity accu is low."),
        help("CALLTEST", {tip("CALLTEST")}, nullptr).defaultIsCallTestHint(),
        help("Load SIM", {tip("LoadPHONE")}, "Load phone numbers from SIM."),
        help("Save SIM", {tip("SavePhone")}, "Save phone numbers to SIM"),
        help("PhoneBook", {tip("PhoneBook1")}, "Table for edition of phone book"),
        help("Monitor", {tip("Monitor")}, "Monitoring serial communication."),
        help("SaveMonitor", {tip("SaveMonitor")}, "Save monitored serial communication."),
        help("CallBack", {tip("CallBack")}, "Automatic call back"),
        help("MissCallSMS", {tip("MissCallSMS")}, "SMS with missed calls when busy in the next channel"),
        help("SpeedDial", {tip("GroupBox8")}, "4 memories for speed dialling"),
        help("SpeedDial Waiting", {tip("Label15")}, "waiting for speed dial or dial in"),
        help("Redirection", {tip("GroupBox9")}, "call forwarding to GSM when call is not accepted"),
        help("RedirSMS", {tip("rejectSMS")}, "SMS info about caller number after call rejection"),
        help("PhoneRedir", {tip("memGSM")}, "phone number where is forward the call"),
        help("Detection PSTN", {tip("DetLine")}, "Detection of current passage PSTN"),
        help("Voltage", {tip("EVoltageV")}, "Limit voltage on board. At the lower, SMS is sent."),
        help("wait", {tip("EVTime")}, "The minimum duration of the event to send SMS.")
            .copiedTo(tip("EVTime"), tips({"P1Time", "P2Time", "P3Time"})),
        help("Activate", {tip("EvVActivate")}, "Activate the event monitor.")
            .copiedTo(tip("EvVActivate"),
                      tips({"EvLActivate", "EvRActivate", "EvP1Activate", "EvP2Activate", "EvP3Activate"})),
        help("Deactivate", {tip("EvVDeactivate")}, "Deactivate the event monitor.")
            .copiedTo(tip("EvVDeactivate"),
                      tips({"EvLDeactivate", "EvRDeactivate", "EvP1Deactivate", "EvP2Deactivate", "EvP3Deactivate"})),
        help("Voltage Monitor", {pageTip("EventVoltage")},
             "Monitor the voltage on the board (SMS is sent when the voltage is lower than the set)"),
        help("Phone", {tip("EVPhone")}, "Telephone number for sending SMS.")
            .copiedTo(tip("EVPhone"), tips({"ELPhone", "ERPhone", "EP1Phone", "EP2Phone", "EP3Phone"})),
        help("SMS", {tip("EVSMS")}, "Text SMS")
            .copiedTo(tip("EVSMS"), tips({"ELSMS", "ERSMS", "EP1SMS", "EP2SMS", "EP3SMS"})),
        help("LogIn Monitor", {pageTip("EventLogIn")},
             "Monitor log into the network (SMS is sent after logging into the network)."),
        help("Ring Monitor", {pageTip("EventRing")},
             "Monitor the number of rings without a pickup (SMS is sent when exceeded a set number of rings)."),
        help("Rings", {tip("ERings")}, "Number of rings."),
        help("Port Monitor", {pageTip("EventInp")},
             "Monitor conditions at the inputs (SMS is sent when the status of the input  Hi / lo longer than the set)."),
    };
    return table;
}

// ---- Reaching the targets --------------------------------------------------

// The tab set a page belongs to: the page sits in the tab set's own stack.
QTabWidget *tabSetOf(QWidget *page)
{
    // QTabWidget keeps its pages inside a QStackedWidget of its own, so a page's grandparent is
    // its tab set.
    QWidget *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    // The indexOf check rejects a page whose grandparent happens to be a QTabWidget without the
    // page being one of its tabs. Such a page gets no tab title or tab tooltip.
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Only labels, buttons and group boxes have a caption here. Any other widget yields no value, so
// no copy is made from it.
std::optional<QString> captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    return std::nullopt;
}

// Widgets of any other kind are left as they are.
void setCaption(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
}

// A column without a header item reads as empty. This includes columns past the table's end, since
// only TitledColumns titles are ever asked for.
QString columnTitle(const QTableWidget *grid, int column)
{
    const QTableWidgetItem *header = grid->horizontalHeaderItem(column);
    return header ? header->text() : QString();
}

// A missing header item is created so that the title can be shown. The table takes ownership of
// the new item.
void setColumnTitle(QTableWidget *grid, int column, const QString &title)
{
    if (QTableWidgetItem *header = grid->horizontalHeaderItem(column))
        header->setText(title);
    else
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(title));
}

// The phone book's two columns, matching the default "Name,Phone".
constexpr int TitledColumns = 2;

// Reads the text a target now shows, for copies and for writing back. No value means there is no
// such widget, or it is of a kind the target cannot be read from; callers then leave things as
// they are.
std::optional<QString> targetText(const QWidget *window, const LanguageTexts &texts, const LanguageTarget &target)
{
    // Targets that live in LanguageTexts are answered without a window.
    switch (target.kind) {
    case LanguageTarget::LanguageName:
        return texts.languageName;
    case LanguageTarget::VoltageLabelPrefix:
        return texts.voltageLabelPrefix;
    case LanguageTarget::Message:
        return texts.message(target.name);
    default:
        break;
    }

    // Widgets are found by object name anywhere among the window's descendants. A null window
    // finds nothing.
    QWidget *control = window ? window->findChild<QWidget *>(target.name) : nullptr;
    if (!control)
        return std::nullopt;
    switch (target.kind) {
    case LanguageTarget::Caption:
        return captionOf(control);
    case LanguageTarget::PageCaption:
        // A page outside a tab set has no tab title to read.
        if (QTabWidget *tabs = tabSetOf(control))
            return tabs->tabText(tabs->indexOf(control));
        return std::nullopt;
    case LanguageTarget::RadioItem:
        if (QRadioButton *option = RadioGroup::item(qobject_cast<QGroupBox *>(control), target.item))
            return option->text();
        return std::nullopt;
    case LanguageTarget::ColumnTitles:
        // QTableWidget is itself an item view, so it is tested first and read through its header
        // items rather than through its model.
        if (auto *grid = qobject_cast<QTableWidget *>(control)) {
            QStringList titles;
            // Exactly TitledColumns titles are always read, with missing columns as empty strings.
            // For example, headers "Name" and "Phone" give "Name,Phone".
            for (int column = 0; column < TitledColumns; ++column)
                titles.append(columnTitle(grid, column));
            return joinCommaText(titles);
        }
        // Any other item view is read through its model's horizontal header data.
        if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->model()) {
            QStringList titles;
            for (int column = 0; column < TitledColumns; ++column)
                titles.append(view->model()->headerData(column, Qt::Horizontal).toString());
            return joinCommaText(titles);
        }
        return std::nullopt;
    // Both kinds read the page or control's own tooltip, not the tab's.
    case LanguageTarget::ToolTip:
    case LanguageTarget::PageToolTip:
        return control->toolTip();
    default:
        return std::nullopt;
    }
}

// The counterpart of targetText. A target it cannot reach is skipped without notice, so a language
// file may name controls the window lacks.
void setTargetText(QWidget *window, LanguageTexts &texts, const LanguageTarget &target, const QString &text)
{
    switch (target.kind) {
    case LanguageTarget::LanguageName:
        texts.languageName = text;
        return;
    case LanguageTarget::VoltageLabelPrefix:
        texts.voltageLabelPrefix = text;
        return;
    case LanguageTarget::Message:
        // An unknown message name is added to the map, not ignored.
        texts.messages[target.name] = text;
        return;
    default:
        break;
    }

    // The lookup and the kinds handled below mirror targetText, so a text set here reads back the
    // same way.
    QWidget *control = window ? window->findChild<QWidget *>(target.name) : nullptr;
    if (!control)
        return;
    switch (target.kind) {
    case LanguageTarget::Caption:
        setCaption(control, text);
        break;
    case LanguageTarget::PageCaption:
        if (QTabWidget *tabs = tabSetOf(control))
            tabs->setTabText(tabs->indexOf(control), text);
        break;
    case LanguageTarget::RadioItem:
        if (QRadioButton *option = RadioGroup::item(qobject_cast<QGroupBox *>(control), target.item))
            option->setText(text);
        break;
    case LanguageTarget::ColumnTitles:
        // Split titles are set only for columns the table has. A title that is missing from the
        // text clears its column, because value() yields an empty string. For example, "Name"
        // alone sets column 0 to "Name" and column 1 to "".
        if (auto *grid = qobject_cast<QTableWidget *>(control)) {
            const QStringList titles = splitCommaText(text);
            for (int column = 0; column < TitledColumns && column < grid->columnCount(); ++column)
                setColumnTitle(grid, column, titles.value(column));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(control); view && view->model()) {
            const QStringList titles = splitCommaText(text);
            for (int column = 0; column < TitledColumns && column < view->model()->columnCount(); ++column)
                view->model()->setHeaderData(column, Qt::Horizontal, titles.value(column));
        }
        break;
    case LanguageTarget::ToolTip:
        control->setToolTip(text);
        break;
    // The tab's tooltip is set as well as the page's, because hovering the tab does not show the
    // page's own tooltip.
    case LanguageTarget::PageToolTip:
        control->setToolTip(text);
        if (QTabWidget *tabs = tabSetOf(control))
            tabs->setTabToolTip(tabs->indexOf(control), text);
        break;
    default:
        break;
    }
}

// `defaultText` is passed separately so that applyLanguage can give the call-test hint in place of
// the entry's own default.
void applyEntry(const IniFile &ini, QWidget *window, LanguageTexts &texts, const LanguageEntry &entry,
                const QString &defaultText)
{
    // A key absent from the file gives the default. A key present with an empty value gives the
    // empty string, which clears the targets.
    const QString text = ini.readString(entry.section, entry.key, defaultText);
    for (const LanguageTarget &target : entry.targets)
        setTargetText(window, texts, target, text);
    // Copying happens after every own target is set, so the source already shows the new text.
    if (!entry.copySource)
        return;
    // If the source cannot be read, for instance when its widget is missing, the copies keep their
    // old text.
    if (const std::optional<QString> copy = targetText(window, texts, *entry.copySource)) {
        for (const LanguageTarget &target : entry.copies)
            setTargetText(window, texts, target, *copy);
    }
}

} // namespace

// Built on the first call only; a function-local static is initialised once, even with several
// threads.
const QList<LanguageEntry> &languageTable()
{
    static const QList<LanguageEntry> table = buildTable();
    return table;
}

// The Days caption is passed in so that the hint names it as the user sees it in the chosen
// language.
QString callTestHint(const QString &daysCaption)
{
    return QStringLiteral("This phone number is called periodically in setted number of days (see \"") + daysCaption
        + QStringLiteral("\" below ).");
}

// The sections are applied in this fixed order. The hint must be computed after the Language
// section and before the Help section, whose CALLTEST entry uses it as its default.
void applyLanguage(const IniFile &ini, QWidget *window, LanguageTexts &texts)
{
    // The hint stays empty until the Language pass has run. Only Help entries ask for it, and they
    // come after that pass.
    QString hint;
    for (const QString &section : {LanguageSection::Language, LanguageSection::Messages, LanguageSection::Help}) {
        // The whole table is scanned once per section, keeping each section's entries in table
        // order.
        for (const LanguageEntry &entry : languageTable()) {
            if (entry.section == section)
                applyEntry(ini, window, texts, entry, entry.defaultIsCallTestHint ? hint : entry.defaultText);
        }
        // The hint names the "Days" caption as the captions now stand.
        if (section == LanguageSection::Language)
            hint = callTestHint(targetText(window, texts, caption("Label68")).value_or(QString()));
    }
}

// Fills the file with the texts the window shows now. Run after applyLanguage, this writes each
// key's current value, so a file missing keys gets them with their defaults. The file is only
// changed in memory until IniFile::save is called.
void writeBackLanguage(IniFile &ini, const QWidget *window, const LanguageTexts &texts)
{
    for (const LanguageEntry &entry : languageTable()) {
        if (!entry.writtenBack)
            continue;
        // Only the first target is read. For CALLTEST this writes back the hint as it was applied.
        // An unreadable target writes nothing, so the file keeps its value.
        if (const std::optional<QString> text = targetText(window, texts, entry.targets.constFirst()))
            ini.writeString(entry.section, entry.key, *text);
    }
}

// Blanks, meaning the space and every control character below it, separate unquoted items just as
// a comma does. For example, "Name Phone" gives two items. A quoted item keeps commas and blanks,
// and a doubled quote inside it gives one quote. Tracing "Name, \"A,\"\"B\"\"\"," gives "Name",
// then A,"B", then an empty item for the trailing comma. An empty or all-blank text gives no items
// at all.
QStringList splitCommaText(const QString &text)
{
    const auto isBlank = [](QChar c) { return c.unicode() <= u' '; };
    const qsizetype length = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < length && isBlank(text[i]))
            ++i;
    };

    QStringList items;
    skipBlanks();
    while (i < length) {
        QString item;
        // A missing closing quote ends the item at the end of the text, keeping what was read.
        if (text[i] == u'"') {
            // Up to the closing quote; a doubled quote stands for one.
            for (++i; i < length; ++i) {
                if (text[i] != u'"') {
                    item += text[i];
                } else if (i + 1 < length && text[i + 1] == u'"') {
                    item += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            // An unquoted item may be empty, as with a leading comma: ",x" gives "" and "x".
            const qsizetype start = i;
            while (i < length && !isBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);

        // Blanks after an item are skipped so that "a , b" still gives "a" and "b".
        skipBlanks();
        // Without a comma, the loop starts the next item right where the blanks ended.
        if (i < length && text[i] == u',') {
            ++i;
            skipBlanks();
            // A comma at the end still ends an item: the empty one after it.
            if (i == length)
                items.append(QString());
        }
    }
    return items;
}

// The inverse of splitCommaText for the texts it produces. For example, ["Name", "A,\"B\""] gives
// Name,"A,""B""" and splits back to the same list.
QString joinCommaText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        // Any character that splitCommaText treats as a separator or as a quote forces quotes.
        const bool needsQuotes = std::any_of(item.begin(), item.end(), [](QChar c) {
            return c.unicode() <= u' ' || c == u',' || c == u'"';
        });
        // An empty item is written bare, as nothing between commas. splitCommaText reads that back
        // as an empty item, except for a list holding only one empty item, which joins to "" and
        // splits to no items.
        if (needsQuotes)
            parts.append(u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"');
        else
            parts.append(item);
    }
    return parts.join(u',');
}
