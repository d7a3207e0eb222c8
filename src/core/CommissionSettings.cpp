#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace DM_pas
{
double IntroCommission = 0;
double RechargeCommission = 0;
QString CardPayCommissionFlag = QStringLiteral("0");
double CountCommission = 0;
int SaleCommissionMode = 0;
double TechnicianRate = 0;
double AssistantRate = 0;
} // namespace DM_pas

namespace
{
// The row's value as text; nothing when the row is missing.
std::optional<QString> settingText(Tdm& dm, const QString& name)
{
    QSqlQuery query = core::runQuery(
        dm.database(), QStringLiteral("select szvalue from xtsz where szname = ?"), {name});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

// A missing row gives the default; a value that is not a number counts as 0,
// like any number typed into a box that is not one.
double settingNumber(Tdm& dm, const QString& name)
{
    const auto text = settingText(dm, name);
    return text ? kit::numberOr(*text) : 0;
}
} // namespace

void Tdm::LoadCommissionSettings()
{
    DM_pas::IntroCommission = settingNumber(*this, QStringLiteral("员工介绍会员提成"));
    DM_pas::RechargeCommission = settingNumber(*this, QStringLiteral("会员充值员工提成"));
    const auto cardPay = settingText(*this, QStringLiteral("会员卡结帐提成"));
    DM_pas::CardPayCommissionFlag = cardPay ? cardPay->trimmed() : QStringLiteral("0");
    DM_pas::CountCommission = settingNumber(*this, QStringLiteral("会员充次员工提成"));
    const auto mode = settingText(*this, QStringLiteral("会员销售员工提成方式"));
    DM_pas::SaleCommissionMode = mode ? kit::parseInteger(*mode).value_or(0) : 0;
    // Cleared first, so a read that fails leaves mode 7 paying nothing rather
    // than an earlier rate.
    DM_pas::TechnicianRate = 0;
    DM_pas::AssistantRate = 0;
    DM_pas::TechnicianRate = settingNumber(*this, QStringLiteral("技师提成"));
    DM_pas::AssistantRate = settingNumber(*this, QStringLiteral("助理提成"));

    ShopMarker = m_settings.readString(QStringLiteral("dianbie"), QStringLiteral("dianbie"));
}
