/*
 * Prices the commission of one sale line. Tdm::CalcStaffCommission answers the helper role from a
 * setting; for the other roles it loads the staff and goods rows and passes them to forLine, which
 * turns price, quantity and discount into Figures for forFigures, where the mode picks the
 * formula. Ids that name no row earn 0, while a database error leaves as an exception. The mode
 * and the two percents come from the DM_pas globals, so LoadCommissionSettings has to run first;
 * until then mode 0 pays nothing.
 */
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

// An empty, NULL or unreadable amount counts as 0.
double numberField(const QSqlQuery& query, const char* field)
{
    const QVariant value = query.value(QLatin1String(field));
    if (value.isNull())
        return 0;
    // Numbers are converted directly; a value that arrives as another type, such as text, goes
    // through the lenient parser.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int)
        return value.toDouble();
    return kit::numberOr(value.toString());
}
} // namespace

double forFigures(int mode, int role, const Staff& staff, const Goods& goods,
                  const Figures& figures, double technicianRate, double assistantRate)
{
    if (role != Technician && role != Assistant)
        return 0;
    const double rate = goods.service ? staff.serviceRate : staff.goodsRate;
    switch (mode) {
    case 1:
        return goods.baseAmount * figures.quantity;
    case 2:
        return figures.rateAmount * rate;
    // Only the part of the unit price above the base amount counts: rate 0.1, quantity 2, net
    // price 50 and base 30 give 0.1 * 2 * 20 = 4.
    case 3:
        return rate * figures.quantity * atLeastZero(figures.netUnitPrice - goods.baseAmount);
    case 4:
        return rate * goods.baseAmount * figures.quantity;
    // A fixed amount for the line: quantity, price and staff rate play no part, so 3 pieces earn
    // the same as 1.
    case 5:
        return role == Technician ? goods.technicianAmount : goods.assistantAmount;
    // A share of the margin: a sale of 100 for 2 pieces costing 30 each leaves 40, and rate 0.1
    // gives 4.
    case 6:
        return rate * atLeastZero(figures.saleAmount - figures.quantity * goods.costPrice);
    // These rates are percents, unlike the staff fractions, hence the division: 5 on a sale of 200
    // gives 10.
    case 7:
        return figures.saleAmount * (role == Technician ? technicianRate : assistantRate) / 100;
    default:
        return 0;
    }
}

double forLine(int mode, int role, const Staff& staff, const Goods& goods, const Line& line,
               double technicianRate, double assistantRate)
{
    // Price 100, quantity 2 and discount 0.8 give 160, used for both amounts, and a net unit price
    // of 80.
    const double amount = line.price * line.quantity * line.discount;
    return forFigures(mode, role, staff, goods,
                      {line.quantity, amount, amount, line.price * line.discount}, technicianRate,
                      assistantRate);
}

std::optional<Staff> loadStaff(Tdm& dm, const QString& staffId)
{
    // The ids come from staff and goods boxes as text; one that is not a
    // number names no row.
    const auto id = kit::parseInteger(staffId);
    if (!id)
        return std::nullopt;
    QSqlQuery zy = core::runQuery(
        dm.database(), QStringLiteral("select ticheng, zyfwtc from zy where id = ?"), {*id});
    if (!zy.next())
        return std::nullopt;
    return Staff{numberField(zy, "ticheng"), numberField(zy, "zyfwtc")};
}

std::optional<Goods> loadGoods(Tdm& dm, const QString& goodsId)
{
    const auto id = kit::parseInteger(goodsId);
    if (!id)
        return std::nullopt;
    QSqlQuery sp = core::runQuery(
        dm.database(), QStringLiteral("select splx, jztc, jstc, zltc, danjia from sp where id = ?"),
        {*id});
    if (!sp.next())
        return std::nullopt;
    return Goods{sp.value(0).toString() == QStringLiteral("服务项目"), numberField(sp, "jztc"),
                 numberField(sp, "jstc"), numberField(sp, "zltc"), numberField(sp, "danjia")};
}

} // namespace commission

double Tdm::CalcStaffCommission(const QString& staffId, const QString& goodsId, int role,
                                double price, double quantity, double discount)
{
    // Answered before any lookup, so the staff and goods ids may be empty for a helper. A missing
    // setting gives 0.
    if (role == commission::Helper) {
        QSqlQuery helper =
            core::runQuery(m_db, QStringLiteral("select szvalue from xtsz where szname = ?"),
                           {QStringLiteral("小工提成")});
        return helper.next() ? kit::numberOr(helper.value(0).toString()) : 0;
    }
    const auto staff = commission::loadStaff(*this, staffId);
    if (!staff)
        return 0;
    const auto goods = commission::loadGoods(*this, goodsId);
    if (!goods)
        return 0;
    return commission::forLine(DM_pas::SaleCommissionMode, role, *staff, *goods,
                               {price, quantity, discount}, DM_pas::TechnicianRate,
                               DM_pas::AssistantRate);
}
