/*
 * Lets the operator pick the receipt printer and whether a sale prints at once. The constructor
 * fills both controls from the stored settings, and nothing is written until btnOkClick() stores
 * the two values together; cancelling only rejects the dialog.
 */
#include "report/forms/TFrmXPPrinter.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "report/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmXPPrinter::TFrmXPPrinter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmXPPrinter"));
    setWindowTitle(QStringLiteral("小票设置"));

    const core::settings::ReceiptPrinter stored =
        core::settings::readReceiptPrinter(dm().settings());
    m_printOnSale = new QCheckBox(QStringLiteral("销售时候是否直接打印打印小票"), this);
    m_printOnSale->setObjectName(QStringLiteral("CheckBox1"));
    m_printOnSale->setChecked(stored.printOnSale);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("ComboBox1"));
    for (const report::PrinterEntry& entry : report::printerList().printers())
        m_printers->addItem(entry.name);
    // The setting may name a queue or, as the default does, its description.
    const QString queue = report::findPrinterQueue(stored.printer);
    // The list holds queue names, so a stored description has to be resolved to its queue before
    // it can be looked up. With no match the index is -1, which leaves the box blank instead of
    // showing the first queue as if it had been chosen.
    m_printers->setCurrentIndex(queue.isEmpty() ? -1 : m_printers->findText(queue));

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("小票打印机："), this));
    printerRow->addWidget(m_printers, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_printOnSale);
    layout->addLayout(printerRow);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TFrmXPPrinter::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmXPPrinter::btnOkClick()
{
    // What is stored is the queue name shown in the box, so confirming replaces a setting that
    // held a description.
    const core::Outcome stored = core::settings::storeReceiptPrinter(
        dm().settings(), {m_printers->currentText(), m_printOnSale->isChecked()});
    // A failed write is shown and the form stays open with the choices intact; accept() is reached
    // only after the settings were stored.
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    kit::messenger().show(QStringLiteral("修改成功"));
    accept();
}
