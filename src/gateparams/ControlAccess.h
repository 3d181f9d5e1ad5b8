#pragma once

#include <QString>

// The window's controls by name, as the gate parameter record, the event
// record and the transfers read and write them. The window implements it
// over its widgets, where setting a control runs that control's own rule
// as any other change would; tests implement it over a map.
class ControlAccess
{
public:
    virtual ~ControlAccess() = default;

    // Edit boxes, and the text shown by a drop-down list.
    virtual QString text(const QString &name) const = 0;
    virtual void setText(const QString &name, const QString &text) = 0;
    // Item index of a drop-down list or a radio group; -1 when none.
    virtual int index(const QString &name) const = 0;
    virtual void setIndex(const QString &name, int index) = 0;
    // Check boxes and radio buttons.
    virtual bool checked(const QString &name) const = 0;
    virtual void setChecked(const QString &name, bool checked) = 0;
    virtual bool enabled(const QString &name) const = 0;
    virtual void setEnabled(const QString &name, bool enabled) = 0;
    // The control's own visibility, whether or not its page is on screen.
    virtual bool shown(const QString &name) const = 0;
    virtual void setShown(const QString &name, bool shown) = 0;
    // The tab of a page of a tab set.
    virtual void setPageTabShown(const QString &page, bool shown) = 0;
    virtual void setFocus(const QString &name) = 0;
};
