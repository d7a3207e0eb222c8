/*
 * Loads, checks, adds, changes and deletes rows of DJJF. checkGrade() tests the typed text, and
 * columnValues() then converts it in the order the SQL binds it, so conversion belongs after a
 * passed check. Members refer to a grade by its name, so a change may touch a second table and
 * runs in a transaction; adding and deleting are single statements.
 */
#include "members/Grades.h"

#include "core/Shared.h"
#include "core/SqlError.h"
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
const QString saveFailed = QStringLiteral("数据保存失败！！！");

bool atLeastZero(const QString& text)
{
    const std::optional<double> value = kit::parseNumber(text);
    return value && *value >= 0;
}

// The order matches the column lists of both the insert and the update, and changeGrade() takes
// the first entry as the name. A new column has to be added in all three places.
QVariantList columnValues(const GradeInput& input)
{
    return {input.name.trimmed(),
            kit::numberOr(input.lower),
            kit::numberOr(input.upper),
            kit::numberOr(input.minSpending),
            kit::numberOr(input.spendDiscount, 1),
            kit::numberOr(input.minRecharge),
            kit::numberOr(input.rechargeBonus)};
}
} // namespace

std::optional<Grade> loadGrade(Tdm& dm, int id)
{
    QSqlQuery row = core::runQuery(dm.database(),
                                   QStringLiteral("select id, HYDJ, JFXX, JFSX, XFDX, XFZK, "
                                                  "CZDX, CZZK from DJJF where id = ?"),
                                   {id});
    if (!row.next())
        return std::nullopt;
    Grade grade;
    grade.id = row.value(0).toInt();
    grade.name = row.value(1).toString();
    grade.lower = row.value(2).toDouble();
    grade.upper = row.value(3).toDouble();
    grade.minSpending = row.value(4).toDouble();
    grade.spendDiscount = row.value(5).isNull() ? 1 : row.value(5).toDouble();
    grade.minRecharge = row.value(6).toDouble();
    grade.rechargeBonus = row.value(7).toDouble();
    return grade;
}

// The first failing check decides the message, so a taken name is reported even while the bounds
// are still blank.
QString checkGrade(Tdm& dm, const GradeInput& input, const std::optional<Grade>& stored)
{
    const QString name = input.name.trimmed();
    if (!stored || name != stored->name) {
        const int others = Shared::QueryInteger(
            dm,
            QStringLiteral("select count(*) from DJJF where trim(HYDJ) = ? collate nocase "
                           "and id <> ?"),
            {name, stored ? stored->id : 0});
        if (others > 0)
            return QStringLiteral("会员等级名称不能重复");
    }
    if (name.isEmpty() || input.lower.trimmed().isEmpty() || input.upper.trimmed().isEmpty())
        return QStringLiteral("请把选项填写完整");
    if (const QString bounds = checkBoundsInput(input.lower, input.upper); !bounds.isEmpty())
        return bounds;
    if (!atLeastZero(input.minSpending))
        return QStringLiteral("最低消费输入有误！！！");
    // Zero is refused here, unlike in the other rule fields: "0.9" and "1" pass, "0" and "1.1" do
    // not.
    const std::optional<double> discount = kit::parseNumber(input.spendDiscount);
    if (!discount || *discount <= 0 || *discount > 1)
        return QStringLiteral("消费折扣输入有误！！！");
    if (!atLeastZero(input.minRecharge))
        return QStringLiteral("最低充值输入有误！！！");
    if (!atLeastZero(input.rechargeBonus))
        return QStringLiteral("充值配送输入有误！！！");
    // An edited grade goes by its stored name here, as the table still holds the row under it; a
    // new one passes an empty text.
    return PubFun::rangeRefusal(
        PubFun::CheckGradeRange(dm, input.upper, input.lower, stored ? stored->name : QString()));
}

core::Result<int> addGrade(Tdm& dm, const GradeInput& input)
{
    try {
        if (const QString refusal = checkGrade(dm, input, std::nullopt); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
        QSqlQuery insert = core::runQuery(
            dm.database(),
            QStringLiteral("insert into DJJF (HYDJ, JFXX, JFSX, XFDX, XFZK, CZDX, CZZK) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            columnValues(input));
        return insert.lastInsertId().toInt();
    } catch (const core::SqlError& e) {
        return core::failure(e, saveFailed);
    }
}

core::Result<int> changeGrade(Tdm& dm, const Grade& stored, const GradeInput& input)
{
    try {
        if (const QString refusal = checkGrade(dm, input, stored); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
        QVariantList values = columnValues(input);
        const QString name = values.first().toString();
        // Binds to the id placeholder, which comes last in the update.
        values << stored.id;
        // Without the transaction, a failure between the two updates would leave members carrying
        // a name that no longer matches their grade.
        core::Transaction tx(dm.database());
        core::runQuery(dm.database(),
                       QStringLiteral("update DJJF set HYDJ = ?, JFXX = ?, JFSX = ?, XFDX = ?, "
                                      "XFZK = ?, CZDX = ?, CZZK = ? where id = ?"),
                       values);
        // Members carry the grade by name only, so the name travels with it.
        if (name != stored.name)
            core::runQuery(dm.database(),
                           QStringLiteral("update hy set CardDJ = ? where CardDJ = ?"),
                           {name, stored.name});
        tx.commit();
        return stored.id;
    } catch (const core::SqlError& e) {
        return core::failure(e, saveFailed);
    }
}

// An id that matches no row also ends as success, since the number of deleted rows is not looked
// at.
core::Outcome deleteGrade(Tdm& dm, int id)
{
    try {
        core::runQuery(dm.database(), QStringLiteral("delete from DJJF where id = ?"), {id});
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
}

} // namespace members
