#pragma once

#include "gateparams/ControlAccess.h"

#include <QHash>
#include <QPointer>

class QWidget;

// The controls of a window found by their object names. Setting a control
// emits its usual signals, so the rules connected to them run as they do
// for the user's own changes.
class WidgetControlAccess : public ControlAccess
{
public:
    explicit WidgetControlAccess(QWidget *root) : m_root(root) {}

    QString text(const QString &name) const override;
    void setText(const QString &name, const QString &text) override;
    int index(const QString &name) const override;
    void setIndex(const QString &name, int index) override;
    bool checked(const QString &name) const override;
    void setChecked(const QString &name, bool checked) override;
    bool enabled(const QString &name) const override;
    void setEnabled(const QString &name, bool enabled) override;
    bool shown(const QString &name) const override;
    void setShown(const QString &name, bool shown) override;
    void setPageTabShown(const QString &page, bool shown) override;
    void setFocus(const QString &name) override;

private:
    QWidget *widget(const QString &name) const;

    QWidget *m_root;
    mutable QHash<QString, QPointer<QWidget>> m_found;
};
