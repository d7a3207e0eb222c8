/*
 * Backs up and restores the database from a two-tab dialog, leaving the real work to core::backup.
 * One builder makes both tabs, and the form keeps the path box and progress bar of each. The click
 * slots read the path, pass a lambda that moves the bar, and turn the returned outcome into a
 * message box. A restore passes the right check, the file check and the operator's confirmation,
 * in that order, before restoreDatabase runs. The automatic backup uses the same message helper
 * without opening the dialog.
 */
#include "core/forms/TFbackup.h"

#include "core/Backup.h"
#include "core/BackupAuto.h"
#include "core/RightsCatalogue.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/Txtsz2_frm.h"
#include "kit/Messenger.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// hintCaption heads what the automatic backup reports and a manual backup's messages other than
// backupFailed; systemCaption heads the other boxes that are given a caption here.
const QString hintCaption = QStringLiteral("提示信息");
const QString systemCaption = QStringLiteral("系统提示");

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    // Captions may be Chinese, so they are read as UTF-8; the object names are plain ASCII, for
    // which Latin-1 is enough.
    return kit::plainButton(
        parent, {.objectName = QString::fromLatin1(name), .caption = QString::fromUtf8(caption)});
}

QProgressBar* progressBar(QWidget* parent, const char* name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // The backup and restore callbacks hand their percent straight to setValue, so the range has
    // to be 0 to 100; QProgressBar ignores a value outside its range.
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

// Expects an outcome that is not ok: it does not test for that and would open a box for an ok one
// too. A failure shows as an error, a refusal as information.
void tell(const core::Outcome& outcome, const QString& caption)
{
    // The detail goes to the log only; the operator sees just the message.
    if (outcome.isFailed() && !outcome.detail().isEmpty())
        qWarning("%s: %s", qPrintable(outcome.message()), qPrintable(outcome.detail()));
    kit::messenger().ask(outcome.message(), caption, kit::Buttons::Ok,
                         outcome.isFailed() ? kit::Severity::Error : kit::Severity::Information);
}
} // namespace

