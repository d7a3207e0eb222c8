/*
 * Takes a recharge for one member and saves it. Member, recharge mode and commission percentage
 * are read on opening; after that the amount paid drives the form, and a change to it renews the
 * credited amount, the commission and, through refreshBonus, the vouchers and their description.
 * The operator can step in twice: m_manual unlocks the credited amount, and m_vouchersByHand
 * protects typed vouchers. Confirming takes entry() through checkRecharge, saveRecharge and
 * finishRecharge in that order, with m_busy barring a second save.
 */
#include "cards/forms/Thychongmoney_frm.h"

#include "cards/forms/MemberRechargeReceipt.h"
#include "core/Operator.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "report/Report.h"
#include "sales/NumberText.h"
#include "sales/WriteContext.h"
#include "sales/forms/AmountBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const QString settingsNotSaved = QStringLiteral("设置保存失败");
// A caption's position is also its button id, and the caption itself is handed on as the payment
// kind. Reordering the list changes the default, and rewording it changes what new recharges
// carry.
const QStringList paymentKinds{QStringLiteral("现金付款"), QStringLiteral("银行卡结账")};

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text = {})
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// Captions can be replaced in the "hy" section of the settings. The colon is added here, so a
// setting holds the bare word: with none for cardno the label reads 会员卡号：. The fallback goes
// through fromUtf8 because it is Chinese text, unlike the key.
QString memberCaption(Tdm& dm, const char* key, const char* fallback)
{
    return dm.settings().readString(QStringLiteral("hy"), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback)) +
           QStringLiteral("：");
}
} // namespace

Thychongmoney_frm::Thychongmoney_frm(Tdm& dm, int memberId, QWidget* parent)
    : EnterDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("hychongmoney_frm"));
    setWindowTitle(QStringLiteral("会员充值"));
    // The member has to be loaded before the build methods run, as buildMember copies his fields
    // into its boxes and fillStaffPickers needs his consultant.
    try {
        if (const auto member = cards::loadRechargeMember(dm, memberId))
            m_member = *member;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // The mode is read once: a rule form changing it later serves the next recharge.
    if (const auto mode = cards::rechargeMode(dm.database()))
        m_mode = mode.value();
    else
        kit::messenger().error(mode.message());
    // Serves the commission shown while typing. save reads the percentage again, so a setting
    // changed in the meantime counts for the recharge that is stored.
    m_commissionPercent = sales::writeContext(dm).commission.rechargePercent;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildMember());
    layout->addWidget(buildRecharge());
    layout->addWidget(buildButtons());
    // Needs the two staff boxes that buildRecharge creates, so it comes after the panels.
    fillStaffPickers();
    m_paid->setFocus();
}

