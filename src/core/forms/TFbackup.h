#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QTabWidget;
class Tdm;

// The backup and restore form "数据备份/恢复". It opens on "数据恢复"
// unless the opener asks for page 0 (the option "page").
class TFbackup : public QDialog
{
    Q_OBJECT
public:
    explicit TFbackup(Tdm& dm, int page = 1, QWidget* parent = nullptr);

public Q_SLOTS:
    void btnBrowseBackupClick();
    void btnBackupClick();
    void btnBrowseRestoreClick();
    void btnRestoreClick();

private:
    QWidget* backupPage();
    QWidget* restorePage();

    Tdm& m_dm;
    QTabWidget* m_pages;
    QLineEdit* m_backupPath;
    QLineEdit* m_restoreFile;
    QProgressBar* m_backupProgress;
    QProgressBar* m_restoreProgress;
};

namespace core::forms
{

// The exit's automatic backup: makes it and shows what went wrong, if
// anything; the exit goes on either way.
void AutoBackup(Tdm& dm);

// Registers "TFbackup" and "Txtsz2_frm".
void registerBackupForms();

} // namespace core::forms
