/*
 * Keeps the gate view's controls as maps and sets keyed by control name. Unset names read back as
 * empty text, index -1, unchecked, enabled and shown. FakeGateParamView hands out this store and
 * logs sound and end requests as "sound" and "end" in events.
 */
#pragma once

#include "gateparams/ControlAccess.h"
#include "gateparams/GateParamView.h"

#include <QMap>
#include <QSet>
#include <QStringList>

// The window's controls as plain values by name. No control has a rule
// here: what is set is what reads back.
class FakeControls : public ControlAccess
{
public:
    // A list given items shows the item of its index until a text is set.
    QString text(const QString &name) const override
    {
        // An explicitly set text wins. The list item is used only when no text is set. Index -1 or
        // an index past the end gives an empty string through QStringList::value.
        if (texts.contains(name) || !lists.contains(name))
            return texts.value(name);
        return lists.value(name).value(index(name));
    }
    void setText(const QString &name, const QString &text) override { texts[name] = text; }
    int index(const QString &name) const override { return indexes.value(name, -1); }
    void setIndex(const QString &name, int index) override
    {
        indexes[name] = index;
        // Removing the text makes the list item show again after a new index is chosen.
        texts.remove(name);
    }
    bool checked(const QString &name) const override { return checks.value(name, false); }
    void setChecked(const QString &name, bool on) override
    {
        checks[name] = on;
        // A radio button unchecks the other one of its pair.
        static const QMap<QString, QString> pairs = {
            {QStringLiteral("PINenable"), QStringLiteral("PINdisable")},
            {QStringLiteral("Port1Hi"), QStringLiteral("Port1Lo")},
            {QStringLiteral("Port2Hi"), QStringLiteral("Port2Lo")},
            {QStringLiteral("Port3Hi"), QStringLiteral("Port3Lo")},
        };
        // Both directions are checked, so checking "Port1Lo" unchecks "Port1Hi" and the reverse.
        // Unchecking never touches the partner, and names outside the four pairs affect nothing
        // else.
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
            if (on && name == it.key())
                checks[it.value()] = false;
            if (on && name == it.value())
                checks[it.key()] = false;
        }
    }
    // Enabled and shown are the defaults, so only names put into the disabled or hidden sets read
    // false.
    bool enabled(const QString &name) const override { return !disabled.contains(name); }
    void setEnabled(const QString &name, bool on) override
    {
        if (on)
            disabled.remove(name);
        else
            disabled.insert(name);
    }
    bool shown(const QString &name) const override { return !hidden.contains(name); }
    void setShown(const QString &name, bool on) override
    {
        if (on)
            hidden.remove(name);
        else
            hidden.insert(name);
    }
    void setPageTabShown(const QString &page, bool on) override
    {
        if (on)
            hiddenTabs.remove(page);
        else
            hiddenTabs.insert(page);
    }
    void setFocus(const QString &name) override { focus = name; }

    QMap<QString, QStringList> lists;
    QMap<QString, QString> texts;
    QMap<QString, int> indexes;
    QMap<QString, bool> checks;
    QSet<QString> disabled;
    QSet<QString> hidden;
    QSet<QString> hiddenTabs;
    QString focus;
};

class FakeGateParamView : public GateParamView
{
public:
    ControlAccess &controls() override { return fake; }
    void playSavedSound() override { events << QStringLiteral("sound"); }
    void endProgram() override { events << QStringLiteral("end"); }

    FakeControls fake;
    QStringList events;
};
