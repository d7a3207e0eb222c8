/*
 * Runs the card refund dialog, from loading the member and his count groups to storing the refund.
 * Row i of the grid belongs to m_groups[i], and the typed amounts are passed on in that same
 * order, so neither may be sorted or filtered alone. Edits to the balance box or the grid
 * recompute the total through edtTuiKNJEExit. The confirm slot parses the boxes again, gathers
 * them in a cards::Refund and closes the dialog only when cards::refundCard succeeds.
 */
#include "cards/forms/THuiYTK_Frm.h"

#include "cards/forms/CountGroupGrid.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/PlainButton.h"
#include "sales/forms/AmountBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

QLineEdit* shownBox(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

// Only the editable flag is removed, so the cell can still be selected.
QTableWidgetItem* fixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A typed amount: a text that is not a number counts 0, one too large is refused.
std::optional<double> typedAmount(const QString& text)
{
    // The warning is shown here, so for a caller std::nullopt means the operator has already been
    // told and it only has to stop.
    if (kit::isTooLarge(text.trimmed())) {
        kit::messenger().warn(kit::numberTooLarge);
        return std::nullopt;
    }
    return kit::numberOr(text.trimmed());
}

// `columns` counts pairs of caption and control, so each pair takes two grid columns. With columns
// = 3, i = 4 gives row 1, the caption in column 2 and the control in column 3.
void addRows(QGridLayout* grid, const QList<std::pair<QString, QWidget*>>& rows, int columns)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = int(i) / columns;
        const int column = int(i) % columns * 2;
        // A grid not yet installed on a widget, as `entries` in the constructor, has no parent
        // widget. Its labels then start without a parent and get the dialog as theirs once the
        // grid is added to the main layout.
        grid->addWidget(new QLabel(rows[i].first, grid->parentWidget()), row, column);
        grid->addWidget(rows[i].second, row, column + 1);
    }
}

} // namespace