TFbackup::TFbackup(Tdm& dm, int page, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Fbackup"));
    setWindowTitle(QStringLiteral("数据备份/恢复"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    m_pages->addTab(backupPage(), QStringLiteral("数据备份"));
    m_pages->addTab(restorePage(), QStringLiteral("数据恢复"));
    // Tab 0 is the backup and tab 1 the restore, so the order of the addTab calls matters. A page
    // other than 0 opens the restore: 5 or -1 does the same as 1.
    m_pages->setCurrentIndex(page == 0 ? 0 : 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

namespace
{
// The controls one page of the form is made of, by their component names.
struct PageNames {
    // Callers fill these by position, so a member moved here must move in both initializer lists
    // too. The pointers are borrowed from literals and read only while pathPage runs.
    const char* page;
    const char* path;
    const char* progress;
    const char* browse;
    const char* start;
    const char* cancel;
    const char* pathCaption;
    const char* progressCaption;
    const char* startCaption;
};

// Hands the new widgets back so that the caller can connect them. It owns nothing: the controls
// are children of `page` and are deleted with it.
struct Page {
    QWidget* page = nullptr;
    QLineEdit* path = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* start = nullptr;
    QPushButton* cancel = nullptr;
};

// Both pages are a path with its "...", a progress bar, and start / 取消.
Page pathPage(QWidget* parent, const PageNames& names)
{
    Page p;
    p.page = new QWidget(parent);
    p.page->setObjectName(QString::fromLatin1(names.page));
    p.path = new QLineEdit(p.page);
    p.path->setObjectName(QString::fromLatin1(names.path));
    p.progress = progressBar(p.page, names.progress);
    p.browse = button(p.page, names.browse, "...");
    p.start = button(p.page, names.start, names.startCaption);
    p.cancel = button(p.page, names.cancel, "取消");

    auto* grid = new QGridLayout(p.page);
    grid->addWidget(new QLabel(QString::fromUtf8(names.pathCaption), p.page), 0, 0);
    grid->addWidget(p.path, 0, 1);
    grid->addWidget(p.browse, 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(names.progressCaption), p.page), 1, 0);
    // Spans two columns, so the bar reaches under the "..." button as well as the path.
    grid->addWidget(p.progress, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(p.start);
    buttons->addWidget(p.cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    return p;
}
} // namespace

QWidget* TFbackup::backupPage()
{
    const Page p = pathPage(this, {"TabSheet1", "RzEdit1", "ProgressBar1", "btnBrowse1",
                                   "btnBackup", "btnCancel1", "备份路径：", "备份进度：", "备份"});
    m_backupPath = p.path;
    m_backupPath->setText(QDir::toNativeSeparators(m_dm.home() + QStringLiteral("/databak/")));
    m_backupProgress = p.progress;
    connect(p.browse, &QPushButton::clicked, this, &TFbackup::btnBrowseBackupClick);
    connect(p.start, &QPushButton::clicked, this, &TFbackup::btnBackupClick);
    connect(p.cancel, &QPushButton::clicked, this, &QDialog::reject);
    return p.page;
}

QWidget* TFbackup::restorePage()
{
    const Page p = pathPage(this, {"TabSheet2", "RzEdit2", "ProgressBar2", "btnBrowse2",
                                   "btnRestore", "btnCancel2", "恢复文件：", "恢复进度：", "恢复"});
    // The box starts empty; btnRestoreClick passes even an empty name to checkRestoreFile, which
    // decides on it.
    m_restoreFile = p.path;
    m_restoreProgress = p.progress;
    connect(p.browse, &QPushButton::clicked, this, &TFbackup::btnBrowseRestoreClick);
    connect(p.start, &QPushButton::clicked, this, &TFbackup::btnRestoreClick);
    connect(p.cancel, &QPushButton::clicked, this, &QDialog::reject);
    return p.page;
}

void TFbackup::btnBrowseBackupClick()
{
    // The chosen name is used as the folder the dated backups go into.
    const kit::FileChoice choice = kit::fileDialogs().saveFile(
        this, QStringLiteral("备份路径"), m_backupPath->text(), {QStringLiteral("db (*.bak)")});
    // Cancelling leaves the path already in the box as it was.
    if (!choice.cancelled())
        m_backupPath->setText(QDir::toNativeSeparators(choice.path));
}

void TFbackup::btnBackupClick()
{
    // Reset first, or a second backup would begin with the bar where the last one left it.
    m_backupProgress->setValue(0);
    const core::Result<QString> made = core::backup::backupDatabase(
        m_dm, m_backupPath->text(), [this](int percent) { m_backupProgress->setValue(percent); });
    if (!made) {
        // The caption is chosen by comparing message texts, so backupFailed must stay the very
        // text that backupDatabase returns for a failed backup.
        const bool hint = made.message() != core::backup::backupFailed;
        tell(made.outcome(), hint ? hintCaption : systemCaption);
        return;
    }
    kit::messenger().notice(core::backup::backupDone, systemCaption);
}

void TFbackup::btnBrowseRestoreClick()
{
    const kit::FileChoice choice = kit::fileDialogs().openFile(
        this, QStringLiteral("恢复文件"), m_dm.home(), {QStringLiteral("db (*.dat)")});
    if (!choice.cancelled())
        m_restoreFile->setText(QDir::toNativeSeparators(choice.path));
}

void TFbackup::btnRestoreClick()
{
    // The form may have been opened on another road than its command's.
    if (!hasRight(rights::BackupRestore))
        return;
    // Undoes the native separators set by the browse slot and drops stray blanks: " C:\shop\a.dat
    // " becomes C:/shop/a.dat on Windows.
    const QString file = QDir::fromNativeSeparators(m_restoreFile->text().trimmed());
    // A file that is no backup is refused before anything is asked.
    if (const core::Outcome usable = core::backup::checkRestoreFile(file); !usable) {
        tell(usable, systemCaption);
        return;
    }
    if (!kit::messenger().confirm(core::backup::restoreQuestion))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_restoreProgress->setValue(0);
    const core::Result<core::backup::Restored> restored = core::backup::restoreDatabase(
        m_dm, file, [this](int percent) { m_restoreProgress->setValue(percent); });
    // Qt stacks override cursors, so each one set needs one restore. It is done before the result
    // is looked at, so that both the error and the success box open with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!restored) {
        // A failed restore may have stopped midway; the bar goes back to 0 so as not to show half
        // a restore.
        m_restoreProgress->setValue(0);
        tell(restored.outcome(), systemCaption);
        return;
    }
    kit::messenger().notice(core::backup::restoreDone + QStringLiteral("\n恢复前的数据已保存在：") +
                                QDir::toNativeSeparators(restored->keptCopy),
                            systemCaption);
    // By now the restore has succeeded. These two outcomes belong to the steps after it and are
    // told separately; showOutcome stays silent for an ok one, so neither needs a test.
    core::showOutcome(restored->upgrade);
    core::showOutcome(restored->commission);
}

namespace core::forms
{

void AutoBackup(Tdm& dm)
{
    // The name is qualified because a bare AutoBackup(dm) would call this function itself without
    // end.
    const core::Outcome made = core::backup::AutoBackup(dm);
    if (!made)
        tell(made, hintCaption);
}

void registerBackupForms()
{
    kit::registerForm(
        QStringLiteral("TFbackup"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            // dm() is called when the form is opened, not when it is registered. Without a "page"
            // option the default 1 opens the restore tab.
            return std::make_unique<TFbackup>(
                dm(), options.value(QStringLiteral("page"), 1).toInt(), parent);
        });
    kit::registerForm(QStringLiteral("Txtsz2_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Txtsz2_frm>(dm(), parent);
                      });
}

} // namespace core::forms
