/*
 * Checks package entries and writes them in one transaction. checkItem turns one typed line into a
 * PackageItem, checkPackage joins such lines with the head fields into a Package, and savePackage
 * stores it. packageRefusal holds the rules for a finished Package and runs in both checkPackage
 * and savePackage, so a package built elsewhere meets the same limits. Refusals come back as
 * outcomes; savePackage also turns a core::SqlError into one, while nameInUse lets it through when
 * called directly.
 */
#include "packages/PackageEditor.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/MemberEditorChecks.h"

#include <QDebug>
#include <QVariant>
#include <cmath>

namespace packages
{

namespace
{
// A figure box of zero or more (empty is 0), to `decimals` places.
core::Result<double> boxFigure(const QString& text, const QString& caption, int decimals)
{
    const std::optional<double> number = kit::parseBoxNumber(text);
    if (!number)
        return core::Outcome::refused(kit::boxRefusal(text, caption));
    if (money::compare(*number, 0) < 0)
        return core::Outcome::refused(caption + QStringLiteral("不能为负数"));
    // Rounded here so that later checks see the value that is going to be stored, 12.346 as 12.35.
    return money::roundTo(*number, decimals);
}

// A figure handed to the save: a number the program can hold, not below 0.
QString figureRefusal(double value, const QString& caption)
{
    if (!std::isfinite(value))
        return caption + QStringLiteral("不是有效的数字");
    if (!kit::isHoldable(value))
        return kit::numberTooLarge;
    if (money::compare(value, 0) < 0)
        return caption + QStringLiteral("不能为负数");
    return {};
}

bool isWholeCount(double value)
{
    // 3 passes; 2.5 and 0 do not. An infinity would pass the floor and sign tests, so the holdable
    // test has to stand beside them.
    return kit::isHoldable(value) && std::floor(value) == value && value > 0;
}

void writeItem(core::Statement& update, core::Statement& insert, int packageId,
               const PackageItem& item)
{
    // Stored as null when there are no goods; loadPackage reads that back as 0.
    const QVariant spid = item.spid > 0 ? QVariant(item.spid) : QVariant();
    const QVariant beiz = item.beiz.isNull() ? QVariant() : QVariant(item.beiz);
    if (item.id > 0) {
        // Only a row of this package: an id from elsewhere is a new line here.
        update.run({item.leix, spid, money::roundTo(item.danj, 2), money::round4(item.shul), beiz,
                    item.id, packageId});
        if (update.numRowsAffected() > 0)
            return;
    }
    // The values follow the placeholders of savePackage's statements: the insert takes the package
    // id first, the update takes it last.
    insert.run(
        {packageId, item.leix, spid, money::roundTo(item.danj, 2), money::round4(item.shul), beiz});
}
} // namespace

core::Result<PackageItem> checkItem(const ItemEntry& entry)
{
    if (entry.spid <= 0)
        return core::Outcome::refused(goodsMissing);
    const std::optional<double> quantity = kit::parseNumber(entry.quantity.trimmed());
    if (!quantity || std::floor(*quantity) != *quantity || *quantity <= 0)
        return core::Outcome::refused(quantityRefused);
    // To the cent, as the count store keeps a unit price.
    const core::Result<double> price = boxFigure(entry.price, QStringLiteral("单价"), 2);
    if (!price)
        return price.outcome();
    // The id stays 0, so writeItem inserts the line as a new row.
    PackageItem item;
    item.spid = entry.spid;
    item.name = entry.name;
    item.danj = price.value();
    item.shul = *quantity;
    item.leix = entry.gift ? giftKind : countKind;
    return item;
}

core::Result<Package> checkPackage(const PackageEntry& entry)
{
    Package p;
    p.id = entry.id;
    p.name = entry.name.trimmed();
    if (p.name.isEmpty())
        return core::Outcome::refused(nameMissing);
    // Unlike the boxes below, the price has to be above 0, and it keeps four decimals instead of
    // two.
    const std::optional<double> price = kit::parseNumber(entry.price.trimmed());
    if (!price || money::compare(*price, 0) <= 0)
        return core::Outcome::refused(priceRefused);
    p.price = money::round4(*price);
    const core::Result<double> commission =
        boxFigure(entry.commission, QStringLiteral("职员提成"), 2);
    if (!commission)
        return commission.outcome();
    p.commission = commission.value();
    const core::Result<double> recharge = boxFigure(entry.recharge, QStringLiteral("充值金额"), 2);
    if (!recharge)
        return recharge.outcome();
    const core::Result<double> vouchers = boxFigure(entry.vouchers, QStringLiteral("赠送金额"), 2);
    if (!vouchers)
        return vouchers.outcome();
    p.note = entry.note.trimmed();
    // The recharge item is filled in even with 0 and 0; savePackage decides whether it is stored.
    // Its id tells an existing row from a new one.
    PackageItem item;
    item.id = entry.rechargeItemId;
    item.leix = rechargeKind;
    item.danj = recharge.value();
    item.shul = vouchers.value();
    p.recharge = item;
    p.counts = entry.counts;
    p.gifts = entry.gifts;
    // Covers what the steps above leave open: the counts and gifts, taken over as they are, and
    // the upper limits of the recharge.
    if (const QString refusal = packageRefusal(p); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    return p;
}

QString packageRefusal(const Package& p)
{
    if (p.name.trimmed().isEmpty())
        return nameMissing;
    if (!kit::isHoldable(p.price) || money::compare(p.price, 0) <= 0)
        return priceRefused;
    // Amounts are collected and tested after the loop, so missing goods or a wrong quantity is
    // reported before a refused amount.
    QList<std::pair<double, QString>> figures{{p.commission, QStringLiteral("职员提成")}};
    if (p.recharge)
        figures << std::pair{p.recharge->danj, QStringLiteral("充值金额")}
                << std::pair{p.recharge->shul, QStringLiteral("赠送金额")};
    for (const QList<PackageItem>* list : {&p.counts, &p.gifts})
        for (const PackageItem& item : *list) {
            if (item.spid <= 0)
                return goodsMissing;
            if (!isWholeCount(item.shul))
                return quantityRefused;
            figures << std::pair{item.danj, QStringLiteral("单价")};
        }
    for (const auto& [value, caption] : figures)
        if (const QString refusal = figureRefusal(value, caption); !refusal.isEmpty())
            return refusal;
    // A package credits no more than a card may hold from one recharge.
    if (p.recharge && money::compare(p.recharge->danj, members::storedValueLimit) > 0)
        return members::balanceOutOfRange;
    if (p.recharge && money::compare(p.recharge->shul, members::storedValueLimit) > 0)
        return members::vouchersOutOfRange;
    return {};
}

bool nameInUse(const QSqlDatabase& db, const QString& name, int exceptId)
{
    // Both sides are trimmed and case is ignored for ASCII letters, so "VIP " collides with "vip".
    // The package's own id is left out, or saving it under an unchanged name would be refused.
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select 1 from TaoC_ZB where trim(MingCheng) = ? collate nocase "
                       "and id <> ? limit 1"),
        {name.trimmed(), exceptId});
    return row.next();
}

