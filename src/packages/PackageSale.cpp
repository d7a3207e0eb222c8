/*
 * Checks a package sale, writes it in one transaction and words the message about it. checkSale
 * and shortOfStock can run beforehand, the latter for the stock questions that the save never
 * asks. savePackageSale opens the transaction, reads guard, package and member again, and inserts
 * the TaoC_CZJL row first, because its id is the CZID that the recharge, count and gift rows
 * carry. Stock goes down last, just before the commit, so a return or exception on the way leaves
 * the sale uncommitted. The SavedSale it gives back feeds saleMessageValues.
 */
#include "packages/PackageSale.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "goods/GoodsQueries.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "members/CountStore.h"
#include "members/Guards.h"
#include "sales/LinePricing.h"
#include "sales/NumberText.h"
#include "sales/StockCheck.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace packages
{

namespace
{
// The error's own text goes to the log, and the outcome is built with the short saleFailed text.
// The catch blocks and the missing-member case all end here.
core::Outcome notSaved(const core::SqlError& error)
{
    qWarning().noquote() << "package sale not saved:" << error.text();
    return core::failure(error, saleFailed);
}

// The prepaid counts a package brings: one '套餐充次' movement of the count
// store per count item, at the item's unit price, so the count consumption
// offers them at that price; each tied to the sale record by CZID.
void insertPackageCounts(core::Transaction& transaction, int memberId, const QDate& date,
                         int recordId, const QList<PackageItem>& items)
{
    if (items.isEmpty())
        return;
    // Prepared once and run again for each item, after the movement it ties has been inserted.
    core::Statement tie(transaction.database(),
                        QStringLiteral("update chongsp set CZID = ? where id = ?"));
    for (const PackageItem& item : items) {
        counts::Movement m;
        m.memberId = memberId;
        m.kind = counts::packageKind;
        m.goodsId = item.spid;
        m.count = counts::countFigure(item.shul);
        m.day = date;
        m.unitPrice = counts::countFigure(item.danj);
        // Worked out from the two converted figures above, not the item's raw ones, so the
        // movement agrees with itself: 10 times at 12.5 gives 125.
        m.amount = money::round4(m.unitPrice * m.count);
        // insertMovement is evaluated as an argument, so it runs before the update and supplies
        // the id of the chongsp row to tie.
        tie.run({recordId, counts::insertMovement(transaction, m)});
        // An update that hits no row would leave counts without their sale. The throw reaches
        // savePackageSale ahead of the commit and gives up the whole sale, not just this item.
        if (tie.numRowsAffected() != 1)
            throw core::SqlError(QStringLiteral("count row not tied to its package sale"));
    }
}

// Writes one row per gift, with the quantity to four places and no price. JingBR is a fixed 0
// here; the handler stands on the sale record that CZID points to.
void insertGifts(const QSqlDatabase& db, int memberId, const QDate& date, int recordId,
                 const QList<PackageItem>& gifts)
{
    if (gifts.isEmpty())
        return;
    core::Statement insert(
        db, QStringLiteral("insert into TaoC_ZPJL (hybianhao, shuoming, SPID, ShuL, riqi, "
                           "JingBR, CZID) values (?, ?, ?, ?, ?, 0, ?)"));
    for (const PackageItem& item : gifts)
        insert.run({memberId, giftRowKind, item.spid, money::round4(item.shul), formats::date(date),
                    recordId});
}

// What leaves the shelf: every count item and gift, as lines of the one
// stock step (which passes services over, as sp says now).
QList<sales::SaleLine> stockLines(const Package& package)
{
    // Nothing is merged: goods that are both a count item of 10 and a gift of 1 give two lines, 10
    // and then 1.
    QList<sales::SaleLine> lines;
    for (const QList<PackageItem>* list : {&package.counts, &package.gifts})
        for (const PackageItem& item : *list) {
            sales::SaleLine line;
            line.spbianhao = item.spid;
            line.shuliang = item.shul;
            lines.append(line);
        }
    return lines;
}

QString quantityText(double quantity)
{
    return sales::plainNumber(quantity);
}
} // namespace

core::Outcome checkSale(const PackageSale& sale)
{
    // Zero and the -1 default both count as not chosen. The first gap found is the one reported,
    // so the order of the tests decides which message appears.
    if (sale.packageId <= 0)
        return core::Outcome::refused(packageMissing);
    if (sale.consultantId <= 0)
        return core::Outcome::refused(consultantMissing);
    if (sale.handlerId <= 0)
        return core::Outcome::refused(handlerMissing);
    return core::Outcome::ok();
}

QList<PackageItem> shortOfStock(const QSqlDatabase& db, const Package& package)
{
    QList<PackageItem> shortItems;
    QHash<int, double> running;
    for (const QList<PackageItem>* list : {&package.counts, &package.gifts})
        for (const PackageItem& item : *list) {
            if (!sales::keepsStock(item.splx))
                continue;
            // Stock is read once per goods and then kept as a running figure, so later items see
            // what earlier ones took. With 5 in stock and two items of 3, the first leaves 2 and
            // the second is listed.
            if (!running.contains(item.spid))
                running.insert(item.spid, goods::stockOf(db, item.spid));
            // A reference into the hash, so the subtraction below changes the stored figure. An
            // insert while it is held could invalidate it.
            double& stock = running[item.spid];
            if (sales::asksStockQuestion(item.splx, item.shul, stock))
                shortItems.append(item);
            // Lowered for a short item too, so the figure can go below zero and count against
            // further items of the same goods.
            stock = money::round4(stock - item.shul);
        }
    return shortItems;
}

core::Result<SavedSale> savePackageSale(const sales::WriteContext& context, const PackageSale& sale)
{
    // Tested before the transaction opens, so an incomplete form never reaches the database.
    if (const core::Outcome checked = checkSale(sale); !checked)
        return checked;
    const QSqlDatabase& db = context.db;
    try {
        core::Transaction transaction(db);
        // The guards ran when the form opened; a card refunded, stopped or
        // expired since then is sold nothing.
        if (const core::Outcome guard = members::checkGuardNow(
                db, sale.memberId, members::Guard::Full, context.clock->today());
            !guard)
            return guard;
        // The package as it stands now: an edit since it was chosen sells
        // what the package now holds, and the record says so.
        const std::optional<Package> package = loadPackage(db, sale.packageId);
        if (!package)
            return core::Outcome::refused(packageMissing);

        SavedSale saved;
        saved.package = *package;
        QSqlQuery member = core::runQuery(
            db, QStringLiteral("select cardno, cardkindno from hy where id = ?"), {sale.memberId});
        // Without the member's row there is no card number or kind to record, so this ends as a
        // failed save, not as a refusal.
        if (!member.next())
            return notSaved(core::SqlError(QStringLiteral("member gone")));
        saved.cardno = member.value(0).toString();
        const QVariant cardKind = member.value(1);
        const QString day = formats::date(sale.date);

        core::Statement record(
            db, QStringLiteral("insert into TaoC_CZJL (hybianhao, shuoming, TaoCID, riqi, JiaG, "
                               "ZYId, ZYTC, JingBR) values (?, ?, ?, ?, ?, ?, ?, ?)"));
        record.run({sale.memberId, saleKind, package->id, day, money::round4(package->price),
                    sale.consultantId, money::roundTo(package->commission, 2), sale.handlerId});
        // Taken before the dependent rows are written, since they need it as their CZID.
        saved.recordId = record.lastInsertId().toInt();

        if (package->recharge) {
            // In a recharge item danj is the stored value and shul the vouchers. Rounding once
            // here gives the balance change and the hychongmoney row the same figures: 100 with 20
            // vouchers moves -100 and -20 and is recorded as 100 and 20.
            const double credited = money::roundTo(package->recharge->danj, 2);
            const double vouchers = money::roundTo(package->recharge->shul, 2);
            // A credit is a movement the other way: nothing is refused for
            // a balance it adds to.
            const core::Result<sales::MemberMoved> moved =
                sales::moveMember(transaction, context,
                                  {.memberId = sale.memberId,
                                   .storedValue = -credited,
                                   .vouchers = -vouchers,
                                   .kindBack = {}});
            // The refusal keeps its own text. Leaving here skips the commit, so the sale record
            // inserted above does not stand.
            if (!moved)
                return moved.outcome();
            core::Statement row(
                db, QStringLiteral("insert into hychongmoney (hybianhao, hycardno, cardkindno, "
                                   "riqi, czmoney, shuoming, zyid, zytc, JingBR, DaiJQ, CZID) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            row.run({sale.memberId, saved.cardno, cardKind, day, credited, saleKind,
                     sale.consultantId, money::roundTo(package->commission, 2), sale.handlerId,
                     vouchers, saved.recordId});
        }
        insertPackageCounts(transaction, sale.memberId, sale.date, saved.recordId, package->counts);
        insertGifts(db, sale.memberId, sale.date, saved.recordId, package->gifts);
        sales::moveStock(transaction, context, stockLines(*package), sales::StockMove::Down);
        transaction.commit();
        return saved;
    } catch (const core::SqlError& error) {
        // The transaction lives inside the try block, so it has already been destroyed when this
        // handler runs.
        return notSaved(error);
    } catch (const std::exception& error) {
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

// A package with no recharge and no items gives an empty text. A gift runs name, quantity and unit
// together, while a count item puts its quantity in a piece of its own.
QString packageInfo(const Package& package)
{
    // The pieces are parted by "，", as the shop's other messages list things.
    QStringList pieces;
    if (package.recharge) {
        pieces << QStringLiteral("充值：") + sms::amountText(package.recharge->danj)
               << QStringLiteral("赠送：") + sms::amountText(package.recharge->shul);
    }
    for (const PackageItem& item : package.counts)
        pieces << QStringLiteral("商品：") + item.name
               << QStringLiteral("充次：") + quantityText(item.shul) + QStringLiteral("次");
    for (const PackageItem& item : package.gifts)
        pieces << QStringLiteral("赠送：") + item.name + quantityText(item.shul) + item.danwei;
    return pieces.join(QStringLiteral("，"));
}

sms::Values saleMessageValues(const QString& memberName, const SavedSale& saved,
                              const QString& priceText)
{
    // The time is taken when the values are built, not from the sale's date, which SavedSale does
    // not hold.
    return {{QStringLiteral("[会员姓名]"), memberName},
            {QStringLiteral("[会员卡号]"), saved.cardno},
            {QStringLiteral("[套餐名称]"), saved.package.name},
            {QStringLiteral("[套餐价格]"), priceText},
            {QStringLiteral("[套餐信息]"), packageInfo(saved.package)},
            {QStringLiteral("[时间]"), sms::timeText()}};
}

} // namespace packages
