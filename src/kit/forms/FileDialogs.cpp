/*
 * Hands out the file dialogs in use and implements the Qt ones, whose open and save methods
 * configure a dialog for their mode and leave showing it and reading the result to run.
 */
#include "kit/forms/FileDialogs.h"

#include "kit/Seam.h"

#include <QFileDialog>

namespace kit
{

namespace
{
using FileDialogsSeam = Seam<FileDialogs, QtFileDialogs>;
FileChoice run(QFileDialog& dialog, const QStringList& filters)
{
    FileChoice choice;
    // On cancel the default choice goes back; its empty path is what cancelled() tests.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return choice;
    choice.path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 for a filter text that is not in the list; the lower bound turns that into
    // 0.
    choice.filterIndex = int(qMax(qsizetype(0), filters.indexOf(dialog.selectedNameFilter())));
    return choice;
}
} // namespace

FileDialogs& fileDialogs()
{
    return FileDialogsSeam::get();
}

void setFileDialogs(FileDialogs* replacement)
{
    FileDialogsSeam::set(replacement);
}

FileChoice FileDialogs::openFile(QWidget*, const QString&, const QString&, const QStringList&)
{
    return {};
}

FileChoice QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                                   const QStringList& filters)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return run(dialog, filters);
}

FileChoice QtFileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& folder,
                                   const QStringList& filters)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // The caller decides the extension from the chosen filter.
    dialog.setDefaultSuffix(QString());
    // A double negative: false keeps the dialog's own question before an existing file is
    // overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return run(dialog, filters);
}

} // namespace kit