THuiYTK_Frm::THuiYTK_Frm(Tdm& dm, int memberId, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_memberId(memberId)
{
    setObjectName(QStringLiteral("HuiYTK_Frm"));
    setWindowTitle(QStringLiteral("会员退卡"));
    auto* banner = new QLabel(QStringLiteral("会员卡退卡"), this);
    banner->setObjectName(QStringLiteral("pnlTitle"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));

    auto* memberGroup = new QGroupBox(QStringLiteral("会员信息"), this);
    m_name = shownBox("edtHuiYMC", memberGroup);
    m_balance = shownBox("edtKaNYE", memberGroup);
    m_kind = shownBox("edtHuiYDJ", memberGroup);
    m_cardNo = shownBox("edtHuiYKH", memberGroup);
    m_issued = shownBox("edtBanKRQ", memberGroup);
    m_vouchers = shownBox("edtDaiJQ", memberGroup);
    addRows(new QGridLayout(memberGroup),
            {{QStringLiteral("会员姓名："), m_name},
             {QStringLiteral("卡内余额："), m_balance},
             {QStringLiteral("会员等级："), m_kind},
             {QStringLiteral("会员卡号："), m_cardNo},
             {QStringLiteral("办卡日期："), m_issued},
             {QStringLiteral("代金券："), m_vouchers}},
            3);

    // Filled in by countGroupGrid with the group box around the grid; the box, not the grid, goes
    // into the layout below.
    QWidget* countGroup = nullptr;
    m_counts = cards::forms::countGroupGrid(this, &countGroup);

    m_balanceRefunded = forms::amountBox(this, "edtTuiKNJE");
    m_balanceRefunded->setText(QStringLiteral("0"));
    m_total = forms::amountBox(this, "sfjine");
    m_total->setText(QStringLiteral("0"));
    m_handler = new QComboBox(this);
    m_handler->setObjectName(QStringLiteral("cmbJingBR"));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("beizhu"));
    // Starts at the moment the dialog opens and does not run on; the refund is stored with
    // whatever this box shows.
    m_at = new QDateTimeEdit(kit::clock().now(), this);
    m_at->setObjectName(QStringLiteral("DateTimePicker1"));
    m_at->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_at->setCalendarPopup(true);
    auto* entries = new QGridLayout;
    addRows(entries,
            {{QStringLiteral("退还卡内余额："), m_balanceRefunded},
             {QStringLiteral("总退还余额："), m_total},
             {QStringLiteral("经 办 人："), m_handler},
             {QStringLiteral("日    期："), m_at},
             {QStringLiteral("备    注："), m_note}},
            2);

    const auto [confirm, cancel] = kit::confirmAndCancel(
        this, {.confirm = QStringLiteral("RzBitBtn1"), .cancel = QStringLiteral("RzBitBtn2")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(memberGroup);
    // The stretch factor gives the grid the spare height when the dialog grows.
    layout->addWidget(countGroup, 1);
    layout->addLayout(entries);
    layout->addLayout(buttons);

    // Loading precedes the connects because filling cells raises itemChanged, which would run the
    // total slot for cell after cell. The total therefore stays at the "0" set above until the
    // operator's first edit.
    load();
    connect(m_balanceRefunded, &QLineEdit::editingFinished, this, &THuiYTK_Frm::edtTuiKNJEExit);
    connect(m_counts, &QTableWidget::itemChanged, this, &THuiYTK_Frm::edtTuiKNJEExit);
    connect(confirm, &QPushButton::clicked, this, &THuiYTK_Frm::RzBitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void THuiYTK_Frm::load()
{
    // A database error is reported and the dialog still opens with what was read up to then.
    // m_groups is assigned last, so after an error it is empty and the grid code below works all
    // the same.
    try {
        // Nobody is preselected: the handler is the one the operator names.
        Shared::FillComboFromQuery(m_dm, m_handler,
                                   QStringLiteral("select id, mingcheng from zy order by id"),
                                   QStringLiteral("mingcheng"), QStringLiteral("id"));
        m_handler->setCurrentIndex(-1);
        if (const auto member = cards::loadRefundMember(m_dm.database(), m_memberId)) {
            m_name->setText(member->name);
            m_balance->setText(money::format(member->balance));
            m_kind->setText(member->cardKind);
            m_cardNo->setText(member->cardNo);
            // A member without a valid issue date keeps an empty box.
            if (member->issued.isValid())
                m_issued->setText(formats::date(member->issued));
            m_vouchers->setText(money::format(member->vouchers));
        }
        m_groups = cards::countGroups(m_dm.database(), m_memberId);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // With no group the grid keeps one empty row.
    m_counts->setRowCount(std::max<int>(1, int(m_groups.size())));
    for (int column = 0; column < m_counts->columnCount(); ++column)
        m_counts->setItem(0, column, fixedCell({}));
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        const cards::CountGroup& group = m_groups[i];
        const int row = int(i);
        // The refunded text is left out, which keeps that cell open for typing. The reference
        // amount is only shown, not proposed as the refund.
        cards::forms::setCountGroupRow(m_counts, row, group.goodsName, group.unitPrice,
                                       group.remaining, group.reference());
    }
}

// Returns one text per count group, not per grid row: with no groups the grid still has its one
// empty row, yet the list is empty. A missing cell gives an empty text instead of being skipped,
// so later texts keep their group's position.
QStringList THuiYTK_Frm::typedRefunds() const
{
    QStringList cells;
    for (int row = 0; row < int(m_groups.size()); ++row)
        if (const QTableWidgetItem* cell = m_counts->item(row, Refunded))
            cells << cell->text();
        else
            cells << QString();
    return cells;
}

// Uses the quiet parser, so an amount that is too large brings no message here; typedAmount
// reports it on confirm. The sum is rounded to four decimals and then formatted with two: a count
// refund of 12.5 and a balance of 30 make 42.5. Setting m_total triggers neither of the connected
// signals, so the slot does not call itself. A total typed by hand is replaced the next time this
// runs.
void THuiYTK_Frm::edtTuiKNJEExit()
{
    const double countRefund = cards::typedCountRefund(typedRefunds());
    const double balance = kit::numberOr(m_balanceRefunded->text().trimmed());
    m_total->setText(money::format(money::round4(countRefund + balance), 2));
}

void THuiYTK_Frm::RzBitBtn1Click()
{
    // The amounts start empty or at zero and are filled in below once each text has been parsed. A
    // handler id of 0 stands for nobody chosen.
    cards::Refund refund{.memberId = m_memberId,
                         .handlerId =
                             m_handler->currentIndex() < 0 ? 0 : m_handler->currentData().toInt(),
                         .handlerName = m_handler->currentText(),
                         .groups = m_groups,
                         .groupRefund = {},
                         .balanceRefunded = 0,
                         .total = 0,
                         .at = m_at->dateTime(),
                         .note = m_note->text()};
    // Checked ahead of the amounts, so the operator is sent to the missing handler before hearing
    // about numbers.
    if (refund.handlerId <= 0) {
        kit::messenger().warn(cards::refundHandlerMissing);
        m_handler->setFocus();
        return;
    }
    // The first amount that is too large ends the attempt. The cells keep their texts, and
    // `refund` is local, so the next press starts from a fresh list.
    for (const QString& cell : typedRefunds()) {
        const std::optional<double> amount = typedAmount(cell);
        if (!amount)
            return;
        refund.groupRefund << *amount;
    }
    const std::optional<double> balance = typedAmount(m_balanceRefunded->text());
    // The total is parsed only when the balance passed, so at most one warning appears for the
    // two.
    const std::optional<double> total = balance ? typedAmount(m_total->text()) : std::nullopt;
    if (!balance || !total)
        return;
    refund.balanceRefunded = *balance;
    // Taken as it stands in the box, not recomputed, because the operator may have changed it.
    refund.total = *total;
    const core::Outcome outcome = cards::refundCard(m_dm, refund);
    // On a failure only the reason is shown; the dialog stays open with all entries for another
    // try.
    if (outcome)
        accept();
    else
        core::showOutcome(outcome);
}
