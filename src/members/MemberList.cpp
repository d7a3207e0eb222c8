/*
 * Supplies the member list with its filter names, its columns and the query behind it, and tells
 * whether a listed member may be picked. The query selects the columns in the order of the field
 * list, so the two stay in step. It is only built here, with its values kept apart as binds;
 * running it is left to the caller.
 */
#include "members/MemberList.h"

#include "kit/Formats.h"

namespace members
{

// In the same order as the cases of the query's switch. The list is built on the first call and
// lives on, so the reference stays valid.
const QStringList& stateFilterNames()
{
    static const QStringList names{QStringLiteral("所有"), QStringLiteral("有效"),
                                   QStringLiteral("失效"), QStringLiteral("退卡"),
                                   QStringLiteral("停用")};
    return names;
}

const QStringList& memberListFields()
{
    static const QStringList fields{
        QStringLiteral("id"),       QStringLiteral("cardno"),     QStringLiteral("mingcheng"),
        QStringLiteral("cardkind"), QStringLiteral("cardkindno"), QStringLiteral("jifen"),
        QStringLiteral("bkriqi"),   QStringLiteral("dianhua"),    QStringLiteral("dizhi"),
        QStringLiteral("area"),     QStringLiteral("buyfirst"),   QStringLiteral("ye"),
        QStringLiteral("DaiJQ"),    QStringLiteral("yxriqi"),     QStringLiteral("sfyinchang"),
        QStringLiteral("zyid"),     QStringLiteral("temppid")};
    return fields;
}

grid::Statement memberListQuery(StateFilter filter, const QDate& today)
{
    // Without coalesce a NULL state would make the comparison NULL and drop the member from the
    // list.
    grid::Statement statement{QStringLiteral("select ") +
                                  memberListFields().join(QStringLiteral(", ")) +
                                  QStringLiteral(" from hy where coalesce(state, 0) <> 2"),
                              {}};
    // yxriqi holds a day ("yyyy-MM-dd", perhaps with a time after it); an
    // empty text is a card that never expires, as the guards read it.
    const QString day = QStringLiteral("substr(yxriqi, 1, 10)");
    switch (filter) {
    case StateFilter::All:
        break;
    case StateFilter::Valid:
        // Days written year first sort as text in date order. With today 2030-05-10, a card until
        // "2030-05-10 00:00:00" is cut to the day and still valid; from 2030-05-11 it is expired.
        statement.sql += QStringLiteral(" and (yxriqi is null or yxriqi = '' or ") + day +
                         QStringLiteral(" >= ?)");
        statement.binds << formats::date(today);
        break;
    case StateFilter::Expired:
        // The exact opposite of Valid. Neither looks at sfyinchang, so stopped and refunded cards
        // appear here or there by their date.
        statement.sql += QStringLiteral(" and (yxriqi is not null and yxriqi <> '' and ") + day +
                         QStringLiteral(" < ?)");
        statement.binds << formats::date(today);
        break;
    case StateFilter::Refunded:
        statement.sql += QStringLiteral(" and sfyinchang = 3");
        break;
    case StateFilter::Stopped:
        statement.sql += QStringLiteral(" and sfyinchang = 2");
        break;
    }
    statement.sql += QStringLiteral(" order by id");
    return statement;
}

QString pickRefusal(PickMode mode, int openBill)
{
    // An empty text allows the pick; other modes accept a member with an open bill.
    if (mode == PickMode::FrontDesk && openBill != 0)
        return QStringLiteral("请选择没有在消费的会员");
    return {};
}

} // namespace members
