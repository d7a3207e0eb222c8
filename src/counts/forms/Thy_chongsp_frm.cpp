/*
 * Takes a member's purchase of counted goods from entry to saved record. Picking an item looks up
 * what the member already holds and suggests its last known group's price; typing a count
 * recomputes the amount, and the amount in turn the commission. Confirming checks the item, count,
 * amount and stock in that order, then saves through savePurchase. Only after a successful save
 * are the message and receipt handled, and the dialog then closes. The item, unit price and
 * commission percentage live in members shared by these steps.
 */
#include "counts/forms/Thy_chongsp_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "counts/CountPurchase.h"
#include "counts/forms/CountReceipts.h"
#include "goods/forms/GoodsEntry.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "members/CountStore.h"
#include "sales/WriteContext.h"
#include "sales/forms/AmountBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using counts::forms::CountMember;

// The picker is held as a callable, so SpeedButton3Click does not depend on how goods are chosen.
Thy_chongsp_frm::Thy_chongsp_frm(Tdm& dm, const CountMember& member, QWidget* parent)
    : EnterDialog(parent), m_dm(dm), m_member(member),
      m_picker([](QWidget* p) { return goods::pickGoods(p, goods::PickerCaller::CountPurchase); })
{
    setObjectName(QStringLiteral("hy_chongsp_frm"));
    setWindowTitle(QStringLiteral("会员充次"));
    // Read once per dialog, so the commission shown and the percentage handed to savePurchase
    // agree even if the setting changes meanwhile.
    m_percent = sales::writeContext(dm).commission.countPercent;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts::forms::memberBox(dm, member, this));
    layout->addWidget(buildPurchase());
    layout->addWidget(buildButtons());

    // This has to follow buildPurchase, which creates both combo boxes. The staff ids must also be
    // filled before SelectConsultant can look for the member's consultant among them.
    Shared::FillHandlerPicker(dm, m_handler, m_staffIds, m_consultant);
    Shared::SelectConsultant(m_consultant, m_staffIds, m_member.consultantId);
    m_count->setFocus();
}

