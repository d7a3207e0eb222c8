#include "desk/BillMove.h"

#include "core/Commission.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "desk/BillList.h"
#include "goods/GoodsEditor.h"
#include "members/Guards.h"
#include "sales/Customer.h"
#include "sales/LineCommission.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"

#include <QDebug>
#include <QList>
#include <optional>

namespace desk
{

namespace
{
const QString sameCustomer = QStringLiteral("该会员就是本单的客户，请选择其他会员");
const QString billGone = QStringLiteral("该单据已经结账或取消，请刷新后再试");
const QString notMoved = QStringLiteral("更换用户失败");

// A temporary customer keeps state 2 for good; only his bill number changes.
constexpr int stateTemporary = 2;
constexpr int stateAtDesk = 1;

struct Customer {
    int id = 0;
    int state = 0;
    int temppid = 0;
    sales::Customer card;
};

std::optional<Customer> loadCustomer(const QSqlDatabase& db, const QString& where,
                                     const QVariant& key)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select id, ifnull(state, 0), ifnull(temppid, 0), ifnull(cardkindno, 0), "
                       "ifnull(cardno, '') from hy where ") +
            where + QStringLiteral(" order by id limit 1"),
        {key});
    if (!row.next())
        return std::nullopt;
    return Customer{row.value(0).toInt(),
                    row.value(1).toInt(),
                    row.value(2).toInt(),
                    {row.value(3).toInt(), row.value(4).toString()}};
}

// A change of a customer row that finds no row, or more than one, would put
// the bill in the wrong hands; the transaction must not keep it.
void updateOneRow(core::Statement& statement, const QVariantList& binds)
{
    if (statement.run(binds).numRowsAffected() != 1)
        throw core::SqlError(QStringLiteral("bill move: expected one row changed"));
}

struct BillLine {
    int id = 0;
    int goodsId = 0;
    sales::LineFigures figures;
    int technicianId = 0;
    double technicianShare = 0;
    int assistantId = 0;
    double assistantShare = 0;
};

QList<BillLine> loadLines(const QSqlDatabase& db, int billNumber)
{
    QSqlQuery rows = core::runQuery(
        db,
        QStringLiteral("select id, ifnull(spbianhao, 0), ifnull(shuliang, 0), ifnull(danjia, 0), "
                       "ifnull(zhekou, 1), ifnull(Flzhekou, 1), ifnull(DoubleZK, 0), "
                       "ifnull(zyid, 0), ifnull(zytc, 0), ifnull(zyid2, 0), ifnull(zytc2, 0) "
                       "from tempxsc where pid = ? order by id"),
        {billNumber});
    QList<BillLine> lines;
    while (rows.next()) {
        BillLine line;
        line.id = rows.value(0).toInt();
        line.goodsId = rows.value(1).toInt();
        line.figures = {rows.value(2).toDouble(), rows.value(3).toDouble(),
                        rows.value(4).toDouble(), rows.value(5).toDouble(),
                        rows.value(6).toInt() != 0};
        line.technicianId = rows.value(7).toInt();
        line.technicianShare = rows.value(8).toDouble();
        line.assistantId = rows.value(9).toInt();
        line.assistantShare = rows.value(10).toDouble();
        lines.append(line);
    }
    return lines;
}

// The line for the new customer: the price, the category discount and
// "折上折" are what the operator left on it (he may have changed them through
// "修改"); only the member discount follows the new card kind, and not even
// that for goods that take no discount. The amount is
// worked by the line rule and the staff shares as the front-desk line dialog
// works them out. The shares stay unreduced: the checkout derives what a card
// payment leaves of them.
sales::SaleLine repriced(Tdm& dm, const BillLine& line, const goods::GoodsRow& goods,
                         const sales::CardKindTerms& terms, const sales::Rounding& rounding)
{
    sales::SaleLine priced;
    priced.danjia = line.figures.price;
    priced.shuliang = line.figures.quantity;
    priced.zhekou = goods.takesNoDiscount()                 ? line.figures.memberDiscount
                    : sales::takesStockDiscount(goods.splx) ? terms.stockDiscount
                                                            : terms.serviceDiscount;
    priced.flzhekou = line.figures.categoryDiscount;
    priced.DoubleZK = line.figures.doubleDiscount;
    // The line is kept in cents, so the amount is worked from the figures
    // it will show.
    priced = sales::storedLine(priced);
    priced.jine = sales::lineAmount(priced.figures(), rounding);
    const QString goodsId = QString::number(goods.id);
    const auto share = [&](int staffId, int role, double kept) {
        if (staffId == 0)
            return kept;
        return sales::lineCommission(dm, sales::LineDialogKind::FrontDesk, QString::number(staffId),
                                     goodsId, role, priced.figures(), priced.jine);
    };
    priced.zytc = share(line.technicianId, commission::Technician, line.technicianShare);
    priced.zytc2 = share(line.assistantId, commission::Assistant, line.assistantShare);
    return sales::storedLine(priced);
}

