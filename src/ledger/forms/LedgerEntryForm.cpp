/*
 * Shows the entry form for one book and stores what the operator types. The constructor builds the
 * boxes and fills the staff and item lists from the database; the capitals box is recomputed from
 * the amount whenever that box loses focus and again on confirm. Confirming gathers the boxes into
 * an Entry and leaves all checks to ledger::addEntry. A refusal is shown and keeps the boxes as
 * they are; success offers the voucher, then clears the boxes for the next entry.
 */
#include "ledger/forms/LedgerEntryForm.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "ledger/forms/Voucher.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

LedgerEntryForm::LedgerEntryForm(Tdm& dm, ledger::Kind kind, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_book(ledger::book(kind))
{
    // Drops the leading letter of the form id: "Tgsqtsr_frm" gives "gsqtsr_frm". As the name is
    // not empty, kit::createForm leaves it alone.
    setObjectName(m_book.entryForm.mid(1));
    setWindowTitle(m_book.entryCaption);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(m_book.entryHeading, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* fields = new QFormLayout;
    m_company = new QLineEdit(this);
    m_company->setObjectName(QStringLiteral("edtgsmc"));
    m_item = new QComboBox(this);
    m_item->setObjectName(QStringLiteral("cmbxm"));
    // Editable, so an item that the book does not hold yet can be typed.
    m_item->setEditable(true);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("edtjine"));
    m_amount->installEventFilter(this);
    m_capitals = new QLineEdit(this);
    m_capitals->setObjectName(QStringLiteral("edtdx"));
    m_capitals->setReadOnly(true);
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("memobz"));
    m_day = new QDateEdit(kit::clock().today(), this);
    m_day->setObjectName(QStringLiteral("dtprq"));
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_day->setCalendarPopup(true);
    m_staff = new QComboBox(this);
    m_staff->setObjectName(QStringLiteral("cmbzy"));
    fields->addRow(QStringLiteral("公司名称："), m_company);
    fields->addRow(m_book.itemLabel, m_item);
    fields->addRow(QStringLiteral("金额小写："), m_amount);
    fields->addRow(QStringLiteral("金额大写："), m_capitals);
    fields->addRow(QStringLiteral("备注："), m_remark);
    fields->addRow(QStringLiteral("日期："), m_day);
    fields->addRow(m_book.staffLabel, m_staff);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    connect(confirm, &QPushButton::clicked, this, &LedgerEntryForm::btnConfirmClick);
    // window() is the top-level widget, so this closes the host dialog and not just the form
    // inside it.
    connect(cancel, &QPushButton::clicked, this, [this] { window()->close(); });
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addStretch();

    // A database error is told, but the form still opens; whatever was loaded before it stays in
    // the boxes.
    try {
        QStringList names;
        Shared::LoadStaffLists(dm, m_staffIds, names);
        m_staff->addItems(names);
        m_item->addItems(ledger::items(dm, m_book));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Filling an empty combo box selects its first row. Going back to -1 means nobody is credited
    // with an entry by default.
    m_staff->setCurrentIndex(-1);
    m_item->setCurrentIndex(-1);
    showCapitals();
}

bool LedgerEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_amount && event->type() == QEvent::FocusOut)
        showCapitals();
    // The event is passed on, so the amount box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void LedgerEntryForm::showCapitals()
{
    m_capitals->setText(ledger::capitalsOf(m_amount->text()));
}

void LedgerEntryForm::btnConfirmClick()
{
    // The click may come without the amount box losing focus, and the voucher prints this text.
    showCapitals();
    const int staff = m_staff->currentIndex();
    ledger::Entry entry;
    entry.company = m_company->text();
    entry.item = m_item->currentText();
    entry.amountText = m_amount->text();
    entry.remark = m_remark->toPlainText();
    // m_staffIds runs parallel to the rows of the box. No selection (-1) becomes 0, which addEntry
    // refuses with noStaff.
    entry.staffId = staff < 0 ? 0 : m_staffIds.value(staff).toInt();
    entry.day = m_day->date();
    const core::Result<int> added = ledger::addEntry(m_dm, m_book, entry);
    if (!added) {
        core::showOutcome(added.outcome());
        return;
    }
    // Offers a newly typed item at once, without reading the list again.
    if (m_item->findText(entry.item) < 0)
        m_item->addItem(entry.item);
    // The entry is stored: a voucher that cannot print is told on its own.
    if (kit::messenger().confirm(QStringLiteral("是否打印单据")))
        printVoucher(added.value());
    kit::messenger().show(ledger::added);
    // Cleared only after printVoucher, which reads the capitals box. Company, item, day and staff
    // stay for the next entry.
    m_amount->clear();
    m_capitals->clear();
    m_remark->clear();
}

void LedgerEntryForm::printVoucher(int entryId)
{
    ledger::forms::showVoucher(m_dm, m_book, entryId, m_capitals->text(), this);
}
