#include "app/UserPrompts.h"

#include "link/PortSelectDialog.h"

#include <QApplication>
#include <QMessageBox>

void DialogPrompts::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool DialogPrompts::askYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

int DialogPrompts::choosePort(const PortMap &map)
{
    PortSelectDialog dialog(map, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedNumber() : 0;
}
