/*
 * Runs one QFileDialog for both opening and saving, and remembers the folder the user last
 * accepted in.
 */
#include "window/FileDialogs.h"

#include <QFileDialog>

namespace {

QString run(QWidget *parent, QString &folder, QFileDialog::AcceptMode mode, const QString &filter,
            const QString &suffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The folder is updated only on acceptance, so after a cancel the next dialog of either kind
    // opens in the earlier folder.
    folder = dialog.directory().absolutePath();
    return dialog.selectedFiles().first();
}

} // namespace

QString QtFileDialogs::openFileName(const QString &filter, const QString &suffix)
{
    return run(m_parent, m_folder, QFileDialog::AcceptOpen, filter, suffix);
}

QString QtFileDialogs::saveFileName(const QString &filter, const QString &suffix)
{
    return run(m_parent, m_folder, QFileDialog::AcceptSave, filter, suffix);
}
