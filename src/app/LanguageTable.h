#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;
class QWidget;
struct LanguageTexts;

// Every text a user may translate lives in the settings file, in the sections
// "Language" (captions), "Messages" (message box texts) and "Help" (tooltips).
// languageTable() names, for each key, its built-in English text and where
// the text goes. Controls are found in the window by objectName; a control
// the window doesn't have is passed over.

// One place that receives the text of an entry.
struct LanguageTarget
{
    enum Kind {
        Caption,            // text of a label, button, check box or radio button; title of a group
        PageCaption,        // tab text of a page of a tab set
        RadioItem,          // text of option `item` of a radio group (see RadioGroup.h)
        ColumnTitles,       // titles of the two columns of a grid, as one comma text
        ToolTip,            // tooltip of a control
        PageToolTip,        // tooltip of a page and of its tab
        LanguageName,       // LanguageTexts::languageName
        VoltageLabelPrefix, // LanguageTexts::voltageLabelPrefix
        Message,            // LanguageTexts message named `name`
    };

    Kind kind;
    QString name; // objectName of the control, or the key of the message
    int item = -1;
};

struct LanguageEntry
{
    QString section;
    QString key;
    QString defaultText;
    // The default is the "CALLTEST" hint, which names the current "Days" caption.
    bool defaultIsCallTestHint = false;
    // All targets get the value; the first one is read when writing back.
    QList<LanguageTarget> targets;
    // Controls without an entry of their own that take a copy of one target's
    // text right after that target got it.
    std::optional<LanguageTarget> copySource;
    QList<LanguageTarget> copies;
    bool writtenBack = true;
};

namespace LanguageSection {
inline const QString Language = QStringLiteral("Language");
inline const QString Messages = QStringLiteral("Messages");
inline const QString Help = QStringLiteral("Help");
} // namespace LanguageSection

// All entries in reading order: "Language", then "Messages", then "Help".
const QList<LanguageEntry> &languageTable();

// Reads every entry, with its built-in default, and gives it to its targets.
void applyLanguage(const IniFile &ini, QWidget *window, LanguageTexts &texts);

// Writes every entry that is written back, from the current text of its first
// target. An entry whose first target the window lacks is left as it is.
void writeBackLanguage(IniFile &ini, const QWidget *window, const LanguageTexts &texts);

// The "CALLTEST" hint for the given "Days" caption.
QString callTestHint(const QString &daysCaption);

// Comma text: items separated by commas, an unquoted blank also separating
// them; an item holding a comma, a blank or a double quote is enclosed in
// double quotes, inner double quotes doubled.
QStringList splitCommaText(const QString &text);
QString joinCommaText(const QStringList &items);
