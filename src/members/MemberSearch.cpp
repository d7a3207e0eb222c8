#include "members/MemberSearch.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "members/CountStore.h"

#include <QSqlQuery>

namespace members
{

namespace
{

// The index files every three characters in a row, so a shorter text has
// nothing to look up; and it knows nothing of the scan's wildcards "%" and
// "_". Those texts are left to the scan.
bool searchIndexFinds(const QString& text)
{
    return text.toUcs4().size() >= 3 && !text.contains(QLatin1Char('%')) &&
           !text.contains(QLatin1Char('_'));
}

// The text as one quoted string of the index's query language, so that "-",
// "*", ":", "AND" or a quote in it are only characters.
QString indexPhrase(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QString searchText(const QString& typed)
{
    QString text;
    text.reserve(typed.size());
    for (const QChar c : typed)
        if (c.category() != QChar::Other_Control)
            text.append(c);
    return text;
}

void narrowBySearchIndex(grid::Statement& statement, const QString& text)
{
    if (!searchIndexFinds(text))
        return;
    statement.sql +=
        QStringLiteral(" and id in (select rowid from hy_search where hy_search match ?)");
    statement.binds << indexPhrase(text);
}

grid::Statement memberSearch(const QSqlDatabase& db, const QString& typed)
{
    const QString text = searchText(typed);
    const QString findable =
        QStringLiteral(" and coalesce(state,0) <> 2 and coalesce(sfyinchang,0) <> 3");
    // The card-number index answers this at once; only a text no card holds
    // goes on to read every member. (An empty box lists everyone, even beside
    // a card stored without a number.)
    if (!text.isEmpty()) {
        QSqlQuery card = core::runQuery(
            db, QStringLiteral("select exists (select 1 from hy where cardno = ?)"), {text});
        if (card.next() && card.value(0).toBool())
            return {QStringLiteral("select * from hy where cardno = ?") + findable, {text}};
    }
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    grid::Statement q{QStringLiteral("select * from hy where (mingcheng like ? or cardno like ? "
                                     "or pinyin like ? or dianhua like ?)"),
                      {pattern, pattern, pattern, pattern}};
    // The full-text index picks the few members holding the text, so only
    // they are read; the LIKE above still decides, so the rows (and their
    // order, by id) are the ones the scan of every member gives.
    narrowBySearchIndex(q, text);
    q.sql += findable;
    return q;
}

grid::Statement memberById(int memberId)
{
    return {QStringLiteral("select * from hy where [id]=?"), {memberId}};
}

grid::Statement noMember()
{
    return {QStringLiteral("select * from hy where 1=2"), {}};
}

QString cardStateText(int sfyinchang, bool picked)
{
    if (sfyinchang == cardStopped)
        return QStringLiteral("暂停");
    if (picked && sfyinchang == cardRefunded)
        return QStringLiteral("停用");
    return QStringLiteral("正常");
}

grid::Statement memberSales(int memberId, const QDate& from, const QDate& to)
{
    if (memberId == 0)
        return {QStringLiteral("select *,'客户消费' as xsState from xs where 1 = 2"), {}};
    grid::Statement q{
        QStringLiteral("select *,iif(jine>=0,'客户消费','客户退货') as xsState from xs "
                       "where hybianhao=?"),
        {memberId}};
    if (from.isValid() && to.isValid()) {
        // By the day, so that a sale stored with or without its time of day
        // counts on its own day.
        q.sql += QStringLiteral(" and substr(buyriqi,1,10) between ? and ?");
        q.binds << formats::date(from) << formats::date(to);
    }
    q.sql += QStringLiteral(" order by [id] desc");
    return q;
}

grid::Statement noSales()
{
    return {QStringLiteral("select *,'' as xsState from xs where 1=2"), {}};
}

grid::Statement saleLines(int saleId)
{
    return {QStringLiteral("select xsc.*,sp.mingcheng,sp.danwei,sp.guige from xsc left join sp "
                           "on xsc.spbianhao=sp.id where pid=?"),
            {saleId}};
}

grid::Statement storedGoods(int memberId)
{
    return counts::storedGoodsByUseBy(memberId);
}

grid::Statement countPurchases(int memberId)
{
    return {QStringLiteral("select hybianhao,shuoming,spbianhao,chongsp.shuliang,riqi,jine,"
                           "sp.mingcheng,sp.guige,sp.danwei,sp.xinghao from chongsp left join sp "
                           "on chongsp.spbianhao=sp.id where hybianhao=? and shuoming=?"),
            {memberId, counts::purchaseKind}};
}

grid::Statement countConsumption(int memberId)
{
    return {QStringLiteral(
                "select hybianhao,shuoming,spbianhao,0-chongsp.shuliang as czsl,chongsp.riqi,"
                "chongsp.pid,chongspz.bz,sp.mingcheng,sp.guige,sp.danwei,sp.xinghao from "
                "(chongsp left join sp on chongsp.spbianhao=sp.id) left join chongspz on "
                "chongsp.pid=chongspz.id where hybianhao=? and shuoming=? order by chongsp.pid"),
            {memberId, counts::consumptionKind}};
}

QString spendingTotalText(double salesSum, double countPurchaseSum)
{
    const double total = money::round4(salesSum + countPurchaseSum);
    return QStringLiteral("合计金额：") + QString::number(total, 'g', 15);
}

double memberSpending(Tdm& dm, int memberId)
{
    QSqlQuery q = dm.OpenTempQuery(
        QStringLiteral("select (select %1 from xs where hybianhao=?) + (select %1 from chongsp "
                       "where hybianhao=? and shuoming=?)")
            .arg(money::sumSql(QStringLiteral("jine"))),
        {memberId, memberId, QStringLiteral("会员充次")});
    return q.next() ? money::round4(q.value(0).toDouble()) : 0.0;
}

const QList<MemberOperation>& memberOperations()
{
    using A = AfterOperation;
    static const QList<MemberOperation> all{
        {QStringLiteral("RzBmpButton4"), Guard::CardState, false, A::ReopenMemberAndHistory,
         Qt::Key_F2},
        {QStringLiteral("RzBmpButton13"), Guard::Full, false, A::ReopenMember, Qt::Key_F3},
        {QStringLiteral("RzBmpButton16"), Guard::Full, false, A::ReopenMember, Qt::Key_F7},
        {QStringLiteral("RzBmpButton22"), Guard::CardState, false, A::ReopenMemberAndHistory, 0},
        {QStringLiteral("RzBmpButton12"), Guard::Full, false, A::ReopenMemberAndHistory,
         Qt::Key_F6},
        {QStringLiteral("RzBmpButton11"), Guard::Full, true, A::ReopenCounts, Qt::Key_F5},
        {QStringLiteral("RzBmpButton14"), Guard::Full, true, A::ReopenMember, Qt::Key_F4},
        {QStringLiteral("RzBmpButton53"), Guard::Full, false, A::ReopenMember, 0},
    };
    return all;
}

const MemberOperation* operationByCommand(const QString& commandId)
{
    for (const MemberOperation& op : memberOperations())
        if (op.commandId == commandId)
            return &op;
    return nullptr;
}

const MemberOperation* operationByKey(int key)
{
    for (const MemberOperation& op : memberOperations())
        if (op.key != 0 && op.key == key)
            return &op;
    return nullptr;
}

QVariantMap operationOptions(const QVariantMap& memberRow)
{
    QVariantMap options;
    for (auto it = memberRow.constBegin(); it != memberRow.constEnd(); ++it)
        if (it.key().compare(QLatin1String("mm"), Qt::CaseInsensitive) != 0)
            options.insert(it.key(), it.value());
    options.insert(QStringLiteral("memberId"), memberRow.value(QStringLiteral("id")).toInt());
    options.insert(QStringLiteral("cardKindId"),
                   memberRow.value(QStringLiteral("cardkindno")).toInt());
    options.insert(QStringLiteral("consultantId"), memberRow.value(QStringLiteral("zyid")).toInt());
    return options;
}

} // namespace members