QWidget* Thy_chongsp_frm::buildPurchase()
{
    auto* box = new QGroupBox(QStringLiteral("充次信息"), this);
    auto* grid = new QGridLayout(box);
    // Each logical column takes two grid columns, label then field: column 1 lands in grid columns
    // 2 and 3.
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, box), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };
    // The editor holds a time as well but displays the day, and only its date() is used for saving
    // and printing.
    m_date = new QDateTimeEdit(kit::clock().now(), box);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    labelled(0, 0, QStringLiteral("充次日期："), m_date);

    auto* goodsRow = new QWidget(box);
    auto* goodsLayout = new QHBoxLayout(goodsRow);
    goodsLayout->setContentsMargins(0, 0, 0, 0);
    m_goodsName = new QLineEdit(goodsRow);
    m_goodsName->setObjectName(QStringLiteral("edtspmingcheng"));
    m_goodsName->setReadOnly(true);
    QPushButton* find = kit::plainButton(goodsRow, {.objectName = QStringLiteral("SpeedButton3"),
                                                    .caption = QStringLiteral("查找")});
    connect(find, &QPushButton::clicked, this, &Thy_chongsp_frm::SpeedButton3Click);
    goodsLayout->addWidget(m_goodsName, 1);
    goodsLayout->addWidget(find);
    labelled(0, 1, QStringLiteral("充次商品："), goodsRow);

    m_count = new QLineEdit(QStringLiteral("1"), box);
    m_count->setObjectName(QStringLiteral("edtshuliang"));
    labelled(1, 0, QStringLiteral("数量："), m_count);
    m_amount = forms::amountBox(box, "edtjine");
    labelled(1, 1, QStringLiteral("消费金额："), m_amount);
    m_commission = new QLineEdit(QStringLiteral("0.00"), box);
    m_commission->setObjectName(QStringLiteral("edtygtc"));
    m_commission->setReadOnly(true);
    labelled(2, 0, QStringLiteral("职员提成："), m_commission);

    auto* useByRow = new QWidget(box);
    auto* useByLayout = new QHBoxLayout(useByRow);
    useByLayout->setContentsMargins(0, 0, 0, 0);
    // The check box decides whether the purchase has a use-by date at all. It starts unchecked,
    // which matches the disabled editor; today's date in that editor is just a starting point.
    m_useByOn = new QCheckBox(useByRow);
    m_useByOn->setObjectName(QStringLiteral("RzDateTimePicker1Check"));
    m_useBy = new QDateEdit(kit::clock().today(), useByRow);
    m_useBy->setObjectName(QStringLiteral("RzDateTimePicker1"));
    m_useBy->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_useBy->setCalendarPopup(true);
    m_useBy->setEnabled(false);
    connect(m_useByOn, &QCheckBox::toggled, m_useBy, &QWidget::setEnabled);
    useByLayout->addWidget(m_useByOn);
    useByLayout->addWidget(m_useBy, 1);
    labelled(2, 1, QStringLiteral("使用期限："), useByRow);

    m_consultant = new QComboBox(box);
    m_consultant->setObjectName(QStringLiteral("cbbzyxm"));
    m_handler = new QComboBox(box);
    m_handler->setObjectName(QStringLiteral("cmbJingBR"));
    labelled(3, 0, QStringLiteral("会籍顾问："), m_consultant);
    labelled(3, 1, QStringLiteral("经办人："), m_handler);

    // textEdited reports typing only, not setText. That keeps countTyped from setting off
    // amountTyped through the signal, and is why code that sets the amount calls amountTyped
    // itself. editingFinished works the commission out once more on leaving the field.
    connect(m_count, &QLineEdit::textEdited, this, &Thy_chongsp_frm::countTyped);
    connect(m_amount, &QLineEdit::textEdited, this, &Thy_chongsp_frm::amountTyped);
    connect(m_amount, &QLineEdit::editingFinished, this, &Thy_chongsp_frm::amountTyped);
    return box;
}

QWidget* Thy_chongsp_frm::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    // The switch is stored under ccprint and starts off when nothing is stored yet.
    m_print = counts::forms::printSwitch(m_dm, QStringLiteral("ccprint"), false, panel);
    QPushButton* design = counts::forms::designButton(counts::forms::purchaseReceipt, this);
    const auto [confirm, cancel] = confirmAndCancel(
        [this] { sBitBtn1Click(); }, [this] { sBitBtn2Click(); },
        {.confirm = QStringLiteral("sBitBtn1"), .cancel = QStringLiteral("sBitBtn2")});
    row->addWidget(m_print);
    row->addWidget(design);
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    return panel;
}

