#include "desk/BillList.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "members/Guards.h"
#include "members/MemberEditorChecks.h"
#include "sales/MemberSaleDraft.h"

#include <QSqlQuery>
#include <QVariant>

namespace desk
{

const QString noCustomerFound = QStringLiteral("没有查找到该客户");
const QString memberAlreadyServed = QStringLiteral("请选择没有在消费的会员");
const QString memberNotSeated = QStringLiteral("会员开单失败，请重试");

namespace
{
// Named columns only: the member's password (mm) never leaves the table.
const QString billColumns = QStringLiteral(
    "id, mingcheng, cardno, cardkindno, ye, state, temppid, personsex, sfyinchang, yxriqi");

CardFlag flagOf(int cardState, const QDate& validUntil, const QDate& today)
{
    // The first match wins, so a card both stopped and past its date shows as stopped.
    if (cardState == members::cardStopped)
        return CardFlag::Stopped;
    if (cardState == members::cardRefunded)
        return CardFlag::Refunded;
    if (members::isExpired(validUntil, today))
        return CardFlag::Expired;
    return CardFlag::None;
}

// Reads by position in the order of billColumns; a column moved there must move here too.
Bill billOf(const QSqlQuery& row, const QDate& today)
{
    Bill bill;
    bill.memberId = row.value(0).toInt();
    bill.name = row.value(1).toString();
    bill.cardNo = row.value(2).toString();
    bill.cardKindId = row.value(3).toInt();
    bill.balance = row.value(4).toDouble();
    bill.state = row.value(5).toInt();
    bill.billNumber = row.value(6).toInt();
    bill.carType = row.value(7).toString();
    bill.flag = flagOf(row.value(8).toInt(), formats::parseDate(row.value(9).toString()), today);
    return bill;
}

// LIKE matches "%" and "_" as wildcards; the operator's text is matched as typed.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash goes first: done later, it would double the ones just added and the wildcards
    // would work again. The text 50%_a becomes %50\%\_a%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
} // namespace

int Bill::carTypeIndex() const
{
    return members::carTypes.indexOf(carType);
}

QString Bill::caption() const
{
    // For a stopped card, the name A gives "A [已停用]".
    const QString marker = flagMarker(flag);
    return marker.isEmpty() ? name : name + QLatin1Char(' ') + marker;
}

QString flagMarker(CardFlag flag)
{
    switch (flag) {
    case CardFlag::Stopped:
        return QStringLiteral("[已停用]");
    case CardFlag::Refunded:
        return QStringLiteral("[已退卡]");
    case CardFlag::Expired:
        return QStringLiteral("[已过期]");
    case CardFlag::None:
        break;
    }
    return {};
}

QList<Bill> listBills(const QSqlDatabase& db, const QString& carType, const QDate& today)
{
    // "temppid <> 0" as it stands lets the partial index of open bills serve
    // the list (a NULL number fails it as well).
    QString sql = QStringLiteral("select ") + billColumns +
                  QStringLiteral(" from hy where temppid <> 0 and ifnull(state, 0) <> 0");
    QVariantList binds;
    // A car type adds both the condition and its bound value, so placeholders and binds stay equal
    // in number.
    if (!carType.isEmpty()) {
        sql += QStringLiteral(" and personsex = ?");
        binds << carType;
    }
    sql += QStringLiteral(" order by temppid");
    QSqlQuery rows = core::runQuery(db, sql, binds);
    QList<Bill> bills;
    while (rows.next())
        bills << billOf(rows, today);
    return bills;
}

std::optional<Bill> loadBill(const QSqlDatabase& db, int memberId, const QDate& today)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select ") + billColumns +
            QStringLiteral(" from hy where id = ? and temppid <> 0 and ifnull(state, 0) <> 0"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    return billOf(row, today);
}

QList<FoundMember> searchFreeMembers(const QSqlDatabase& db, const QString& text)
{
    // An empty pattern would match every free member: nobody was asked for.
    if (text.trimmed().isEmpty())
        return {};
    const QString pattern = containsPattern(text.trimmed());
    // The same pattern is bound once for each of the four columns. The escape clause must name the
    // same backslash that containsPattern puts in.
    QSqlQuery rows = core::runQuery(
        db,
        QStringLiteral("select id, cardno, mingcheng, pinyin from hy where ifnull(state, 0) = 0 "
                       "and (mingcheng like ? escape '\\' or cardno like ? escape '\\' "
                       "or pinyin like ? escape '\\' or dianhua like ? escape '\\') "
                       "order by id"),
        {pattern, pattern, pattern, pattern});
    QList<FoundMember> found;
    while (rows.next())
        found << FoundMember{rows.value(0).toInt(), rows.value(1).toString(),
                             rows.value(2).toString(), rows.value(3).toString()};
    return found;
}

bool showsUnderTab(const QString& carType, const QString& tabCarType)
{
    return tabCarType.isEmpty() || carType == tabCarType;
}

core::Result<int> attachMember(Tdm& dm, int memberId, const QString& tabCarType)
{
    try {
        core::Transaction transaction(dm.database());
        if (const core::Outcome guard =
                members::checkGuard(dm, memberId, members::Guard::FrontDesk);
            !guard)
            return guard.isFailed() ? core::Outcome::failed(memberNotSeated, guard.detail())
                                    : guard;
        QSqlQuery row = core::runQuery(
            dm.database(),
            QStringLiteral("select ifnull(state, 0), ifnull(temppid, 0), personsex from hy "
                           "where id = ?"),
            {memberId});
        if (!row.next() || row.value(0).toInt() != 0 || row.value(1).toInt() != 0)
            return core::Outcome::refused(memberAlreadyServed);
        if (!showsUnderTab(row.value(2).toString(), tabCarType))
            return 0;
        const int billNumber = dm.NewSerialId();
        core::runQuery(dm.database(),
                       QStringLiteral("update hy set state = 1, temppid = ? where id = ?"),
                       {billNumber, memberId});
        transaction.commit();
        return billNumber;
    } catch (const core::SqlError& e) {
        // The operator reads what failed; the database's text goes to the log.
        return core::failure(e, memberNotSeated);
    }
}

// Derives the rule text from the very terms it is returned with, so the two agree.
BillTerms termsFor(const sales::CardKindTerms& terms)
{
    return {terms, sales::pointsRuleText(terms)};
}

BillTerms loadBillTerms(Tdm& dm, int memberId)
{
    QSqlQuery row = core::runQuery(dm.database(),
                                   QStringLiteral("select cardkindno, cardno from hy where id = ?"),
                                   {memberId});
    // Without a matching row this default value is passed on, so an unknown id is not refused
    // here.
    sales::Customer customer;
    if (row.next())
        customer = {row.value(0).toInt(), row.value(1).toString()};
    return termsFor(sales::loadCardKindTerms(dm, customer));
}

} // namespace desk
