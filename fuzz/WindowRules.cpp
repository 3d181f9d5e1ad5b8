/*
 * Makes the fake controls behave like the window's own. The window's Qt Designer forms are read
 * once into lists, radio groups, edit texts and check states. forms() parses every .ui file of the
 * pages folder on first use, walking widgets, layouts and items recursively; a group box names the
 * radio group of the buttons inside it. RuledControls and RuledSmsView send texts through the box
 * rules by way of settled, which runs a rule again until its result stops changing. Indexes are
 * bounded by the forms' lists and groups, but only while rulesOn is set.
 */
#include "WindowRules.h"

#include "FuzzSupport.h"

#include "events/EventFieldRules.h"
#include "engine/GateModel.h"
#include "gateparams/ParameterRules.h"
#include "phonebook/TextFilters.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>


namespace {

bool oneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        // The comparison is exact and case-sensitive.
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

struct List
{
    // The items in form order; start is the form's currentIndex, or 0 when the form sets none.
    QStringList items;
    int start = 0;
    bool editable = false;
};

struct RadioGroup
{
    // count is one past the highest button index seen; start stays -1 when no button is checked.
    int count = 0;
    int start = -1;
};

// The drop-down lists and radio groups of the window's pages, read from
// their Qt Designer forms, so that they stay as the window has them.
struct Forms
{
    // Keyed by the widget's object name; a widget of a later form with the same name replaces the
    // earlier one.
    QMap<QString, List> lists;
    QMap<QString, RadioGroup> groups;
    QMap<QString, QString> texts;  // edit boxes
    QMap<QString, bool> checks;    // check boxes and radio buttons
};

// The value of the <property name="..."> the reader stands on.
QString propertyValue(QXmlStreamReader &xml)
{
    QString value;
    // Keeps the text of the last child element, e.g. <property><string>abc</string></property>
    // gives "abc"; it is empty with no child. The reader ends on the property's end tag.
    while (xml.readNextStartElement()) {
        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return value;
}

// Declared ahead because readLayout and readChildren recurse into readWidget.
void readWidget(QXmlStreamReader &xml, Forms &forms, const QString &group);

// A layout's items: widgets and further layouts.
void readLayout(QXmlStreamReader &xml, Forms &forms, const QString &group)
{
    // Only <item> children hold content; their widgets and layouts keep the caller's group, so
    // buttons inside a group box's layout still count for it.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("item")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("widget"))
                readWidget(xml, forms, group);
            else if (xml.name() == QLatin1String("layout"))
                readLayout(xml, forms, group);
            else
                xml.skipCurrentElement();
        }
    }
}

// The children of a widget; radio buttons named "<group>_<n>" count for
// their group.
void readChildren(QXmlStreamReader &xml, Forms &forms, const QString &className, const QString &name,
                  const QString &group)
{
    List list;
    int radioIndex = -1;
    bool checked = false;
    QString text;
    // For example, group "CLIP" and button "CLIP_2" give index 2.
    if (className == QLatin1String("QRadioButton") && !group.isEmpty()
        && name.startsWith(group + QLatin1Char('_')))
        radioIndex = name.mid(group.size() + 1).toInt();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property")) {
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            const QString value = propertyValue(xml);
            if (property == QLatin1String("currentIndex"))
                list.start = value.toInt();
            else if (property == QLatin1String("editable"))
                list.editable = value == QLatin1String("true");
            else if (property == QLatin1String("checked"))
                checked = value == QLatin1String("true");
            else if (property == QLatin1String("text"))
                text = value;
        } else if (xml.name() == QLatin1String("item")) {
            while (xml.readNextStartElement())
                list.items << propertyValue(xml);
        } else if (xml.name() == QLatin1String("widget")) {
            // A QGroupBox hands its own name down as the group; any other widget passes on the
            // group it is in.
            readWidget(xml, forms, className == QLatin1String("QGroupBox") ? name : group);
        } else if (xml.name() == QLatin1String("layout")) {
            readLayout(xml, forms, className == QLatin1String("QGroupBox") ? name : group);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Recorded after the loop, once all the widget's own properties have been read; only these
    // four classes are kept.
    if (className == QLatin1String("QComboBox"))
        forms.lists.insert(name, list);
    else if (className == QLatin1String("QLineEdit"))
        forms.texts.insert(name, text);
    else if (className == QLatin1String("QCheckBox") || className == QLatin1String("QRadioButton"))
        forms.checks.insert(name, checked);
    if (radioIndex >= 0) {
        // operator[] creates the group at its first button; buttons 0, 1 and 3 give a count of 4,
        // and start is the last checked one.
        RadioGroup &radios = forms.groups[group];
        radios.count = qMax(radios.count, radioIndex + 1);
        if (checked)
            radios.start = radioIndex;
    }
}

void readWidget(QXmlStreamReader &xml, Forms &forms, const QString &group)
{
    // The attributes are read before readChildren moves the reader past the start tag.
    const QString className = xml.attributes().value(QLatin1String("class")).toString();
    const QString name = xml.attributes().value(QLatin1String("name")).toString();
    readChildren(xml, forms, className, name, group);
}

