#include "staff/CommissionSettingsSave.h"

#include "core/SqlError.h"
#include "core/SystemSettings.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <array>

namespace staff
{

namespace
{

// Plain decimal text with "." and no exponent, which the start-up load reads
// back to the same value.
QString decimalText(double value)
{
    QString text = QString::number(money::round4(value), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

double figure(const QString& text)
{
    return money::round4(kit::numberOr(text.trimmed()));
}

} // namespace

const QStringList& saleModeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("取消员工提成"),
        QStringLiteral("按商品信息里基准金额提成"),
        QStringLiteral("按职员信息里提成比率乘以销售金额提成"),
        QStringLiteral("按职员信息提成比率乘以销售金额减去基准金额提成"),
        QStringLiteral("按职员信息提成比率乘以基准金额提成"),
        QStringLiteral("按角色提成金额提成"),
        QStringLiteral("按职员信息提成比率乘以销售金额减去成本金额提成"),
        QStringLiteral("按设定提成比率提成"),
    };
    return captions;
}

CommissionSettingsInput currentCommissionSettings(Tdm& dm)
{
    CommissionSettingsInput input;
    input.intro = decimalText(DM_pas::IntroCommission);
    input.recharge = decimalText(DM_pas::RechargeCommission);
    input.count = decimalText(DM_pas::CountCommission);
    input.saleMode = DM_pas::SaleCommissionMode;
    input.cardPayDeduct = DM_pas::CardPayCommissionFlag == QLatin1String("1");
    input.technician = decimalText(DM_pas::TechnicianRate);
    input.assistant = decimalText(DM_pas::AssistantRate);
    QSqlQuery helper =
        core::runQuery(dm.database(), QStringLiteral("select szvalue from xtsz where szname = ?"),
                       {QStringLiteral("小工提成")});
    if (helper.next())
        input.helper = helper.value(0).toString();
    return input;
}

core::Outcome saveCommissionSettings(Tdm& dm, const CommissionSettingsInput& input)
{
    const double intro = figure(input.intro);
    const double recharge = figure(input.recharge);
    const double count = figure(input.count);
    const double helper = figure(input.helper);
    const double technician = figure(input.technician);
    const double assistant = figure(input.assistant);
    for (double value : {intro, recharge, count, helper, technician, assistant})
        if (money::compare(value, 0) < 0)
            return core::Outcome::refused(negativeCommission);
    // The recharge commission is a share of the stored value sold.
    if (money::compare(recharge, 100) > 0)
        return core::Outcome::refused(rechargeOutOfRange);
    // So is the count commission of the prepaid counts sold.
    if (money::compare(count, 100) > 0)
        return core::Outcome::refused(countOutOfRange);
    if (input.saleMode < 0 || input.saleMode >= saleModeCaptions().size())
        return core::Outcome::refused(noSaleMode);

    const QString cardPayFlag = input.cardPayDeduct ? QStringLiteral("1") : QStringLiteral("0");
    // Older databases hold the package recharge row; it is kept at 0.
    const std::array<std::pair<QString, QString>, 9> rows = {{
        {QStringLiteral("会员套餐充值员工提成"), QStringLiteral("0")},
        {QStringLiteral("小工提成"), decimalText(helper)},
        {QStringLiteral("会员充值员工提成"), decimalText(recharge)},
        {QStringLiteral("员工介绍会员提成"), decimalText(intro)},
        {QStringLiteral("会员充次员工提成"), decimalText(count)},
        {QStringLiteral("会员销售员工提成方式"), QString::number(input.saleMode)},
        {QStringLiteral("会员卡结帐提成"), cardPayFlag},
        {QStringLiteral("技师提成"), decimalText(technician)},
        {QStringLiteral("助理提成"), decimalText(assistant)},
    }};
    try {
        core::Transaction transaction(dm.database());
        for (const auto& [name, value] : rows)
            core::writeSystemSetting(dm.database(), name, value);
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("修改失败"));
    }
    DM_pas::IntroCommission = intro;
    DM_pas::RechargeCommission = recharge;
    DM_pas::CountCommission = count;
    DM_pas::SaleCommissionMode = input.saleMode;
    DM_pas::CardPayCommissionFlag = cardPayFlag;
    DM_pas::TechnicianRate = technician;
    DM_pas::AssistantRate = assistant;
    return core::Outcome::ok();
}

} // namespace staff
