/*
 * Supplies the detail view of one sale or return: the header and line queries, the line columns,
 * and a reader that turns the header row into a SaleHeader. The signs of a return are turned
 * inside the SQL under unchanged field names, so the reader and the columns treat both kinds
 * alike. Member, staff and goods are left joined, so a sale stays readable after one of them was
 * deleted.
 */
#include "records/SaleDetail.h"

#include "core/SqlError.h"
#include "kit/Formats.h"
#include "kit/Money.h"

#include <QSqlQuery>
#include <QVariant>

namespace records
{

// The position in this list is the number stored in xs.KeHPJ: 0 is 满意 and 2 is 不满意. Reordering the
// texts would relabel ratings already stored.
QStringList saleRatings()
{
    return {QStringLiteral("满意"), QStringLiteral("一般"), QStringLiteral("不满意")};
}

grid::Statement saleHeaderQuery(int saleId, DetailKind kind)
{
    // A return stored with jine -120 comes out as 120. The aliases are needed because
    // readSaleHeader fetches both figures by name.
    const QString figures = kind == DetailKind::Return
                                ? QStringLiteral("-xs.jine as jine, -xs.jifen as jifen")
                                : QStringLiteral("xs.jine, xs.jifen");
    // Aliases keep equal names apart: mingcheng is the staff member and czhymc the member, jifen
    // is the sale's points and hyzjf the member's present total.
    return {
        QStringLiteral("select xs.KeHZDH, zy.mingcheng, xs.id, xs.hybianhao, xs.hycardno, ") +
            figures +
            QStringLiteral(", xs.state, xs.cpbianhao, xs.buyriqi, xs.FaXPhoto, xs.KeHPJ, xs.zytc, "
                           "hy.mingcheng as czhymc, hy.pinyin as czpinyin, hy.dizhi, hy.dianhua, "
                           "hy.area, hy.bkriqi, hy.ye, hy.jifen as hyzjf from xs "
                           "left join hy on xs.hybianhao = hy.id left join zy on xs.zyid = zy.id "
                           "where xs.id = ?"),
        {saleId}};
}

grid::Statement saleLinesQuery(int saleId, DetailKind kind)
{
    // The columns are listed one by one because xsc.* would also bring shuliang and jine with
    // their stored signs under the same names. Price and discount keep their sign.
    if (kind == DetailKind::Return)
        return {QStringLiteral(
                    "select xsc.id, xsc.pid, xsc.spbianhao, xsc.danjia, -xsc.shuliang as shuliang, "
                    "xsc.zhekou, -xsc.jine as jine, xsc.avgjia, sp.mingcheng, sp.danwei, sp.guige "
                    "from xsc left join sp on xsc.spbianhao = sp.id where xsc.pid = ?"),
                {saleId}};
    return {QStringLiteral("select xsc.*, sp.mingcheng, sp.danwei, sp.guige from xsc "
                           "left join sp on xsc.spbianhao = sp.id where xsc.pid = ?"),
            {saleId}};
}

QList<grid::Column> saleLineColumns()
{
    using namespace grid;
    // The footer adds the stored jine of each line, so the total is what was charged even where
    // price, quantity and discount would multiply to something else.
    return {text("mingcheng", QStringLiteral("商品名称"))
                .withWidth(160)
                .footerLabel(QStringLiteral("合计")),
            text("danwei", QStringLiteral("单位")).withWidth(60),
            text("guige", QStringLiteral("规格")).withWidth(80),
            grid::money("danjia", QStringLiteral("单价")),
            number("shuliang", QStringLiteral("数量")).withWidth(60).sum(),
            number("zhekou", QStringLiteral("折扣")).withWidth(60),
            grid::money("jine", QStringLiteral("金额")).sum()};
}

SaleHeader readSaleHeader(const QSqlDatabase& db, int saleId, DetailKind kind)
{
    const grid::Statement statement = saleHeaderQuery(saleId, kind);
    QSqlQuery query = core::runQuery(db, statement.sql, statement.binds);
    SaleHeader header;
    if (!query.next())
        return header;
    auto text = [&](const char* field) { return query.value(field).toString(); };
    // A NULL converts to 0, so a sale without a member row shows a balance and points of 0.
    auto amount = [&](const char* field) { return money::round4(query.value(field).toDouble()); };
    header.found = true;
    header.id = query.value("id").toInt();
    header.billNumber = text("KeHZDH");
    header.staffName = text("mingcheng");
    header.cardNo = text("hycardno");
    header.memberName = text("czhymc");
    header.cardDate = formats::parseDate(text("bkriqi"));
    header.phone = text("dianhua");
    header.address = text("dizhi");
    header.area = text("area");
    header.description = text("cpbianhao");
    header.amount = amount("jine");
    header.points = amount("jifen");
    header.boughtOn = formats::parseDate(text("buyriqi"));
    header.photo = query.value("FaXPhoto").toByteArray();
    const QVariant rating = query.value("KeHPJ");
    // NULL has to be caught before the conversion, which would make it 0 and show an unrated sale
    // as 满意. A number outside the list, such as 3, also becomes -1.
    const int index = rating.isNull() ? -1 : rating.toInt();
    header.rating = index >= 0 && index < saleRatings().size() ? index : -1;
    header.balance = amount("ye");
    header.memberPoints = amount("hyzjf");
    return header;
}

} // namespace records
