/*
 * Decides whether a member may be deleted, and deletes the one that may. Both entry points read
 * the member's figures first and hand them to one chain of checks, which stops at the first
 * refusal. The first only asks; the second runs the same chain inside its transaction before it
 * writes. A database error anywhere on the way surfaces as core::SqlError and becomes a failed
 * outcome at the entry point.
 */
#include "members/MemberDeletion.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"

#include <QSqlQuery>
#include <optional>

namespace members
{
namespace
{

// One table that can hold a member's history. The query must return a single count, and a count
// above 0 refuses the deletion.
struct HistoryCheck {
    const char* sql; // counts the member's rows; every "?" is the member id
    const char* refusal;
};

// Checks 4 to 8, each a count of rows that would lose their member.
const HistoryCheck historyChecks[] = {
    {"select count(*) from changehymoney where fkhbh = ? or tkhbh = ?",
     "该客户曾经有过转账，不能删除"},
    {"select count(*) from dhsp where hybianhao = ?", "该客户曾经兑换过赠品，不能删除"},
    {"select count(*) from xs where hybianhao = ?", "该客户曾经购买过商品，不能删除"},
    {"select count(*) from addjf where hybianhao = ?", "该客户在增加积分中有记录，不能删除"},
    {"select count(*) from hychongmoney where hybianhao = ? and coalesce(shuoming, '') not in "
     "('会员期初金额', '会员退卡')",
     "该会员对充值卡进行过充值，不能删除"},
};

// NULL columns read as 0 or an empty text, so a member with no stored balance, vouchers or bill
// passes those tests.
struct MemberFigures {
    QString name;
    double balance = 0;
    double vouchers = 0;
    int openBill = 0;
};

std::optional<MemberFigures> readMember(Tdm& dm, int memberId)
{
    QSqlQuery row = core::runQuery(
        dm.database(), QStringLiteral("select mingcheng, ye, DaiJQ, temppid from hy where id = ?"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    return MemberFigures{row.value(0).toString(), row.value(1).toDouble(), row.value(2).toDouble(),
                         row.value(3).toInt()};
}

// Refused with the first failing check, or ok. Throws core::SqlError.
core::Outcome firstRefusal(Tdm& dm, int memberId, const MemberFigures& member)
{
    if (const core::Outcome right = deleteCheck(); !right)
        return right;
    // Only an amount above 0 refuses; a negative balance passes this test.
    if (money::compare(member.balance, 0) > 0)
        return core::Outcome::refused(QStringLiteral("卡员余额大于0，不能删除"));
    if (money::compare(member.vouchers, 0) > 0)
        return core::Outcome::refused(QStringLiteral("代金额余额大于0，不能删除"));
    for (const HistoryCheck& check : historyChecks) {
        const QString sql = QString::fromUtf8(check.sql);
        // The id is bound once for each "?" in the text: twice for the transfers, which look at
        // payer and receiver, once for the others. A "?" inside a quoted text would be counted too
        // and break the binding.
        QSqlQuery count =
            core::runQuery(dm.database(), sql, QVariantList(sql.count(QLatin1Char('?')), memberId));
        if (count.next() && count.value(0).toInt() > 0)
            return core::Outcome::refused(QString::fromUtf8(check.refusal));
    }
    if (member.openBill != 0)
        return core::Outcome::refused(QStringLiteral("该会员有未结账单，不能删除"));
    return core::Outcome::ok();
}

} // namespace

core::Outcome checkMemberDeletion(Tdm& dm, int memberId)
{
    try {
        const std::optional<MemberFigures> member = readMember(dm, memberId);
        // A missing member gives the same ok as one that may go, so the caller cannot tell the two
        // apart here.
        if (!member)
            return core::Outcome::ok();
        return firstRefusal(dm, memberId, *member);
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
}

core::Outcome deleteMember(Tdm& dm, int memberId)
{
    try {
        // The checks run inside the write lock, so nothing can give the
        // member a history between the checks and the deletion.
        core::Transaction tx(dm.database());
        const std::optional<MemberFigures> member = readMember(dm, memberId);
        if (!member)
            return core::Outcome::ok();
        // Nothing has been written up to here, so leaving without a commit loses nothing.
        if (const core::Outcome refusal = firstRefusal(dm, memberId, *member); !refusal)
            return refusal;
        dm.WriteLog(systemlog::basicOperation, QStringLiteral("删除会员卡：") + member->name);
        // No filter on shuoming is needed: the checks above refused any member with a row other
        // than the opening amount or the card refund, a NULL shuoming included.
        core::runQuery(dm.database(),
                       QStringLiteral("delete from hychongmoney where hybianhao = ?"), {memberId});
        core::runQuery(dm.database(), QStringLiteral("delete from hy where id = ?"), {memberId});
        tx.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
}

} // namespace members