void repriceLines(Tdm& dm, int billNumber, const sales::CardKindTerms& terms)
{
    const QSqlDatabase db = dm.database();
    const sales::Rounding rounding = sales::readRounding(dm.settings());
    core::Statement update(db, QStringLiteral("update tempxsc set zhekou = ?, jine = ?, "
                                              "zytc = ?, zytc2 = ? where id = ?"));
    for (const BillLine& line : loadLines(db, billNumber)) {
        // Goods deleted since the line was added have no discount to take
        // and no commission rule to work by: the line stays as it is.
        const std::optional<goods::GoodsRow> goods = goods::loadGoodsRow(db, line.goodsId);
        if (!goods)
            continue;
        const sales::SaleLine priced = repriced(dm, line, *goods, terms, rounding);
        updateOneRow(update, {priced.zhekou, priced.jine, priced.zytc, priced.zytc2, line.id});
    }
}

core::Outcome checkNewMember(Tdm& dm, const Customer& former, int newMemberId,
                             std::optional<Customer>& newMember)
{
    if (newMemberId == former.id)
        return core::Outcome::refused(sameCustomer);
    if (const core::Outcome guard = members::checkGuard(dm, newMemberId, members::Guard::FrontDesk);
        !guard)
        return guard;
    newMember = loadCustomer(dm.database(), QStringLiteral("id = ?"), newMemberId);
    if (!newMember)
        return core::Outcome::refused(memberAlreadyServed);
    // Taking over a member who sits at the desk would leave his own bill
    // without anybody to check it out.
    if (newMember->state == stateAtDesk || newMember->temppid != 0)
        return core::Outcome::refused(memberAlreadyServed);
    return core::Outcome::ok();
}

core::Outcome moveInside(Tdm& dm, int billNumber, int newMemberId)
{
    const QSqlDatabase db = dm.database();
    const std::optional<Customer> former =
        loadCustomer(db, QStringLiteral("temppid = ?"), billNumber);
    if (!former)
        return core::Outcome::refused(billGone);
    std::optional<Customer> newMember;
    if (const core::Outcome checked = checkNewMember(dm, *former, newMemberId, newMember); !checked)
        return checked;

    core::Statement attach(db, QStringLiteral("update hy set state = ?, temppid = ? where id = ?"));
    updateOneRow(attach, {newMember->state == stateTemporary ? stateTemporary : stateAtDesk,
                          billNumber, newMember->id});
    // The prepaid row is keyed by the bill number, which the bill keeps: it
    // goes with the bill to its new customer and needs no change.
    updateOneRow(attach, {former->state == stateTemporary ? stateTemporary : 0, 0, former->id});
    repriceLines(dm, billNumber, sales::loadCardKindTerms(dm, newMember->card));
    return core::Outcome::ok();
}

} // namespace

core::Outcome moveBill(Tdm& dm, int billNumber, int newMemberId)
{
    // Released customers carry bill number 0, which is no bill.
    if (billNumber <= 0)
        return core::Outcome::refused(billGone);
    try {
        // The new member is read and guarded under the write lock, so nobody
        // can seat him at the desk between the test and the move.
        core::Transaction transaction(dm.database());
        if (const core::Outcome moved = moveInside(dm, billNumber, newMemberId); !moved)
            return moved;
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& error) {
        qWarning().noquote() << "bill" << billNumber << "not moved:" << error.text();
        return core::failure(error, notMoved);
    }
}

} // namespace desk
