#include "app/UserPrompts.h"

#include "link/PortSelectDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Texts come from the settings file and from the module: never markup.
int showBox(QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
            QWidget *parent)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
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
    return showBox(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, m_parent)
           == QMessageBox::Yes;
}

int DialogPrompts::choosePort(const PortMap &map)
{
    PortSelectDialog dialog(map, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedNumber() : 0;
}
