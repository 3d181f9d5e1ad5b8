/*
 * Shows Qt's standard open and save dialogs for a name filter, and completes a saved name with the
 * filter's extension.
 */
#include "window/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "GATE parameters (*.par)" -> ".par"
QString extensionOf(const QString &filter)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString DialogFileChooser::openFileName(const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), QString(), filter);
}

QString DialogFileChooser::saveFileName(const QString &filter)
{
    QString name = QFileDialog::getSaveFileName(m_parent, QString(), QString(), filter);
    // Only a name with no suffix is extended: "setup" with "(*.par)" becomes "setup.par",
    // "setup.txt" is kept, and a filter without "*.ext" adds nothing.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += extensionOf(filter);
    return name;
}
