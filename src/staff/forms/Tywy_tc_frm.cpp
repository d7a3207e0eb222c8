#include "staff/forms/Tywy_tc_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/AmountKeyFilter.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QButtonGroup>
#include <QCheckBox>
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
// The key filter works on typing; the text is still judged at saving.
QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    forms::installAmountKeyFilter(edit);
    return edit;
}

// The unit's "100" the commission is counted on; shown, never stored.
QLineEdit* hundred(QWidget* parent)
{
    // Read-only because it is part of the wording, and input does not read it.
    auto* edit = new QLineEdit(QStringLiteral("100"), parent);
    edit->setReadOnly(true);
    return edit;
}

// "label [box] unit" on one line.
QHBoxLayout* line(QWidget* parent, const QString& label, QWidget* box, const QString& unit)
{
    // The row starts without a parent; adding it to a group's layout also moves the box into that
    // group, although the box was created on the dialog.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    row->addWidget(box);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return row;
}

// A per-100 group: "base：100 元  员工提成：[box] 元".
QGroupBox* perHundred(QWidget* parent, const QString& title, const QString& baseLabel,
                      QLineEdit* box)
{
    // With 5 in the recharge box the group reads as 5 元 for the staff member on 100 元 recharged.
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    layout->addLayout(line(group, baseLabel, hundred(group), QStringLiteral("元")));
    layout->addLayout(line(group, QStringLiteral("员工提成："), box, QStringLiteral("元")));
    return group;
}
} // namespace

Tywy_tc_frm::Tywy_tc_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ywy_tc_frm"));
    setWindowTitle(QStringLiteral("员工提成设置"));
    auto* heading = new QLabel(QStringLiteral("-----员工提成设置-----"), this);
    heading->setAlignment(Qt::AlignCenter);

    m_intro = amountBox(this, "edtIntro");
    m_recharge = amountBox(this, "edtRecharge");
    m_count = amountBox(this, "edtCount");
    m_helper = amountBox(this, "edtHelper");
    m_technician = amountBox(this, "edtTechnician");
    m_assistant = amountBox(this, "edtAssistant");

    auto* sale = new QGroupBox(QStringLiteral("会员消费员工提成设置"), this);
    auto* saleLayout = new QGridLayout(sale);
    m_saleMode = new QButtonGroup(this);
    m_saleMode->setObjectName(QStringLiteral("rgSaleMode"));
    const QStringList& captions = staff::saleModeCaptions();
    for (int mode = 0; mode < captions.size(); ++mode) {
        auto* choice = new QRadioButton(captions[mode], sale);
        choice->setObjectName(QStringLiteral("rbMode%1").arg(mode));
        m_saleMode->addButton(choice, mode);
        saleLayout->addWidget(choice, mode / 2, mode % 2);
    }
    m_cardPayDeduct = new QCheckBox(QStringLiteral("会员卡结帐提成时扣除充值提成部分"), sale);
    m_cardPayDeduct->setObjectName(QStringLiteral("chkCardPay"));
    saleLayout->addWidget(m_cardPayDeduct, 4, 0, 1, 2);

    auto* consumption = new QGroupBox(QStringLiteral("消费提成"), this);
    auto* consumptionLayout = new QHBoxLayout(consumption);
    consumptionLayout->addLayout(
        line(consumption, QStringLiteral("小工提成："), m_helper, QStringLiteral("元")));
    consumptionLayout->addLayout(
        line(consumption, QStringLiteral("技师提成："), m_technician, QStringLiteral("%")));
    consumptionLayout->addLayout(
        line(consumption, QStringLiteral("助理提成："), m_assistant, QStringLiteral("%")));

    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(
        line(this, QStringLiteral("员工每介绍一名会员提成："), m_intro, QStringLiteral("元")));
    layout->addWidget(perHundred(this, QStringLiteral("会员充值员工提成"),
                                 QStringLiteral("会员充值："), m_recharge));
    layout->addWidget(perHundred(this, QStringLiteral("会员充次员工提成"),
                                 QStringLiteral("会员充次金额："), m_count));
    layout->addWidget(sale);
    layout->addWidget(consumption);
    layout->addLayout(buttons);

    try {
        showSettings(staff::currentCommissionSettings(dm()));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }

    connect(confirm, &QPushButton::clicked, this, &Tywy_tc_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tywy_tc_frm::showSettings(const staff::CommissionSettingsInput& settings)
{
    m_intro->setText(settings.intro);
    m_recharge->setText(settings.recharge);
    m_count->setText(settings.count);
    // button() gives null for an id without a button, so an unknown stored mode leaves the choice
    // as it is instead of crashing.
    if (QAbstractButton* mode = m_saleMode->button(settings.saleMode))
        mode->setChecked(true);
    m_cardPayDeduct->setChecked(settings.cardPayDeduct);
    m_helper->setText(settings.helper);
    m_technician->setText(settings.technician);
    m_assistant->setText(settings.assistant);
}

staff::CommissionSettingsInput Tywy_tc_frm::input() const
{
    staff::CommissionSettingsInput settings;
    settings.intro = m_intro->text();
    settings.recharge = m_recharge->text();
    settings.count = m_count->text();
    // checkedId is -1 while no mode is chosen, and that value is passed on as it stands.
    settings.saleMode = m_saleMode->checkedId();
    settings.cardPayDeduct = m_cardPayDeduct->isChecked();
    settings.helper = m_helper->text();
    settings.technician = m_technician->text();
    settings.assistant = m_assistant->text();
    return settings;
}

// Three endings: a refusal keeps the dialog open with the typed figures, a success closes it as
// accepted, and another failure closes it as rejected.
void Tywy_tc_frm::btnConfirmClick()
{
    const core::Outcome saved = staff::saveCommissionSettings(dm(), input());
    // Tested before success, so that a refusal does not fall through to the failure branch, which
    // would close the dialog.
    if (saved.isRefused()) {
        // Nothing was saved: the operator corrects the figure.
        core::showOutcome(saved);
        return;
    }
    if (saved) {
        kit::messenger().show(QStringLiteral("修改成功"));
        accept();
        return;
    }
    // The message comes before closing; the typed figures go with the dialog.
    core::showOutcome(saved);
    reject();
}
