#include "staff/StaffRecords.h"

#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>
#include <QVariant>

namespace staff
{

namespace
{
// A stored rate shown again as the operator would type it.
QString rateText(const QVariant& stored)
{
    // A rate never entered shows as an empty box, not as "0".
    if (stored.isNull())
        return {};
    // Fifteen significant digits hide the binary remainder of a double: a stored 0.08 shows as
    // "0.08", where seventeen would give "0.080000000000000002".
    return QString::number(stored.toDouble(), 'g', 15);
}

// A rate as typed, kept to the last digit (0.08125 stays 0.08125): it
// multiplies sales, so rounding it here would cut every commission worked
// from it. An empty box is 0.
QString rateRefusal(const QString& text, const std::optional<double>& value, const QString& caption)
{
    if (!value)
        return kit::boxRefusal(text, caption);
    if (*value < 0)
        return negativeRate;
    return {};
}
} // namespace

// Trimming in both the selection and the condition makes " A" and "A" one entry; coalesce turns
// NULL into '' so that it drops out with the blanks.
QStringList departments(Tdm& dm)
{
    QSqlQuery query = core::runQuery(
        dm.database(),
        QStringLiteral("select distinct trim(bumen) from zy where trim(coalesce(bumen, '')) <> '' "
                       "order by 1"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

std::optional<StaffMember> loadStaffMember(Tdm& dm, int id)
{
    QSqlQuery query = core::runQuery(
        dm.database(),
        QStringLiteral("select mingcheng, pinyin, xingbie, bumen, shouji, dianhua, riqi, ticheng, "
                       "zyfwtc, xiaogong from zy where id = ?"),
        {id});
    if (!query.next())
        return std::nullopt;
    // The values are read by position, so the indexes 0 to 9 must follow the column order of the
    // select above.
    StaffMember member;
    member.name = query.value(0).toString();
    member.pinyin = query.value(1).toString();
    member.sex = query.value(2).toString();
    member.department = query.value(3).toString();
    member.mobile = query.value(4).toString();
    member.phone = query.value(5).toString();
    member.entryDate = formats::parseDate(query.value(6).toString());
    member.goodsRate = rateText(query.value(7));
    member.serviceRate = rateText(query.value(8));
    // Only the exact mark sets the flag; NULL, '' or another text reads as false.
    member.helper = query.value(9).toString() == helperMark;
    return member;
}

core::Result<int> saveStaffMember(Tdm& dm, const Tlog& op, std::optional<int> id,
                                  const StaffMember& member)
{
    if (member.name.trimmed().isEmpty())
        return core::Outcome::refused(nameRequired);
    const std::optional<double> goodsRate = kit::parseBoxNumber(member.goodsRate);
    const std::optional<double> serviceRate = kit::parseBoxNumber(member.serviceRate);
    for (const QString& refusal :
         {rateRefusal(member.goodsRate, goodsRate, QStringLiteral("计库存商品提成比率")),
          rateRefusal(member.serviceRate, serviceRate, QStringLiteral("不计库存商品提成比率"))})
        if (!refusal.isEmpty())
            return core::Outcome::refused(refusal);

    const QVariantList values = {member.name,
                                 member.pinyin,
                                 member.sex,
                                 member.department,
                                 member.mobile,
                                 member.phone,
                                 formats::date(member.entryDate),
                                 *goodsRate,
                                 *serviceRate,
                                 member.helper ? helperMark : QStringLiteral("")};
    try {
        core::Transaction transaction(dm.database());
        int savedId = 0;
        if (id) {
            QVariantList binds = values;
            binds << *id;
            QSqlQuery update = core::runQuery(
                dm.database(),
                QStringLiteral("update zy set mingcheng = ?, pinyin = ?, xingbie = ?, "
                               "bumen = ?, shouji = ?, dianhua = ?, riqi = ?, "
                               "ticheng = ?, zyfwtc = ?, xiaogong = ? where id = ?"),
                binds);
            if (update.numRowsAffected() == 0)
                return core::Outcome::refused(recordGone);
            savedId = *id;
        } else {
            QSqlQuery insert = core::runQuery(
                dm.database(),
                QStringLiteral("insert into zy (mingcheng, pinyin, xingbie, bumen, shouji, "
                               "dianhua, riqi, ticheng, zyfwtc, xiaogong) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
            savedId = insert.lastInsertId().toInt();
        }
        systemlog::write(
            dm, op, systemlog::basicOperation,
            (id ? QStringLiteral("修改了职员信息：") : QStringLiteral("新增了职员信息：")) +
                member.name);
        transaction.commit();
        return savedId;
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("保存失败"));
    }
}

} // namespace staff
