/*
 * Builds the statements for three lists of member movements and runs none of them. Transfers have
 * their own table and are searched on both members. Count consumptions and count purchases share
 * the table chongsp and differ by the kind in its shuoming column, so each supplies its columns
 * and order and passes them through ofKind, which adds the common filters.
 */
#include "records/MovementRecords.h"

#include "members/CountStore.h"

namespace records
{

namespace
{

// The select given to ofKind must join hy under its own name, or these columns can't be resolved.
const QStringList countTextColumns{QStringLiteral("hy.mingcheng"), QStringLiteral("hy.cardno"),
                                   QStringLiteral("hy.pinyin")};

// Takes the spec by value and fills in the day, text and kind filters on that copy. The caller
// sets only the select and the tail; a date column, text columns or condition set beforehand would
// be overwritten.
grid::Statement ofKind(grid::LookupSpec spec, const QString& kind, const QDate& from,
                       const QDate& to, const QString& text)
{
    spec.dateColumn = QStringLiteral("chongsp.riqi");
    spec.textColumns = countTextColumns;
    spec.condition = QStringLiteral("chongsp.shuoming = ?");
    grid::Statement statement = grid::searchStatement(spec, from, to, text);
    // The kind must be the first bound value, as values are matched to placeholders by position
    // and searchStatement has already added its own.
    statement.binds.prepend(kind);
    return statement;
}

} // namespace

// The member table is joined twice, hy1 for the fkhbh side and hy2 for the tkhbh side, so each
// side has its own name and card kind. Card numbers come from the transfer row itself and stay
// readable, and searchable, when a member has been deleted.
grid::Statement transferRecordsQuery(const QDate& from, const QDate& to, const QString& text)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select changehymoney.id, changehymoney.fkhbh, changehymoney.fcardno, "
        "changehymoney.tkhbh, changehymoney.tcardno, changehymoney.jine, changehymoney.DaiJQ, "
        "changehymoney.bz, changehymoney.riqi, hy1.mingcheng as czfhymc, hy1.cardkind as czfkind, "
        "hy2.mingcheng as czthymc, hy2.cardkind as cztkind from changehymoney "
        "left join hy hy1 on changehymoney.fkhbh = hy1.id "
        "left join hy hy2 on changehymoney.tkhbh = hy2.id");
    spec.dateColumn = QStringLiteral("changehymoney.riqi");
    spec.textColumns = {QStringLiteral("hy1.mingcheng"),
                        QStringLiteral("changehymoney.fcardno"),
                        QStringLiteral("hy1.pinyin"),
                        QStringLiteral("hy2.mingcheng"),
                        QStringLiteral("changehymoney.tcardno"),
                        QStringLiteral("hy2.pinyin")};
    spec.tail = QStringLiteral(" order by changehymoney.id");
    return grid::searchStatement(spec, from, to, text);
}

// Consumptions are stored as negative counts, so subtracting from 0 turns a stored -3 into 3.
// Sorting by pid before id keeps the items of one consumption next to each other.
grid::Statement countConsumptionQuery(const QDate& from, const QDate& to, const QString& text)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select chongsp.id, chongsp.hybianhao, chongsp.shuoming, chongsp.spbianhao, "
        "0 - chongsp.shuliang as czsl, chongsp.jine, chongsp.riqi, chongsp.pid, chongspz.bz, "
        "sp.mingcheng as czspmc, sp.danjia, sp.guige, sp.danwei, sp.xinghao, "
        "hy.mingcheng as czhymc, hy.cardno, hy.cardkind from chongsp "
        "left join sp on chongsp.spbianhao = sp.id left join chongspz on chongsp.pid = chongspz.id "
        "left join hy on chongsp.hybianhao = hy.id");
    spec.tail = QStringLiteral(" order by chongsp.pid, chongsp.id");
    return ofKind(spec, counts::consumptionKind, from, to, text);
}

// Counts are shown here with the sign they are stored with, unlike in the consumption list. The
// handler's name comes through a left join, so a purchase without a known handler still appears.
grid::Statement countPurchaseQuery(const QDate& from, const QDate& to, const QString& text)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select chongsp.id, chongsp.hybianhao, chongsp.shuoming, chongsp.spbianhao, "
        "chongsp.shuliang, chongsp.riqi, chongsp.jine, sp.mingcheng as czspmc, sp.guige, "
        "sp.danwei, sp.xinghao, sp.splx, hy.mingcheng as czhymc, hy.cardno, hy.cardkind, "
        "zy.mingcheng as JBR from chongsp left join sp on chongsp.spbianhao = sp.id "
        "left join hy on chongsp.hybianhao = hy.id left join zy on zy.id = chongsp.JingBR");
    spec.tail = QStringLiteral(" order by chongsp.id");
    return ofKind(spec, counts::purchaseKind, from, to, text);
}

} // namespace records
