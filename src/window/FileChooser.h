#pragma once

#include <QString>

class QWidget;

// The window's open and save dialogs, so tests can choose in place of a
// person. An empty name means the user cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString openFileName(const QString &filter) = 0;
    // The chosen name gets the filter's extension when it has none.
    virtual QString saveFileName(const QString &filter) = 0;
};

class DialogFileChooser : public FileChooser
{
public:
    explicit DialogFileChooser(QWidget *parent) : m_parent(parent) {}

    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter) override;

private:
    QWidget *m_parent;
};
