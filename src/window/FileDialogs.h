#pragma once

#include <QString>

class QWidget;

// The window's common open and save dialogs. Each user gives its filter
// ("PhoneBook files (*.phb)") and the extension a typed name without one
// gets ("phb"). The chosen path, or "" when the user cancels.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(const QString &filter, const QString &suffix) = 0;
    virtual QString saveFileName(const QString &filter, const QString &suffix) = 0;
};

class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent) : m_parent(parent) {}
    QString openFileName(const QString &filter, const QString &suffix) override;
    QString saveFileName(const QString &filter, const QString &suffix) override;

private:
    QWidget *m_parent;
    QString m_folder; // where the last dialog was left
};
