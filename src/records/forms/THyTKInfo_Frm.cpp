/*
 * Builds a read-only dialog on one card refund from two sources. The constructor fills the
 * refund's boxes from the options and leaves the member's boxes empty; load() then reads the
 * member and his counts from the database. load() finds the member's boxes by object name, so they
 * must exist before it runs and their names must agree in both places.
 */
#include "records/forms/THyTKInfo_Frm.h"

#include "cards/CardRefund.h"
#include "cards/forms/CountGroupGrid.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "records/MemberRecords.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
QString amountOption(const kit::FormOptions& options, const QString& key)
{
    const QVariant value = options.value(key);
    return value.isNull() ? QStringLiteral("0") : money::format(value.toDouble());
}
// The refund's day as the list held it: a date-time, or text from older data.
QString dayOption(const QVariant& value)
{
    // The stored type decides, without trying a conversion: text from older data is shown
    // unchanged, however it is written, and a null value gives an empty box.
    if (value.typeId() == QMetaType::QDateTime)
        return formats::dateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return formats::date(value.toDate());
    return value.toString();
}
} // namespace

THyTKInfo_Frm::THyTKInfo_Frm(const kit::FormOptions& options, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HyTKInfo_Frm"));
    setWindowTitle(QStringLiteral("会员退卡信息"));
    auto* memberGroup = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* member = new QFormLayout(memberGroup);
    member->addRow(QStringLiteral("会员姓名："), box(QStringLiteral("edtName")));
    member->addRow(QStringLiteral("卡内余额："), box(QStringLiteral("edtBalance")));
    member->addRow(QStringLiteral("会员等级："), box(QStringLiteral("edtKind")));
    member->addRow(QStringLiteral("会员卡号："), box(QStringLiteral("edtCardNo")));
    member->addRow(QStringLiteral("办卡日期："), box(QStringLiteral("edtIssued")));
    member->addRow(QStringLiteral("代金券："), box(QStringLiteral("edtVouchers")));

    auto* refund = new QFormLayout;
    refund->addRow(
        QStringLiteral("日期："),
        box(QStringLiteral("edtDate"), dayOption(options.value(QStringLiteral("TuiKRQ")))));
    refund->addRow(
        QStringLiteral("退还卡内余额："),
        box(QStringLiteral("edtTuiKNJE"), amountOption(options, QStringLiteral("SFKaNYE"))));
    refund->addRow(
        QStringLiteral("总退还余额："),
        box(QStringLiteral("edtZongJE"), amountOption(options, QStringLiteral("SFZongJE"))));
    refund->addRow(
        QStringLiteral("经办人："),
        box(QStringLiteral("edtJBR"), options.value(QStringLiteral("JingBRMC")).toString()));
    refund->addRow(QStringLiteral("备注："),
                   box(QStringLiteral("edtBZ"), options.value(QStringLiteral("BZ")).toString()));

    QWidget* countGroup = nullptr;
    // Two results come back: the table, kept for load(), and through the pointer the widget that
    // goes into the layout.
    m_counts = cards::forms::countGroupGrid(this, &countGroup);
    m_counts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memberGroup);
    layout->addLayout(refund);
    layout->addWidget(countGroup, 1);
    resize(560, 520);
    // Must stay last, since load() writes to the boxes and to m_counts. An id that is missing or
    // not a number becomes 0 through toInt().
    load(options.value(QStringLiteral("memberId")).toInt());
}

QLineEdit* THyTKInfo_Frm::box(const QString& name, const QString& text)
{
    // The dialog is the first parent, and the layouts may move the box into the group later.
    // findChild() searches all levels, so it finds the box in either place.
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

void THyTKInfo_Frm::load(int memberId)
{
    // Declared outside the try, so a failed read leaves the list empty and the grid below is still
    // set up.
    QList<records::RefundDetailRow> rows;
    try {
        // Without a member the boxes stay empty, but the counts are still read. If that second
        // read fails, the member's data already shown stays and the error is reported.
        if (const auto member = cards::loadRefundMember(dm().database(), memberId)) {
            findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(member->name);
            findChild<QLineEdit*>(QStringLiteral("edtBalance"))
                ->setText(money::format(member->balance));
            findChild<QLineEdit*>(QStringLiteral("edtKind"))->setText(member->cardKind);
            findChild<QLineEdit*>(QStringLiteral("edtCardNo"))->setText(member->cardNo);
            // An invalid date leaves the box empty.
            if (member->issued.isValid())
                findChild<QLineEdit*>(QStringLiteral("edtIssued"))
                    ->setText(formats::date(member->issued));
            findChild<QLineEdit*>(QStringLiteral("edtVouchers"))
                ->setText(money::format(member->vouchers));
        }
        rows = records::refundDetail(dm().database(), memberId);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // With no group the grid keeps one empty row under its heads.
    m_counts->setRowCount(std::max<int>(1, int(rows.size())));
    for (int i = 0; i < int(rows.size()); ++i) {
        // Lives for one pass of the loop; the call below gets its address, so the pointer is good
        // only during that call.
        const QString refunded = QString::number(rows[i].refunded);
        cards::forms::setCountGroupRow(m_counts, i, rows[i].goodsName, rows[i].unitPrice,
                                       rows[i].remaining, rows[i].reference, &refunded);
    }
}