QWidget* Thychongmoney_frm::buildMember()
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* grid = new QGridLayout(box);
    const struct {
        const char* name;
        QString caption;
        QString value;
    } fields[] = {
        {"edtcardno", memberCaption(m_dm, "cardno", "会员卡号"), m_member.cardno},
        {"edtmingcheng", memberCaption(m_dm, "mingcheng", "会员姓名"), m_member.mingcheng},
        {"edtbkriqi", memberCaption(m_dm, "bkriqi", "办卡日期"), m_member.bkriqi},
        {"edtdianhua", memberCaption(m_dm, "dianhua", "电话"), m_member.dianhua},
        {"edtdizhi", memberCaption(m_dm, "dizhi", "地址"), m_member.dizhi},
        {"edtarea", memberCaption(m_dm, "area", "描述"), m_member.area},
    };
    // Two fields share a row and each takes two grid columns, label then box. Field 3 lands in row
    // 1, with its label in column 2 and its box in column 3.
    int i = 0;
    for (const auto& field : fields) {
        grid->addWidget(new QLabel(field.caption, box), i / 2, (i % 2) * 2);
        grid->addWidget(readOnlyBox(box, field.name, field.value), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Kept for the callers that hand it over; the recharge shows it nowhere.
    QLineEdit* carType = readOnlyBox(box, "edtSex", m_member.personsex);
    carType->setVisible(false);
    return box;
}

QWidget* Thychongmoney_frm::buildRecharge()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    // Column counts pairs of label and field: column 1 means grid columns 2 and 3. That leaves
    // grid column 4 free for the manual check box.
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };

    m_paid = forms::amountBox(panel, "edtsfmoney");
    auto* paidRow = new QWidget(panel);
    auto* paidLayout = new QHBoxLayout(paidRow);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    paidLayout->addWidget(m_paid);
    paidLayout->addWidget(new QLabel(QStringLiteral("(元)"), paidRow));
    labelled(0, 0, QStringLiteral("实际交付："), paidRow);

    m_credited = forms::amountBox(panel, "edtczmoney");
    m_credited->setReadOnly(true);
    m_manual = new QCheckBox(QStringLiteral("手动修改"), panel);
    m_manual->setObjectName(QStringLiteral("chkManual"));
    labelled(0, 1, QStringLiteral("充值金额："), m_credited);
    grid->addWidget(m_manual, 0, 4);

    m_vouchers = forms::amountBox(panel, "edtdaijq");
    m_commission = readOnlyBox(panel, "edtzytc", QStringLiteral("0.00"));
    labelled(1, 0, QStringLiteral("代金券充入："), m_vouchers);
    labelled(1, 1, QStringLiteral("职员提成："), m_commission);

    m_description = readOnlyBox(panel, "edtshuoming");
    grid->addWidget(new QLabel(QStringLiteral("优惠说明："), panel), 2, 0);
    grid->addWidget(m_description, 2, 1, 1, 4);
    m_note = new QLineEdit(panel);
    m_note->setObjectName(QStringLiteral("edtbz"));
    m_note->setMaxLength(50);
    grid->addWidget(new QLabel(QStringLiteral("备注说明："), panel), 3, 0);
    grid->addWidget(m_note, 3, 1, 1, 4);

    // Starts at the present moment but shows the day alone, and entry() takes just the date from
    // it.
    m_date = new QDateTimeEdit(kit::clock().now(), panel);
    m_date->setObjectName(QStringLiteral("dtpriqi"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    labelled(4, 0, QStringLiteral("充值日期："), m_date);

    auto* kinds = new QGroupBox(QStringLiteral("付款方式"), panel);
    kinds->setObjectName(QStringLiteral("rgfkfangshi"));
    auto* kindRow = new QHBoxLayout(kinds);
    m_paymentKinds = new QButtonGroup(kinds);
    // The index is used as the button id, so paymentKindCaption can turn the checked id straight
    // back into its caption.
    for (int k = 0; k < paymentKinds.size(); ++k) {
        auto* radio = new QRadioButton(paymentKinds[k], kinds);
        m_paymentKinds->addButton(radio, k);
        kindRow->addWidget(radio);
    }
    m_paymentKinds->button(0)->setChecked(true);
    grid->addWidget(kinds, 4, 2, 1, 3);

    m_consultant = new QComboBox(panel);
    m_consultant->setObjectName(QStringLiteral("cbbzyxm"));
    m_handler = new QComboBox(panel);
    m_handler->setObjectName(QStringLiteral("cbbJingBR"));
    labelled(5, 0, QStringLiteral("会籍顾问："), m_consultant);
    labelled(5, 1, QStringLiteral("经办人："), m_handler);

    // textChanged fires at each keystroke, so typing 500 asks the rules for 5, 50 and 500 in turn,
    // and the last answer stands.
    connect(m_paid, &QLineEdit::textChanged, this, &Thychongmoney_frm::paidChanged);
    // Enter asks the rules again (the dialog then moves on), over typed vouchers too.
    connect(m_paid, &QLineEdit::returnPressed, this, [this] {
        m_vouchersByHand = false;
        refreshBonus();
    });
    connect(m_manual, &QCheckBox::toggled, this, &Thychongmoney_frm::manualToggled);
    // Vouchers typed over the bonus stay until the amount paid changes;
    // emptying the box gives it back to the rules.
    connect(m_vouchers, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited reports the operator's typing and not setText, so the bonus that refreshBonus
        // writes into this box is never mistaken for typed vouchers.
        m_vouchersByHand = !text.trimmed().isEmpty();
        if (!m_vouchersByHand)
            refreshBonus();
    });
    return panel;
}

