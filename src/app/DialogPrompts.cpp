/*
 * Carries out the prompts with modal Qt dialogs parented on m_parent, each call blocking until the
 * user answers. Message boxes show their text as plain text; the two file choosers share m_folder,
 * so each opens in the folder where the last accepted one was left.
 */
#include "app/UserPrompts.h"

#include "link/PortSelectDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QMessageBox>

namespace {

// Texts come from the settings file and from the module: never markup.
int showBox(QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
            QWidget *parent)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // Returns the button the user pressed, as a QMessageBox::StandardButton value.
    return box.exec();
}

} // namespace

void DialogPrompts::showError(const QString &text)
{
    showBox(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, m_parent);
}

void DialogPrompts::showMessage(const QString &text)
{
    showBox(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok, m_parent);
}

bool DialogPrompts::askYesNo(const QString &title, const QString &text)
{
    // Only Yes gives true; No, or any other way of closing the box, gives false.
    return showBox(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, m_parent)
           == QMessageBox::Yes;
}

int DialogPrompts::choosePort(const PortMap &map)
{
    PortSelectDialog dialog(map, m_parent);
    // 0 stands for no choice when the dialog is cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedNumber() : 0;
}

namespace {

QString chooseFile(QWidget *parent, QString &folder, const QString &filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    // The dialogs open where the last one was left.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists; saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // "Monitor files (*.mon)" gives "mon".
    const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    // Only the first "*.ext" of the filter is used: "Texts (*.txt *.log)" gives "txt".
    if (extension.hasMatch())
        dialog.setDefaultSuffix(extension.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The folder is remembered only when the user accepts, so a cancelled dialog leaves it as it
    // was.
    folder = dialog.directory().absolutePath();
    return dialog.selectedFiles().first();
}

} // namespace

QString DialogPrompts::chooseOpenFile(const QString &filter)
{
    return chooseFile(m_parent, m_folder, filter, QFileDialog::AcceptOpen);
}

QString DialogPrompts::chooseSaveFile(const QString &filter)
{
    return chooseFile(m_parent, m_folder, filter, QFileDialog::AcceptSave);
}
