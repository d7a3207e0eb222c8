#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kit
{

// What the operator chose in a file dialog: an empty path means cancelled.
// `filterIndex` is the 0-based position of the chosen filter in the list.
struct FileChoice {
    QString path;
    int filterIndex = 0;
    bool cancelled() const { return path.isEmpty(); }
};

// Every file dialog goes through this seam, so tests can answer it from a
// script instead of blocking on a real dialog. Filters are Qt filter texts
// such as "txt (*.txt)"; the name comes back exactly as typed (no suffix added).
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual FileChoice saveFile(QWidget* parent, const QString& caption, const QString& folder,
                                const QStringList& filters) = 0;
    // An existing file to read. Cancelled unless a dialog answers it, so a
    // fake that only saves opens nothing.
    virtual FileChoice openFile(QWidget* parent, const QString& caption, const QString& folder,
                                const QStringList& filters);
};

// The dialogs in use: Qt's by default; tests install a fake.
FileDialogs& fileDialogs();
void setFileDialogs(FileDialogs* replacement);

class QtFileDialogs : public FileDialogs
{
public:
    FileChoice saveFile(QWidget* parent, const QString& caption, const QString& folder,
                        const QStringList& filters) override;
    FileChoice openFile(QWidget* parent, const QString& caption, const QString& folder,
                        const QStringList& filters) override;
};

} // namespace kit