QWidget* Thychongmoney_frm::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    m_print = new QCheckBox(QStringLiteral("是否直接打印"), panel);
    m_print->setObjectName(QStringLiteral("chkczprint"));
    // The stored choice is set before the connection, and clicked does not fire for setChecked, so
    // opening the form writes nothing back to the settings.
    m_print->setChecked(
        m_dm.settings().readBool(QStringLiteral("option"), QStringLiteral("czprint"), false));
    connect(m_print, &QCheckBox::clicked, this, &Thychongmoney_frm::printClicked);
    QPushButton* design = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("打印设计")});
    connect(design, &QPushButton::clicked, this, &Thychongmoney_frm::btnDesignClick);
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });
    row->addWidget(m_print);
    row->addWidget(design);
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    return panel;
}

// Both pickers share m_staffIds: an entry's position in either box is the position of its id
// there, which staffIdAt relies on. Sorting or extending one box alone would save the wrong
// person.
void Thychongmoney_frm::fillStaffPickers()
{
    Shared::FillHandlerPicker(m_dm, m_handler, m_staffIds, m_consultant);
    // A member without a known consultant starts with the first of the staff.
    Shared::SelectConsultant(m_consultant, m_staffIds, m_member.consultantId);
}

// m_paid is tested because events can arrive before buildRecharge has made the box. Typed vouchers
// survive the new question, and the event still goes on to the base class.
bool Thychongmoney_frm::event(QEvent* e)
{
    // Back from the rules form, the bonus follows the rules as they now stand.
    if (e->type() == QEvent::WindowActivate && m_paid && !m_paid->text().trimmed().isEmpty())
        refreshBonus();
    return EnterDialog::event(e);
}

void Thychongmoney_frm::paidChanged()
{
    // A new amount paid is a new recharge: the credited amount and the bonus
    // start again from it, so the saved description always names the
    // vouchers saved beside it and nobody credits a figure typed for another.
    m_credited->setText(cards::creditedFollowing(m_paid->text()));
    // The commission follows the amount paid, so changing the credited amount by hand does not
    // alter it.
    m_commission->setText(cards::commissionText(m_paid->text(), m_commissionPercent));
    // Has to be cleared before refreshBonus, which would otherwise keep the vouchers typed for the
    // earlier amount.
    m_vouchersByHand = false;
    refreshBonus();
}

// Switching on keeps the present figure as a start for editing. Switching off drops the typed
// figure and goes back to the one that follows the amount paid.
void Thychongmoney_frm::manualToggled(bool manual)
{
    m_credited->setReadOnly(!manual);
    if (!manual)
        m_credited->setText(cards::creditedFollowing(m_paid->text()));
}

// The choice is stored at once for later recharges. If that fails the box keeps its state, and
// this recharge still goes by it.
void Thychongmoney_frm::printClicked(bool print)
{
    if (!m_dm.settings().writeBool(QStringLiteral("option"), QStringLiteral("czprint"), print))
        kit::messenger().warn(settingsNotSaved);
}