const Forms &forms()
{
    static const Forms read = [] {
        Forms result;
        const QDir pages(QStringLiteral(KORDEL_SOURCE_DIR "/src/window/pages"));
        for (const QString &file : pages.entryList({QStringLiteral("*.ui")})) {
            QFile form(pages.filePath(file));
            if (!form.open(QIODevice::ReadOnly))
                FuzzSupport::broken(QStringLiteral("cannot read the window's form ") + form.fileName());
            QXmlStreamReader xml(&form);
            while (!xml.atEnd()) {
                // Only top-level widgets start a walk: readWidget consumes the whole element, so
                // nested widgets are never visited twice.
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("widget"))
                    readWidget(xml, result, QString());
            }
        }
        // Without the Days list and the CLIP group, e.g. with an empty folder, the forms were not
        // found and the run stops.
        if (!result.lists.contains(QStringLiteral("Days")) || !result.groups.contains(QStringLiteral("CLIP")))
            FuzzSupport::broken(QStringLiteral("the window's forms in %1 lack the gate settings' lists").arg(pages.path()));
        return result;
    }();
    return read;
}

// A box takes its rule's result as a new text, which runs the rule again
// (window/FieldRules.cpp): the box ends where the rule changes nothing.
template<typename Rule>
QString settled(const QString &text, Rule rule)
{
    QString current = text;
    // Eight rounds at most: a rule that settles returns at the first unchanged result; one still
    // changing after eight calls is reported, and its eighth result is kept.
    for (int round = 0; round < 8; ++round) {
        const QString next = rule(current);
        if (next == current)
            return current;
        current = next;
    }
    // The window's box would go on setting its own text for ever.
    FuzzSupport::finding("box rules", QStringLiteral("a box rule does not settle"), text);
    return current;
}

} // namespace

RuledControls::RuledControls()
{
    // Parsing here means a missing or unreadable form stops the process at construction, not
    // halfway through a run.
    forms();
}

void RuledControls::startAsTheForms()
{
    for (auto it = forms().lists.cbegin(); it != forms().lists.cend(); ++it) {
        lists.insert(it.key(), it->items);
        // A list with no items starts at -1, as no selection.
        indexes.insert(it.key(), it->items.isEmpty() ? -1 : it->start);
    }
    for (auto it = forms().groups.cbegin(); it != forms().groups.cend(); ++it)
        indexes.insert(it.key(), it->start);
    // A map insert overwrites keys already present and keeps the others.
    texts.insert(forms().texts);
    checks.insert(forms().checks);
}

void RuledControls::setIndex(const QString &name, int index)
{
    if (rulesOn) {
        // With 3 items, index 5 becomes -1; a radio group of count 3 turns 7 into 2. Names that
        // are neither a list nor a group pass unchanged.
        if (const auto list = forms().lists.constFind(name); list != forms().lists.cend())
            index = index >= 0 && index < list->items.size() ? index : -1;
        else if (const auto group = forms().groups.constFind(name); group != forms().groups.cend())
            index = qBound(-1, index, group->count - 1);
    }
    FakeControls::setIndex(name, index);
}

void RuledControls::setText(const QString &name, const QString &text)
{
    if (!rulesOn) {
        FakeControls::setText(name, text);
        return;
    }
    // A list the user cannot type into takes the text as the index of the matching item, or -1
    // when it holds no such item.
    if (const auto list = forms().lists.constFind(name); list != forms().lists.cend() && !list->editable) {
        FakeControls::setIndex(name, int(list->items.indexOf(text)));
        return;
    }
    QString clean = text;
    // The rule is picked by control name; names in none of these branches go in unchanged.
    if (name.startsWith(QLatin1String("Smer")))
        clean = settled(text, TextFilters::filterCode);
    else if (name == QLatin1String("Pass"))
        clean = settled(text, ParameterRules::password);
    else if (oneOf(name, {"StatusPhone", "memGSM", "mem1", "mem2", "mem3", "mem4", "EVPhone", "ELPhone", "ERPhone",
                          "EP1Phone", "EP2Phone", "EP3Phone"})) {
        // The wildcard comes from the gate's model when one is set, and is '*' otherwise.
        const QChar wildcard = gateModel ? gateModel->simWildcard : QLatin1Char('*');
        clean = settled(text, [this, wildcard](const QString &t) {
            return TextFilters::filterNumber(t, maxLengthNumber, wildcard);
        });
    } else if (oneOf(name, {"EVoltageV", "EVoltageDV", "EVTime", "P1Time", "P2Time", "P3Time"}))
        clean = settled(text, EventFieldRules::twoDigits);
    else if (name == QLatin1String("ERings"))
        clean = settled(text, EventFieldRules::rings);
    FakeControls::setText(name, clean);
}

void RuledSmsView::setSlotNumber(int k, const QString &number)
{
    // Slot numbers use the international number rule, limited to maxLengthNumber.
    const auto rule = [this](const QString &t) { return TextFilters::filterIntlNumber(t, maxLengthNumber); };
    FakeSmsView::setSlotNumber(k, rulesOn ? settled(number, rule) : number);
}

void RuledSmsView::setSlotText(int k, const QString &text)
{
    FakeSmsView::setSlotText(k, rulesOn ? settled(text, TextFilters::filterSmsText) : text);
}
