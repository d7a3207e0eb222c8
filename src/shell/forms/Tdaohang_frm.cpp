/*
 * Builds a fixed-size tabbed guide dialog that leads the operator to the setup commands. A static
 * table describes the tabs, and the constructor turns each entry into a page whose buttons pass a
 * command id to shell::runCommand with the dialog as parent. The one entry without buttons becomes
 * the receipt printer page, which is stored only when its confirm button is clicked. The start-up
 * check box is written on every click instead. Both read and write the data module's settings, so
 * dm() must be available before the dialog is constructed.
 */
#include "shell/forms/Tdaohang_frm.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "report/Printers.h"
#include "shell/forms/CommandRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// The name and command are decoded as Latin-1 and the caption as UTF-8, so only the caption may
// hold Chinese text.
struct GuideButton {
    const char* name;
    const char* caption;
    const char* command; // the registry's command it runs
};

// An empty button list selects the receipt printer controls. Exactly one tab must be empty: with
// none, m_printer and m_printOnSale are never created although the constructor uses them; a second
// would overwrite both pointers.
struct GuideTab {
    const char* caption;
    QList<GuideButton> buttons;
};

// The tabs in order; "小票设置" sits before "钱箱设置" and has its own controls.
const QList<GuideTab>& guideTabs()
{
    static const QList<GuideTab> tabs{
        {"会员卡设置", {{"sBitBtn6", "会员卡设置", "RzBmpButton30"}}},
        {"充值方式及规则设置", {{"sBitBtn7", "充值方式及规则设置", "RzBmpButton31"}}},
        {"商品管理",
         {{"sBitBtn1", "商品设置", "RzBmpButton27"},
          {"sBitBtn3", "进退货查看", "RzBmpButton34"},
          {"sBitBtn4", "库存", "sBitBtn4"},
          {"sBitBtn2", "进退货", "RzBmpButton32"}}},
        {"职员设置", {{"sBitBtn8", "职员设置", "RzBmpButton29"}}},
        {"职员提成", {{"sBitBtn9", "职员提成设置", "RzBmpButton28"}}},
        {"小票设置", {}},
        {"钱箱设置", {{"sBitBtn5", "钱箱设置", "N30Click"}}},
    };
    return tabs;
}
} // namespace

Tdaohang_frm::Tdaohang_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("daohang_frm"));
    setWindowTitle(QStringLiteral("导航界面"));
    setFixedSize(615, 342);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("sPageControl1"));
    for (const GuideTab& tab : guideTabs()) {
        auto* page = new QWidget(m_pages);
        const QString caption = QString::fromUtf8(tab.caption);
        if (tab.buttons.isEmpty()) {
            m_printer = new QComboBox(page);
            m_printer->setObjectName(QStringLiteral("RzComboBox1"));
            m_printer->setEditable(true);
            m_printOnSale = new QCheckBox(QStringLiteral("销售时候是否直接打印打印小票"), page);
            m_printOnSale->setObjectName(QStringLiteral("chkprint"));
            QPushButton* ok = kit::plainButton(page, {.objectName = QStringLiteral("RzBitBtn1"),
                                                      .caption = QStringLiteral("确定")});
            connect(ok, &QPushButton::clicked, this, &Tdaohang_frm::storeReceiptPrinter);
            auto* grid = new QGridLayout(page);
            grid->setContentsMargins(40, 30, 40, 30);
            grid->addWidget(new QLabel(QStringLiteral("小票打印机："), page), 0, 0);
            grid->addWidget(m_printer, 0, 1);
            grid->addWidget(m_printOnSale, 1, 1);
            grid->addWidget(ok, 2, 1, Qt::AlignRight);
            grid->setColumnStretch(1, 1);
            grid->setRowStretch(3, 1);
        } else {
            auto* row = new QHBoxLayout(page);
            row->addStretch();
            for (const GuideButton& b : tab.buttons) {
                QPushButton* button =
                    kit::plainButton(page, {.objectName = QString::fromLatin1(b.name),
                                            .caption = QString::fromUtf8(b.caption)});
                button->setMinimumSize(110, 60);
                // Captured by value, because the click comes long after this loop variable is
                // gone.
                const QString command = QString::fromLatin1(b.command);
                connect(button, &QPushButton::clicked, this,
                        [this, command] { shell::runCommand(command, this); });
                row->addWidget(button);
            }
            row->addStretch();
        }
        m_pages->addTab(page, caption);
    }

    m_openAtStart = new QCheckBox(QStringLiteral("启动软件时候，自动启动"), this);
    m_openAtStart->setObjectName(QStringLiteral("sCheckBox1"));
    // Connected to clicked, which setChecked does not emit, so loading the stored state below
    // writes nothing back.
    connect(m_openAtStart, &QCheckBox::clicked, this, &Tdaohang_frm::storeOpenAtStart);

    auto* band = new QHBoxLayout;
    band->addWidget(m_openAtStart);
    band->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(band);

    // The stored values are loaded last, since the controls they fill are created in the tab loop.
    const core::settings::ReceiptPrinter stored =
        core::settings::readReceiptPrinter(dm().settings());
    m_printOnSale->setChecked(stored.printOnSale);
    for (const report::PrinterEntry& entry : report::printerList().printers())
        m_printer->addItem(entry.name);
    // A printer that is not installed leaves the box empty.
    const QString queue = report::findPrinterQueue(stored.printer);
    // With the queue third in the list, findText gives 2 and that entry is selected; an empty
    // queue name gives -1, which also undoes the automatic selection of the first item added.
    m_printer->setCurrentIndex(queue.isEmpty() ? -1 : m_printer->findText(queue));
    if (m_printer->currentIndex() < 0)
        m_printer->setEditText(QString());
    // Without a stored value the box starts checked.
    m_openAtStart->setChecked(
        dm().settings().readBool(QStringLiteral("tishi"), QStringLiteral("tishi"), true));
}

// Takes the box's text, typed or picked, without surrounding blanks. Success is announced only
// once the store has succeeded; a failed outcome is shown instead.
void Tdaohang_frm::storeReceiptPrinter()
{
    const core::Outcome stored = core::settings::storeReceiptPrinter(
        dm().settings(), {m_printer->currentText().trimmed(), m_printOnSale->isChecked()});
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    kit::messenger().show(QStringLiteral("修改成功"));
}

// Saves at once and stays silent on success, so only a failed write interrupts the operator.
void Tdaohang_frm::storeOpenAtStart(bool open)
{
    if (!dm().settings().writeBool(QStringLiteral("tishi"), QStringLiteral("tishi"), open))
        kit::messenger().show(QStringLiteral("设置保存失败"));
}
