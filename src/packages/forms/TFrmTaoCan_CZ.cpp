#include "packages/forms/TFrmTaoCan_CZ.h"

#include "cards/forms/MemberPanel.h"
#include "cards/forms/MemberRechargeReceipt.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "packages/forms/TFrmTaoCSZ.h"
#include "report/Report.h"
#include "sales/NumberText.h"
#include "sales/WriteContext.h"
#include "sales/forms/AfterCommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString messageNotQueued = QStringLiteral("套餐充值短信没有加入发送队列");
} // namespace

TFrmTaoCan_CZ::TFrmTaoCan_CZ(Tdm& dm, int memberId, QWidget* parent) : EnterDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmTaoCan_CZ"));
    setWindowTitle(QStringLiteral("套餐充值"));
    try {
        if (const auto member = cards::loadRechargeMember(dm, memberId))
            m_member = *member;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cards::forms::memberPanel(m_dm, m_member, this));
    layout->addWidget(buildSale());
    // The operator's own name comes first, but another may bring the sale in.
    cards::forms::fillStaffPickers(m_dm, m_handler, m_consultant, m_staffIds, m_member.consultantId,
                                   Shared::HandlerBox::Changeable);
}

QWidget* TFrmTaoCan_CZ::buildSale()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };
    m_date = new QDateTimeEdit(kit::clock().now(), panel);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    labelled(0, 0, QStringLiteral("充值日期："), m_date);

    m_package = cards::forms::readOnlyBox(panel, "edttcmingcheng");
    auto* find = new QToolButton(panel);
    find->setObjectName(QStringLiteral("SpeedButton3"));
    find->setText(QStringLiteral("查找"));
    auto* packageRow = new QWidget(panel);
    auto* packageLayout = new QHBoxLayout(packageRow);
    packageLayout->setContentsMargins(0, 0, 0, 0);
    packageLayout->addWidget(m_package, 1);
    packageLayout->addWidget(find);
    labelled(0, 1, QStringLiteral("充值套餐："), packageRow);
    m_price = cards::forms::readOnlyBox(panel, "edtJiaG");
    m_commission = cards::forms::readOnlyBox(panel, "edtygtc");
    labelled(1, 0, QStringLiteral("套餐价格："), m_price);
    labelled(1, 1, QStringLiteral("职员提成："), m_commission);
    m_consultant = new QComboBox(panel);
    m_consultant->setObjectName(QStringLiteral("cbbzyxm"));
    m_handler = new QComboBox(panel);
    m_handler->setObjectName(QStringLiteral("cmbJingBR"));
    labelled(2, 0, QStringLiteral("会籍顾问："), m_consultant);
    labelled(2, 1, QStringLiteral("经办人："), m_handler);

    // The box starts from [option] ccprint and is not written back: a
    // package sale prints no receipt, so the choice would change nothing.
    m_print = new QCheckBox(QStringLiteral("是否直接打印"), panel);
    m_print->setObjectName(QStringLiteral("sCheckBox1"));
    m_print->setChecked(
        m_dm.settings().readBool(QStringLiteral("option"), QStringLiteral("ccprint"), false));
    QPushButton* design = kit::plainButton(
        panel, {.objectName = QStringLiteral("sBitBtn3"), .caption = QStringLiteral("打印设计")});
    const auto [confirm, cancel] =
        confirmAndCancel([this] { sBitBtn1Click(); }, [this] { reject(); });
    confirm->setObjectName(QStringLiteral("sBitBtn1"));
    cancel->setObjectName(QStringLiteral("sBitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(design);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 4);

    connect(find, &QToolButton::clicked, this, &TFrmTaoCan_CZ::SpeedButton3Click);
    connect(design, &QPushButton::clicked, this, &TFrmTaoCan_CZ::sBitBtn3Click);
    return panel;
}

void TFrmTaoCan_CZ::choosePackage(const packages::Package& package)
{
    m_packageId = package.id;
    m_package->setText(package.name);
    m_package->setToolTip(QString::number(package.id));
    m_price->setText(money::format(package.price, 2));
    m_commission->setText(money::format(package.commission, 2));
}

void TFrmTaoCan_CZ::SpeedButton3Click()
{
    TFrmTaoCSZ picker(m_dm, this);
    if (kit::runModal(picker) == QDialog::Accepted && picker.chosen())
        choosePackage(*picker.chosen());
}

void TFrmTaoCan_CZ::sBitBtn3Click()
{
    report::Report receipt;
    if (receipt.load(cards::rechargeReceipt))
        receipt.design(this);
}

void TFrmTaoCan_CZ::sBitBtn1Click()
{
    // A second press while a save runs, or after it saved, does nothing.
    if (m_busy)
        return;
    m_busy = true;
    m_busy = save();
}

bool TFrmTaoCan_CZ::save()
{
    const packages::PackageSale sale{.memberId = m_member.id,
                                     .packageId = m_packageId,
                                     .date = m_date->date(),
                                     .consultantId =
                                         cards::forms::staffIdAt(m_consultant, m_staffIds),
                                     .handlerId = cards::forms::staffIdAt(m_handler, m_staffIds)};
    if (const core::Outcome checked = packages::checkSale(sale); !checked) {
        kit::messenger().show(checked.message());
        return false;
    }
    // Every question before the transaction: a No stores nothing.
    try {
        const std::optional<packages::Package> package =
            packages::loadPackage(m_dm.database(), m_packageId);
        if (!package) {
            kit::messenger().show(packages::packageMissing);
            return false;
        }
        const int questions = int(packages::shortOfStock(m_dm.database(), *package).size());
        for (int q = 0; q < questions; ++q)
            if (!kit::messenger().confirm(packages::stockQuestion))
                return false;
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, packages::saleFailed));
        return false;
    }
    const core::Result<packages::SavedSale> saved =
        packages::savePackageSale(sales::writeContext(m_dm), sale);
    if (!saved) {
        core::showOutcome(saved.outcome());
        return false;
    }
    const QString message = sales::guardedStep(
        [&] {
            sms::queueEvent(
                m_dm, sms::event::packageRecharge, m_member.dianhua,
                packages::saleMessageValues(m_member.mingcheng, saved.value(), m_price->text()));
            return QString();
        },
        messageNotQueued);
    // Sold is sold: the form closes whatever became of the message.
    if (const QString warning = sales::savedButWarning(QStringLiteral("套餐充值"), {message});
        !warning.isEmpty())
        kit::messenger().warn(warning);
    accept();
    return true;
}