void Thy_chongsp_frm::SpeedButton3Click()
{
    // Cancelling the picker leaves the earlier item, price and texts as they were.
    const std::optional<goods::GoodsRow> picked = m_picker(this);
    if (!picked)
        return;
    QList<counts::CountGroup> groups;
    try {
        // Looked up before any field changes, so a failed query also leaves the previous choice
        // intact.
        groups = counts::groups(m_dm.database(), m_member.id, {.goodsId = picked->id});
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // Count held and unit price both come from the first group returned; without a group both are
    // 0.
    const double held = groups.isEmpty() ? 0 : groups.first().remaining;
    // The question is asked only when a group exists, even one with nothing remaining. Any answer
    // but Ok drops the new pick.
    if (!groups.isEmpty() &&
        kit::messenger().ask(counts::stillHeldQuestion(held), QStringLiteral("提示"),
                             kit::Buttons::OkCancel, kit::Severity::Information) != kit::Answer::Ok)
        return;
    // From here on nothing can abort, so item, price and texts change together and never describe
    // two different items.
    m_goods = picked;
    m_held = held;
    m_unitPrice = groups.isEmpty() ? 0 : groups.first().unitPrice;
    m_goodsName->setText(picked->mingcheng);
    // Without an earlier group there is no price to suggest, so the amount is left empty for the
    // operator to type.
    m_amount->setText(groups.isEmpty() ? QString() : sms::amountText(m_unitPrice));
    amountTyped();
}

void Thy_chongsp_frm::countTyped()
{
    // An amount typed by hand is overwritten by the next edit of the count; the reverse does not
    // happen, as amountTyped leaves the count alone.
    m_amount->setText(counts::amountForCount(m_count->text(), m_unitPrice));
    amountTyped();
}

void Thy_chongsp_frm::amountTyped()
{
    // This text is for display: savePurchase receives the amount and the percentage, not the
    // figure shown here.
    m_commission->setText(counts::commissionText(m_amount->text(), m_percent));
}

int Thy_chongsp_frm::staffIdAt(const QComboBox* box) const
{
    // Both combo boxes share m_staffIds, so their entries must keep its order. With ids 4 and 9,
    // index 1 gives 9; an index of -1, or one past the list, gives 0.
    const int index = box->currentIndex();
    return index >= 0 && index < m_staffIds.size() ? m_staffIds[index].toInt() : 0;
}

void Thy_chongsp_frm::sBitBtn1Click()
{
    // The checks that need only the form come before the stock query. Each one that fails returns
    // with the dialog open and the entries kept.
    if (!m_goods) {
        kit::messenger().show(counts::noItemChosen);
        return;
    }
    const core::Result<double> count = counts::purchaseCount(m_count->text());
    if (!count) {
        kit::messenger().show(count.message());
        return;
    }
    const core::Result<double> amount = counts::purchaseAmount(m_amount->text());
    if (!amount) {
        kit::messenger().show(amount.message());
        return;
    }
    try {
        // Short stock is a question, not a refusal: on Yes the purchase goes on. With enough stock
        // the second operand is not evaluated and nothing is asked.
        if (counts::stockShort(m_dm, m_goods->id, count.value()) &&
            kit::messenger().ask(counts::purchaseStockQuestion, QStringLiteral("提示"),
                                 kit::Buttons::YesNo, kit::Severity::Question) != kit::Answer::Yes)
            return;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // Left empty while the box is unchecked, so the purchase is saved without a use-by date
    // instead of with the one in the disabled editor.
    std::optional<QDate> useBy;
    if (m_useByOn->isChecked())
        useBy = m_useBy->date();
    const core::Result<counts::PurchaseSaved> saved =
        counts::savePurchase(m_dm, {.memberId = m_member.id,
                                    .goodsId = m_goods->id,
                                    .count = count.value(),
                                    .amount = amount.value(),
                                    .day = m_date->date(),
                                    .consultantId = staffIdAt(m_consultant),
                                    .handlerId = staffIdAt(m_handler),
                                    .commissionPercent = m_percent,
                                    .useBy = useBy});
    // The dialog stays open after a failed save, so the operator can correct the entries or try
    // again.
    if (!saved) {
        kit::messenger().error(saved.message());
        return;
    }
    // The record is saved by now, so trouble with the message or receipt must not keep the dialog
    // open: confirming again would save a second purchase.
    finish(saved->remaining);
    accept();
}

void Thy_chongsp_frm::finish(double remaining)
{
    // Count and amount are the operator's own texts, trimmed, so the receipt shows them as typed.
    // The balances in member are those handed over when the dialog was opened.
    counts::forms::PurchaseSlip slip{.member = m_member,
                                     .day = m_date->date(),
                                     .goodsName = m_goods->mingcheng,
                                     .countText = m_count->text().trimmed(),
                                     .amountText = m_amount->text().trimmed(),
                                     .consultantName = m_consultant->currentText(),
                                     .remaining = remaining,
                                     .print = m_print->isChecked()};
    // An empty text means that every step went well; anything else is shown as one warning and
    // does not undo the purchase.
    const QString warning = counts::forms::finishPurchase(m_dm, slip);
    if (!warning.isEmpty())
        kit::messenger().warn(warning);
}

void Thy_chongsp_frm::sBitBtn2Click()
{
    reject();
}