void Thychongmoney_frm::refreshBonus()
{
    // Nothing paid yet, nothing offered: an earlier amount's bonus never lingers.
    if (m_paid->text().trimmed().isEmpty()) {
        // Vouchers typed by hand stay even while no amount is paid; those offered by a rule go
        // together with their description.
        m_description->clear();
        if (!m_vouchersByHand)
            m_vouchers->clear();
        return;
    }
    const core::Result<cards::BonusOffer> offer =
        cards::offeredBonus(m_dm.database(), m_mode, m_member.cardkindno, m_paid->text());
    if (!offer) {
        kit::messenger().error(offer.message());
        return;
    }
    // The description is renewed even when typed vouchers are kept; the flag protects the figure
    // alone.
    m_description->setText(offer->description);
    if (!m_vouchersByHand)
        m_vouchers->setText(sales::plainNumber(offer->vouchers));
}

// checkedId is -1 when no button is checked, and the first caption is used then.
QString Thychongmoney_frm::paymentKindCaption() const
{
    const int id = m_paymentKinds->checkedId();
    return paymentKinds.value(id < 0 ? 0 : id);
}

// Gives -1 when nothing is chosen or the position has no id, so a missing choice reaches
// checkRecharge as -1 and not as another person's id.
int Thychongmoney_frm::staffIdAt(const QComboBox* picker) const
{
    const int index = picker->currentIndex();
    if (index < 0 || index >= m_staffIds.size())
        return -1;
    return m_staffIds[index].toInt();
}

// Amounts are passed as the text typed, leaving checkRecharge to read and judge them. The
// commission box is not among them, because checkRecharge is given the percentage instead.
cards::RechargeEntry Thychongmoney_frm::entry() const
{
    cards::RechargeEntry e;
    e.paid = m_paid->text();
    e.credited = m_credited->text();
    e.vouchers = m_vouchers->text();
    e.handlerId = staffIdAt(m_handler);
    e.consultantId = staffIdAt(m_consultant);
    e.description = m_description->text();
    e.note = m_note->text();
    e.paymentKind = paymentKindCaption();
    e.date = m_date->date();
    return e;
}

void Thychongmoney_frm::btnCancelClick()
{
    reject();
}

// When the receipt layout does not load, no designer is opened.
void Thychongmoney_frm::btnDesignClick()
{
    report::Report receipt;
    if (receipt.load(cards::rechargeReceipt))
        receipt.design(this);
}

void Thychongmoney_frm::btnConfirmClick()
{
    // A second press while a save runs, or after it saved, does nothing.
    if (m_busy)
        return;
    // The flag is raised before save, since messages shown there can let another press through.
    // save returns true after a stored recharge, which keeps the flag up for good, and false
    // otherwise, which allows another try.
    m_busy = true;
    m_busy = save();
}

bool Thychongmoney_frm::save()
{
    // Taken afresh for each attempt and used for both the check and the save, so the two work from
    // the same settings.
    const sales::WriteContext context = sales::writeContext(m_dm);
    const core::Result<cards::RechargeRecord> record =
        cards::checkRecharge(m_member.id, entry(), context.commission.rechargePercent);
    // A refused entry ends here, before anything is written, and the operator can correct it in
    // the open form.
    if (!record) {
        kit::messenger().show(record.message());
        return false;
    }
    const core::Result<cards::SavedRecharge> saved = cards::saveRecharge(context, record.value());
    if (!saved) {
        // Everything was rolled back: the form stays for another try.
        if (saved.outcome().isFailed())
            kit::messenger().error(saved.message());
        else
            kit::messenger().show(saved.message());
        return false;
    }
    // Runs after the recharge is stored, so a problem here can no longer undo it and comes back as
    // a warning text. The consultant's name and the print choice are read from the form at this
    // point.
    const QString warning =
        cards::finishRecharge(m_dm, m_member, record.value(), saved.value(),
                              {m_consultant->currentText(), m_print->isChecked()});
    // Saved is saved: whatever became of the receipt or the message, the
    // form closes, so the recharge is never entered twice.
    if (!warning.isEmpty())
        kit::messenger().warn(warning);
    // The form is still open while this message shows, but m_busy is set, so another press of
    // confirm does nothing.
    kit::messenger().show(cards::rechargeSaved);
    accept();
    return true;
}
