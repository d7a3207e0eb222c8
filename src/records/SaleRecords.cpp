/*
 * Describes how stored sales are searched and decides from a row's other1 text whether it is a
 * return. The same search description serves callers directly and saleRecordsQuery, and
 * detailFormFor relies on isReturn, so both rules are kept in one place.
 */
#include "records/SaleRecords.h"

#include "sales/CustomerReturn.h"

namespace records
{

grid::LookupSpec saleRecordsLookup()
{
    grid::LookupSpec spec;
    // The picture of a sale stays out: a month of rows would carry every
    // photo into the list for nothing.
    spec.select = QStringLiteral(
        "select xs.id, xs.hybianhao, xs.hycardno, xs.buyriqi, xs.KeHZDH, xs.cpbianhao, xs.jine, "
        "xs.jifen, xs.other1, xs.state, hy.mingcheng as czhymc, hy.pinyin as czpinyin, "
        "hy.dizhi, hy.dianhua, hy.area, hy.bkriqi from xs left join hy on xs.hybianhao = hy.id");
    spec.dateColumn = QStringLiteral("xs.buyriqi");
    spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("xs.hycardno"),
                        QStringLiteral("hy.pinyin")};
    spec.cardColumn = QStringLiteral("xs.hycardno");
    spec.tail = QStringLiteral(" order by xs.id");
    return spec;
}

grid::Statement saleRecordsQuery(const QDate& from, const QDate& to, const QString& text)
{
    return grid::searchStatement(saleRecordsLookup(), from, to, text);
}

bool isReturn(const QString& other1)
{
    // Blanks around the mark are ignored, but the rest must match entirely: text that merely
    // contains the mark, or an empty field, is a sale.
    return other1.trimmed() == sales::returnMark;
}

QString detailFormFor(const QString& other1)
{
    return isReturn(other1) ? QStringLiteral("Tkhth_xx_frm") : QStringLiteral("Txs_xx_frm");
}

} // namespace records
