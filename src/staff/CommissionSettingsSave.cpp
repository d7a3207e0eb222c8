#include "staff/CommissionSettingsSave.h"

#include "core/SqlError.h"
#include "core/SystemSettings.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace staff
{

namespace
{

// Plain decimal text with "." and no exponent, as few digits as give the
// figure back exactly, so the start-up load reads the very figure typed.
QString decimalText(double value)
{
    const QString text = QString::number(value + 0.0, 'f', QLocale::FloatingPointShortest);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The index of a caption is the mode number stored in the database, so reordering the list would
// change the meaning of saved settings. Its size is also the upper limit checked on saving.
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
    // The helper's amount is read from its row and shown as stored, without passing through
    // decimalText.
    QSqlQuery helper =
        core::runQuery(dm.database(), QStringLiteral("select szvalue from xtsz where szname = ?"),
                       {QStringLiteral("小工提成")});
    if (helper.next())
        input.helper = helper.value(0).toString();
    return input;
}

core::Outcome saveCommissionSettings(Tdm& dm, const CommissionSettingsInput& input)
{
    const struct {
        const QString& text;
        const char* caption;
    } boxes[] = {{input.intro, "员工介绍会员提成"}, {input.recharge, "会员充值员工提成"},
                 {input.count, "会员充次员工提成"}, {input.helper, "小工提成"},
                 {input.technician, "技师提成"},    {input.assistant, "助理提成"}};
    std::array<double, std::size(boxes)> figures{};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const std::optional<double> value = kit::parseBoxNumber(boxes[i].text);
        if (!value)
            return core::Outcome::refused(
                kit::boxRefusal(boxes[i].text, QString::fromUtf8(boxes[i].caption)));
        if (*value < 0)
            return core::Outcome::refused(negativeCommission);
        figures[i] = *value;
    }
    const auto [intro, recharge, count, helper, technician, assistant] = figures;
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
