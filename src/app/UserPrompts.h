#pragma once

#include <QString>

class PortMap;
class QWidget;

// The modal questions and messages the program puts to the user. The window
// talks to this interface so that tests can answer in place of a person.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;
    // Stop-icon message box titled with the application title.
    virtual void showError(const QString &text) = 0;
    // Information box titled with the application title.
    virtual void showMessage(const QString &text) = 0;
    // Information-icon Yes/No box; true on Yes.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    // The port selection dialog; the chosen number, or 0 when cancelled.
    virtual int choosePort(const PortMap &map) = 0;
    // The window's open and save dialogs with one filter, such as
    // "SMS files (*.sms)". A name typed without an extension gets the
    // filter's. Empty when cancelled.
    virtual QString chooseOpenFile(const QString &filter) = 0;
    virtual QString chooseSaveFile(const QString &filter) = 0;
};

class DialogPrompts : public UserPrompts
{
public:
    explicit DialogPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void showError(const QString &text) override;
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &title, const QString &text) override;
    int choosePort(const PortMap &map) override;
    QString chooseOpenFile(const QString &filter) override;
    QString chooseSaveFile(const QString &filter) override;

private:
    QWidget *m_parent;
    QString m_folder; // where the last file dialog was left
};