core::Result<int> savePackage(const QSqlDatabase& db, const Package& p)
{
    if (const QString refusal = packageRefusal(p); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    try {
        core::Transaction transaction(db);
        // Within the transaction, so the check and the writes belong together; a refusal or an
        // exception leaves before commit() is reached.
        if (nameInUse(db, p.name, p.id))
            return core::Outcome::refused(nameTaken);
        int packageId = p.id;
        // The order serves both statements below: name, note, commission, price. The update adds
        // the id for its where clause.
        const QVariantList head{p.name.trimmed(), p.note.trimmed(), money::roundTo(p.commission, 2),
                                money::round4(p.price)};
        if (packageId > 0) {
            core::Statement update(db, QStringLiteral("update TaoC_ZB set MingCheng = ?, "
                                                      "IsChangJ = 1, BeiZ = ?, TiC = ?, "
                                                      "JiaG = ? where id = ?"));
            update.run(head + QVariantList{packageId});
            // A package deleted meanwhile matches no row; throwing leads to the catch below and
            // ends the save before any item is written.
            if (update.numRowsAffected() != 1)
                throw core::SqlError(QStringLiteral("套餐 %1 不存在").arg(packageId));
        } else {
            core::Statement insert(db, QStringLiteral("insert into TaoC_ZB (MingCheng, IsChangJ, "
                                                      "BeiZ, TiC, JiaG) values (?, 1, ?, ?, ?)"));
            insert.run(head);
            packageId = insert.lastInsertId().toInt();
        }

        core::Statement update(db, QStringLiteral("update TaoC_CB set LeiX = ?, SPID = ?, "
                                                  "DanJ = ?, ShuL = ?, BeiZ = ? "
                                                  "where id = ? and TCID = ?"));
        core::Statement insert(db, QStringLiteral("insert into TaoC_CB (TCID, LeiX, SPID, DanJ, "
                                                  "ShuL, BeiZ) values (?, ?, ?, ?, ?, ?)"));
        if (p.recharge) {
            const PackageItem& r = *p.recharge;
            // A package that never credited anything gets no recharge item
            // for less than 1; one it had is kept, even at 0.
            const bool worthStoring =
                money::compare(r.danj, 1) >= 0 || money::compare(r.shul, 1) >= 0;
            // A new item of 0.50 and 0.80 is skipped and one of 1 and 0 is stored; an item with id
            // 7 is written even at 0 and 0.
            if (r.id > 0 || worthStoring) {
                PackageItem item = r;
                item.spid = 0;
                item.danj = money::roundTo(r.danj, 2);
                item.shul = money::roundTo(r.shul, 2);
                writeItem(update, insert, packageId, item);
            }
        }
        for (const QList<PackageItem>* list : {&p.counts, &p.gifts})
            for (const PackageItem& item : *list)
                writeItem(update, insert, packageId, item);
        transaction.commit();
        return packageId;
    } catch (const core::SqlError& error) {
        // The log gets the text of the error; the caller gets a failed result instead of an
        // exception.
        qWarning().noquote() << "package not saved:" << error.text();
        return core::failure(error, packageNotSaved);
    }
}

} // namespace packages
