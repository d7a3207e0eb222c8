#include "core/forms/Txtsz2_frm.h"

#include "core/BackupAuto.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/PlainButton.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Txtsz2_frm::Txtsz2_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("xtsz2_frm"));
    setWindowTitle(QStringLiteral("自动备份设置"));
    const core::backup::AutoSettings stored =
        core::backup::readAutoSettings(dm.settings(), dm.home());

    m_enabled = new QCheckBox(QStringLiteral("启用自动备份"), this);
    m_enabled->setObjectName(QStringLiteral("CheckBox1"));
    m_enabled->setChecked(stored.enabled);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_path = new QLineEdit(QDir::toNativeSeparators(stored.path), m_panel);
    m_path->setObjectName(QStringLiteral("btnedt1"));
    QPushButton* browse = kit::plainButton(
        m_panel, {.objectName = QStringLiteral("btnBrowse"), .caption = QStringLiteral("...")});
    m_fileCount = new QSpinBox(m_panel);
    m_fileCount->setObjectName(QStringLiteral("SpinEdit1"));
    m_fileCount->setRange(2, 9999);
    m_fileCount->setValue(stored.fileCount);

    auto* grid = new QGridLayout(m_panel);
    grid->addWidget(new QLabel(QStringLiteral("备份目录："), m_panel), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("自动备份目录里不要有\r\n其它使用的文件"), m_panel),
                    1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("默认保留备份数量："), m_panel), 2, 0);
    grid->addWidget(m_fileCount, 2, 1);
    m_panel->setVisible(stored.enabled);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);

    connect(m_enabled, &QCheckBox::toggled, this, &Txtsz2_frm::chkEnabledClick);
    connect(browse, &QPushButton::clicked, this, &Txtsz2_frm::btnBrowseClick);
    connect(ok, &QPushButton::clicked, this, &Txtsz2_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Txtsz2_frm::chkEnabledClick()
{
    // Hidden boxes keep their contents, so the path and the count are stored even while the backup
    // is switched off.
    m_panel->setVisible(m_enabled->isChecked());
}

void Txtsz2_frm::btnBrowseClick()
{
    // The file dialogs' seam has no folder chooser: the chosen name is used
    // as the folder, as on the backup page.
    const kit::FileChoice choice =
        kit::fileDialogs().saveFile(this, QStringLiteral("备份目录"), m_path->text(), {});
    if (!choice.cancelled())
        m_path->setText(QDir::toNativeSeparators(choice.path));
}

void Txtsz2_frm::btnOkClick()
{
    // On Windows D:\backup becomes D:/backup. The path is passed on as typed, even when empty; the
    // outcome of storeAutoSettings alone decides whether the form closes.
    const core::backup::AutoSettings chosen{
        m_enabled->isChecked(), QDir::fromNativeSeparators(m_path->text()), m_fileCount->value()};
    const core::Outcome stored = core::backup::storeAutoSettings(m_dm.settings(), chosen);
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    accept();
}
