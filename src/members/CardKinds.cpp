/*
 * Loads, checks, adds, changes and deletes rows of hycard. The editor's boxes arrive as text:
 * checkCardKind() tests that text and gives the first refusal, and valuesOf() turns it into the
 * numbers to store, so it belongs after a passed check. Adding and changing run the check
 * themselves, then write the row and the log line in one transaction. They report refusals and
 * database errors as results, while loadCardKind() and checkCardKind() let core::SqlError through
 * to the caller.
 */
#include "members/CardKinds.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/NumberParse.h"
#include "members/Bands.h"
#include "members/PubFun.h"

#include <QVariant>

namespace members
{

namespace
{
// Both ends count: "0" and "1" pass, "1.2" fails, and text that is no number fails as well,
// because parseNumber() then gives no value.
bool isDiscountFactor(const QString& text)
{
    const std::optional<double> value = kit::parseNumber(text);
    return value && *value >= 0 && *value <= 1;
}

struct Values {
    QString name;
    double rate = 0;
    double serviceDiscount = 1;
    double stockDiscount = 1;
    double lower = 0;
    double upper = 0;
};

// The checked input as it is stored: the name without surrounding blanks,
// so that no two kinds differ by blanks alone.
Values valuesOf(const CardKindInput& input)
{
    Values v;
    v.name = input.name.trimmed();
    v.rate = kit::numberOr(input.rate);
    // Discounts are checked only in discount-rate mode, so by the member price unreadable text can
    // get this far; it is read as 1.
    v.serviceDiscount = kit::numberOr(input.serviceDiscount, 1);
    v.stockDiscount = kit::numberOr(input.stockDiscount, 1);
    v.lower = kit::numberOr(input.lower);
    v.upper = kit::numberOr(input.upper);
    return v;
}

QString remainderCaption(int rule)
{
    const QStringList& captions = remainderRuleCaptions();
    return rule >= 0 && rule < captions.size() ? captions.at(rule) : QString();
}
} // namespace

// The position in the list is the stored jifencz, so rule 1 is the second caption. Reordering the
// entries would change what existing rows mean; a new rule goes at the end.
const QStringList& remainderRuleCaptions()
{
    static const QStringList captions = {QStringLiteral("不满一分的消费金额积一份"),
                                         QStringLiteral("不满一分的消费金额不积分"),
                                         QStringLiteral("按消费金额的比例积分")};
    return captions;
}

// Built from the typed text and not from the parsed number: "100 " gives "消费100元积一分", and "1.50"
// keeps its last zero.
QString pointsRuleText(const QString& rateText)
{
    return QStringLiteral("消费") + rateText.trimmed() + QStringLiteral("元积一分");
}

std::optional<CardKind> loadCardKind(Tdm& dm, int id)
{
    QSqlQuery row = core::runQuery(dm.database(),
                                   QStringLiteral("select id, kaleixing, jifen, jifencz, "
                                                  "spdzoption, spdz, spdz_jkc, JFXX, JFSX "
                                                  "from hycard where id = ?"),
                                   {id});
    if (!row.next())
        return std::nullopt;
    CardKind kind;
    kind.id = row.value(0).toInt();
    kind.name = row.value(1).toString();
    kind.rate = row.value(2).toDouble();
    // toInt() would turn a null into 0, which is a remainder rule of its own, so null has to
    // become 1 here.
    kind.remainderRule = row.value(3).isNull() ? 1 : row.value(3).toInt();
    kind.discountMode = row.value(4).toInt();
    kind.serviceDiscount = row.value(5).isNull() ? 1 : row.value(5).toDouble();
    kind.stockDiscount = row.value(6).isNull() ? 1 : row.value(6).toDouble();
    kind.lower = row.value(7).toDouble();
    kind.upper = row.value(8).toDouble();
    return kind;
}

QString checkCardKind(Tdm& dm, const CardKindInput& input, const std::optional<CardKind>& stored)
{
    // Comes first, so the range check at the end gets bounds that read as numbers: lower "0" with
    // upper "-1" passes as an open band, while "100" with "50" is refused.
    if (const QString bounds = checkBoundsInput(input.lower, input.upper); !bounds.isEmpty())
        return bounds;
    const QString name = input.name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("会员卡类型为必填项");
    if (kit::numberOr(input.rate) <= 0)
        return QStringLiteral("请填写正确的消费金额");
    // A factor above 1 would raise the price; 0 counts as no discount.
    if (input.discountMode == byDiscountRate) {
        if (!isDiscountFactor(input.serviceDiscount))
            return QStringLiteral("服务项目折扣应为0到1之间的数字");
        if (!isDiscountFactor(input.stockDiscount))
            return QStringLiteral("计库存商品折扣应为0到1之间的数字");
    }
    // An unchanged name skips the query. A changed one is compared without surrounding blanks and,
    // through nocase, without regard to the case of ASCII letters: "vip" collides with a stored "
    // VIP ".
    if (!stored || name != stored->name) {
        // The kind's own row is no rival: a change of case alone is allowed.
        const int others = Shared::QueryInteger(
            dm,
            QStringLiteral(
                "select count(*) from hycard where trim(kaleixing) = ? collate nocase and id <> ?"),
            {name, stored ? stored->id : 0});
        if (others > 0)
            return QStringLiteral("会员类型不能重复");
    }
    // The stored name is passed, not the typed one, because during a rename the table still holds
    // the row under the old name. The upper bound goes before the lower.
    return PubFun::rangeRefusal(PubFun::CheckCardKindRange(dm, input.upper, input.lower,
                                                           stored ? stored->name : QString()));
}

core::Result<int> addCardKind(Tdm& dm, const CardKindInput& input)
{
    try {
        if (const QString refusal = checkCardKind(dm, input, std::nullopt); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
        const Values v = valuesOf(input);
        // A kind priced by the member price gets no discount of its own.
        const bool byRate = input.discountMode == byDiscountRate;
        core::Transaction tx(dm.database());
        QSqlQuery insert = core::runQuery(
            dm.database(),
            QStringLiteral("insert into hycard (kaleixing, jifen, shuoming, jifencz, bz, "
                           "spdzoption, spdz, spdz_jkc, JFXX, JFSX) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.name, v.rate, pointsRuleText(input.rate), input.remainderRule,
             remainderCaption(input.remainderRule), input.discountMode,
             byRate ? v.serviceDiscount : 1.0, byRate ? v.stockDiscount : 1.0, v.lower, v.upper});
        // Read before WriteLog(): SQLite keeps the last insert id per connection, so another
        // insert in between would replace it.
        const int id = insert.lastInsertId().toInt();
        dm.WriteLog(systemlog::basicOperation, QStringLiteral("新增了会员卡类型：") + v.name);
        tx.commit();
        return id;
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("添加失败"));
    }
}

// The updates find their rows by stored.id, so a rename cannot lose them. Row, members' copies and
// log line count only once commit() is reached; an SqlError on the way ends in the handler
// instead.
core::Result<int> changeCardKind(Tdm& dm, const CardKind& stored, const CardKindInput& input)
{
    try {
        if (const QString refusal = checkCardKind(dm, input, stored); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
        const Values v = valuesOf(input);
        core::Transaction tx(dm.database());
        core::runQuery(dm.database(),
                       QStringLiteral("update hycard set kaleixing = ?, jifen = ?, shuoming = ?, "
                                      "jifencz = ?, bz = ?, spdzoption = ?, JFXX = ?, JFSX = ? "
                                      "where id = ?"),
                       {v.name, v.rate, pointsRuleText(input.rate), input.remainderRule,
                        remainderCaption(input.remainderRule), input.discountMode, v.lower, v.upper,
                        stored.id});
        // By the member price the discount boxes are off, so the rates stay.
        if (input.discountMode == byDiscountRate)
            core::runQuery(dm.database(),
                           QStringLiteral("update hycard set spdz = ?, spdz_jkc = ? where id = ?"),
                           {v.serviceDiscount, v.stockDiscount, stored.id});
        // Members keep their kind by key; their copy of the name follows it.
        core::runQuery(dm.database(),
                       QStringLiteral("update hy set cardkind = ? where cardkindno = ?"),
                       {v.name, stored.id});
        dm.WriteLog(systemlog::basicOperation, QStringLiteral("修改了会员卡类型：") + v.name);
        tx.commit();
        return stored.id;
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("修改信息失败"));
    }
}

core::Outcome deleteCardKind(Tdm& dm, int id)
{
    try {
        // Loaded for its name, which the log line needs, and to let a second delete of the same
        // kind end as success without a log entry.
        const std::optional<CardKind> kind = loadCardKind(dm, id);
        if (!kind)
            return core::Outcome::ok();
        if (Shared::QueryInteger(dm, QStringLiteral("select count(*) from hy where cardkindno = ?"),
                                 {id}) > 0)
            return core::Outcome::refused(QStringLiteral("会员中存在该类型的会员卡，不能删除"));
        core::Transaction tx(dm.database());
        dm.WriteLog(systemlog::basicOperation, QStringLiteral("删除了会员卡类型：") + kind->name);
        core::runQuery(dm.database(), QStringLiteral("delete from hycard where id = ?"), {id});
        tx.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
}

} // namespace members
