#include "sales/MemberSaleSave.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "members/AutoUpgrade.h"
#include "members/PubFun.h"
#include "sales/LinePricing.h"
#include "sales/PaymentChecks.h"

#include <QSqlError>
#include <QVariant>
#include <cmath>
#include <optional>

namespace sales
{

namespace
{
double cents(double amount)
{
    return money::roundTo(amount, 2);
}

jzmx inCents(jzmx p)
{
    for (double* part :
         {&p.xfjine, &p.gkzhifu, &p.zhaoling, &p.chuzhika, &p.xianjine, &p.daijinequan,
          &p.xinyongka, &p.zdingyi1, &p.zdingyi2, &p.zdingyi3, &p.YuFJinE})
        *part = cents(*part);
    return p;
}

bool allFinite(const MemberSaleRecord& sale)
{
    if (!std::isfinite(sale.amount) || !std::isfinite(sale.points))
        return false;
    for (const SaleLine& l : sale.lines)
        for (double v : {l.danjia, l.shuliang, l.zhekou, l.flzhekou, l.jine, l.avgjia, l.zytc,
                         l.zytc2, l.zytc3})
            if (!std::isfinite(v))
                return false;
    return true;
}

QVariant textOrEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

struct MemberRow {
    double jifen = 0;
    qint64 LeiJJF = 0;
    double ye = 0;
    double DaiJQ = 0;
    QString cardkind;
    int cardkindno = 0;
};

MemberRow readMember(Tdm& dm, int memberId)
{
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral(
            "select coalesce(jifen, 0), coalesce(LeiJJF, 0), coalesce(ye, 0), "
            "coalesce(DaiJQ, 0), cardkind, coalesce(cardkindno, 0) from hy where id = ?"),
        {memberId});
    if (!row.next())
        throw core::SqlError(QStringLiteral("会员 %1 不存在").arg(memberId));
    MemberRow member{row.value(0).toDouble(), row.value(1).toLongLong(), row.value(2).toDouble(),
                     row.value(3).toDouble(), row.value(4).toString(),   row.value(5).toInt()};
    row.finish();
    return member;
}

// An update that should change exactly one row and did not.
void expectOneRow(const QSqlQuery& query, const QString& what)
{
    if (query.numRowsAffected() != 1)
        throw core::SqlError(
            QStringLiteral("%1：更新了 %2 行").arg(what).arg(query.numRowsAffected()));
}

int insertHeader(Tdm& dm, const MemberSaleRecord& sale, double amount, double discount)
{
    const QSqlQuery header = core::runQuery(
        dm.database(),
        QStringLiteral("insert into xs (hycardno, hymingcheng, hybianhao, state, cpbianhao, "
                       "cpguige, cpxinghao, other1, other2, other3, other4, jine, jifen, buyriqi, "
                       "instalriqi, yhjine, zytc, KeHZDH, zyid, FaXPhoto, KeHPJ) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
        {textOrEmpty(sale.member.cardno),
         textOrEmpty(sale.member.mingcheng),
         sale.member.id,
         textOrEmpty(sale.pointsRule),
         textOrEmpty(sale.description),
         textOrEmpty(sale.spec),
         textOrEmpty(sale.model),
         textOrEmpty(sale.others[0]),
         textOrEmpty(sale.others[1]),
         textOrEmpty(sale.others[2]),
         textOrEmpty(sale.others[3]),
         amount,
         money::round4(sale.points),
         formats::dateTime(sale.bought),
         formats::dateTime(sale.installed),
         discount,
         textOrEmpty(sale.billNo),
         sale.handlerId,
         sale.photoJpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : sale.photoJpeg,
         sale.rating});
    const int id = header.lastInsertId().toInt();
    if (id <= 0)
        throw core::SqlError(QStringLiteral("销售单号无法读取"));
    return id;
}

// Points, balance and vouchers of the member, and with the automatic
// upgrade his card kind, as they stand after the sale.
MemberRow updateMember(Tdm& dm, int memberId, const MemberRow& before, double points,
                       const jzmx& payment)
{
    MemberRow member = before;
    member.jifen = money::round4(member.jifen + points);
    member.LeiJJF = wholePoints(double(member.LeiJJF) + points);
    member.ye = money::round4(member.ye - payment.chuzhika);
    member.DaiJQ = money::round4(member.DaiJQ - payment.daijinequan);
    // A customer without card kind stays one: the bands would otherwise make
    // any walk-in customer a member of the lowest kind.
    if (members::autoUpgradeEnabled() && member.cardkindno != 0) {
        const QString kind =
            PubFun::GetCardKindByPoints(dm, QString::number(member.LeiJJF), member.cardkind);
        const int kindId = kind == PubFun::lookupError ? -1 : PubFun::GetCardKindId(dm, kind);
        if (kindId > 0) {
            member.cardkind = kind;
            member.cardkindno = kindId;
        }
    }
    const QSqlQuery update = core::runQuery(
        dm.database(),
        QStringLiteral("update hy set jifen = ?, LeiJJF = ?, ye = ?, DaiJQ = ?, cardkind = ?, "
                       "cardkindno = ? where id = ?"),
        {member.jifen, member.LeiJJF, member.ye, member.DaiJQ, member.cardkind, member.cardkindno,
         memberId});
    expectOneRow(update, QStringLiteral("会员"));
    return member;
}

void insertPayment(Tdm& dm, const MemberSaleRecord& sale, int saleId, const jzmx& p)
{
    core::runQuery(dm.database(),
                   QStringLiteral("insert into xsjiezhang (hybianhao, hycardno, xsid, yhkkh, jzlx, "
                                  "xfjine, gkzhifu, zhaoling, chuzhika, xianjine, daijinequan, "
                                  "xinyongka, zdingyi1, zdingyi2, zdingyi3) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {sale.member.id, textOrEmpty(sale.member.cardno), saleId, textOrEmpty(p.yhkkh),
                    textOrEmpty(p.jzlx), p.xfjine, p.gkzhifu, p.zhaoling, p.chuzhika, p.xianjine,
                    p.daijinequan, p.xinyongka, p.zdingyi1, p.zdingyi2, p.zdingyi3});
}

// One statement prepared once for the rows of a sale: its lines are many,
// and preparing is most of what a statement costs.
class Statement
{
public:
    Statement(const QSqlDatabase& db, const QString& sql) : m_query(db)
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw core::SqlError(m_query.lastError().text());
    }
    void run(const QVariantList& binds)
    {
        for (int i = 0; i < binds.size(); ++i)
            m_query.bindValue(i, binds[i]);
        if (!m_query.exec())
            throw core::SqlError(m_query.lastError().text());
    }

private:
    QSqlQuery m_query;
};

// A line is stored with two decimals in every figure (a discount of 0.875
// as 0.88); the stock falls by the quantity itself. Goods deleted since the
// line was made keep no stock, so lowering it may touch no row.
void insertLines(Tdm& dm, int saleId, const QList<SaleLine>& lines)
{
    Statement line(dm.database(),
                   QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, "
                                  "flzhekou, jine, avgjia, zyid, zytc, zyid2, zytc2, zyid3, zytc3) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::optional<Statement> stock;
    for (const SaleLine& l : lines) {
        line.run({saleId, l.spbianhao, cents(l.danjia), cents(l.shuliang), cents(l.zhekou),
                  cents(l.flzhekou), cents(l.jine), cents(l.avgjia), l.zyid, cents(l.zytc), l.zyid2,
                  cents(l.zytc2), l.zyid3, cents(l.zytc3)});
        if (!keepsStock(l.splx))
            continue;
        if (!stock)
            stock.emplace(
                dm.database(),
                QStringLiteral("update sp set shuliang = coalesce(shuliang, 0) - ? where id = ?"));
        stock->run({l.shuliang, l.spbianhao});
    }
}

SavedSale refusal(const QString& message)
{
    SavedSale result;
    result.refused = true;
    result.message = message;
    return result;
}
} // namespace

qint64 wholePoints(double points)
{
    // The four-decimal value first, so 112.49999999 stays below the half.
    return qint64(std::nearbyint(money::round4(points)));
}

SavedSale saveMemberSale(Tdm& dm, const MemberSaleRecord& sale)
{
    if (!allFinite(sale))
        return refusal(saleNotSaved);
    SavedSale result;
    result.amount = cents(sale.amount);
    result.payment = inCents(sale.payment);
    if (const QString bad = checkSalePayment(result.payment); !bad.isEmpty())
        return refusal(bad);

    qint64 linesUnits = 0;
    for (const SaleLine& line : sale.lines)
        linesUnits += money::toUnits(cents(line.jine));
    // Lowered below the lines' sum this is the discount given; raised, negative.
    const double discount = money::round4(money::fromUnits(linesUnits) - result.amount);

    try {
        core::Transaction transaction(dm.database());
        const MemberRow before = readMember(dm, sale.member.id);
        result.saleId = insertHeader(dm, sale, result.amount, discount);
        const MemberRow after =
            updateMember(dm, sale.member.id, before, sale.points, result.payment);
        insertPayment(dm, sale, result.saleId, result.payment);
        insertLines(dm, result.saleId, sale.lines);
        transaction.commit();

        result.ok = true;
        result.pointsAfter = after.jifen;
        result.balanceBefore = before.ye;
        result.balanceAfter = after.ye;
        result.vouchersBefore = before.DaiJQ;
        result.vouchersAfter = after.DaiJQ;
    } catch (const std::exception&) {
        result = SavedSale{};
        result.message = saleNotSaved;
    }
    return result;
}

} // namespace sales
