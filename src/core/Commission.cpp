#include "core/Commission.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>
#include <QVariant>

namespace commission
{

namespace
{
// A share never goes below nothing: a line below the base amount or below
// cost earns 0, not a debt.
double atLeastZero(double amount)
{
    return money::compare(amount, 0) > 0 ? amount : 0;
}
} // namespace

double forLine(int mode, int role, const Staff& staff, const Goods& goods, const Line& line,
               double technicianRate, double assistantRate)
{
    if (role != Technician && role != Assistant)
        return 0;
    const double rate = goods.service ? staff.serviceRate : staff.goodsRate;
    const double amount = line.price * line.quantity * line.discount;
    switch (mode) {
    case 1:
        return goods.baseAmount * line.quantity;
    case 2:
        return amount * rate;
    case 3:
        return rate * line.quantity * atLeastZero(line.price * line.discount - goods.baseAmount);
    case 4:
        return rate * goods.baseAmount * line.quantity;
    case 5:
        return role == Technician ? goods.technicianAmount : goods.assistantAmount;
    case 6:
        return rate * atLeastZero(amount - line.quantity * goods.costPrice);
    case 7:
        return amount * (role == Technician ? technicianRate : assistantRate) / 100;
    default:
        return 0;
    }
}

} // namespace commission

namespace
{
// An empty, NULL or unreadable amount counts as 0.
double numberField(const QSqlQuery& query, const char* field)
{
    const QVariant value = query.value(QLatin1String(field));
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int)
        return value.toDouble();
    return kit::numberOr(value.toString());
}
} // namespace

double Tdm::CalcStaffCommission(const QString& staffId, const QString& goodsId, int role,
                                double price, double quantity, double discount)
{
    if (role == commission::Helper) {
        QSqlQuery helper =
            core::runQuery(m_db, QStringLiteral("select szvalue from xtsz where szname = ?"),
                           {QStringLiteral("小工提成")});
        return helper.next() ? kit::numberOr(helper.value(0).toString()) : 0;
    }
    // The ids come from staff and goods boxes as text; one that is not a
    // number names no row.
    const auto staff = kit::parseInteger(staffId);
    const auto goods = kit::parseInteger(goodsId);
    if (!staff || !goods)
        return 0;

    QSqlQuery zy = core::runQuery(
        m_db, QStringLiteral("select ticheng, zyfwtc from zy where id = ?"), {*staff});
    if (!zy.next())
        return 0;
    QSqlQuery sp = core::runQuery(
        m_db, QStringLiteral("select splx, jztc, jstc, zltc, danjia from sp where id = ?"),
        {*goods});
    if (!sp.next())
        return 0;

    const commission::Staff rates{numberField(zy, "ticheng"), numberField(zy, "zyfwtc")};
    const commission::Goods row{sp.value(0).toString() == QStringLiteral("服务项目"),
                                numberField(sp, "jztc"), numberField(sp, "jstc"),
                                numberField(sp, "zltc"), numberField(sp, "danjia")};
    return commission::forLine(DM_pas::SaleCommissionMode, role, rates, row,
                               {price, quantity, discount}, DM_pas::TechnicianRate,
                               DM_pas::AssistantRate);
}
