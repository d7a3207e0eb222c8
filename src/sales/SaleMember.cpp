/*
 * Reads one member's row into the form's values, with both balances held to four decimals, and
 * words the grade rule from a second look-up by grade name.
 */
#include "sales/SaleMember.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "members/PubFun.h"
#include "sales/NumberText.h"

#include <QVariant>

namespace sales
{

std::optional<SaleMember> loadSaleMember(Tdm& dm, int memberId)
{
    // The values are fetched by position below, so adding or moving a column here shifts the
    // indexes given to row.value().
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral(
            "select id, cardno, cardkindno, mingcheng, bkriqi, dianhua, dizhi, area, "
            "coalesce(ye, 0), coalesce(DaiJQ, 0), CardDJ, personsex from hy where id = ?"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    SaleMember member;
    member.id = row.value(0).toInt();
    member.cardno = row.value(1).toString();
    member.cardkindno = row.value(2).toInt();
    member.mingcheng = row.value(3).toString();
    const QDate issued = formats::parseDate(row.value(4).toString());
    // A missing or unreadable issue date becomes an empty text instead of the raw column value.
    member.bkriqi = issued.isValid() ? formats::date(issued) : QString();
    member.dianhua = row.value(5).toString();
    member.dizhi = row.value(6).toString();
    member.area = row.value(7).toString();
    member.ye = money::round4(row.value(8).toDouble());
    member.DaiJQ = money::round4(row.value(9).toDouble());
    member.CardDJ = row.value(10).toString();
    member.personsex = row.value(11).toString();
    // Ends this select before the grade look-up, which works through the same data module.
    row.finish();

    const PubFun::GradeDiscount grade = PubFun::GetGradeDiscount(dm, member.CardDJ);
    // A minimum of 500 and a discount of 8.5 read "最低消费满500打8.5折".
    member.gradeRule = QStringLiteral("最低消费满") + plainNumber(grade.minSpending) +
                       QStringLiteral("打") + plainNumber(grade.discount) + QStringLiteral("折");
    return member;
}

} // namespace sales
