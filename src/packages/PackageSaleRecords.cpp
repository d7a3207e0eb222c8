/*
 * Describes the query behind the list of package sales; nothing is run here.
 */
#include "packages/PackageSaleRecords.h"

namespace packages
{

grid::LookupSpec saleRecordsLookup()
{
    grid::LookupSpec spec;
    // Left joins keep a sale listed when its member, package or staff row is gone. zy is joined
    // twice, as handler and as consultant, and the aliases keep the several mingcheng columns
    // apart.
    spec.select = QStringLiteral(
        "select r.id, r.riqi, r.JiaG, r.BeiZ, p.MingCheng as tcmingcheng, "
        "hy.mingcheng as hymingcheng, hy.cardno as hycardno, hy.pinyin, "
        "k.kaleixing, h.mingcheng as jbrxm, c.mingcheng as zyxm "
        "from TaoC_CZJL r left join TaoC_ZB p on r.TaoCID = p.id "
        "left join hy on r.hybianhao = hy.id left join hycard k on hy.cardkindno = k.id "
        "left join zy h on r.JingBR = h.id left join zy c on r.ZYId = c.id");
    spec.dateColumn = QStringLiteral("r.riqi");
    spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("hy.cardno"),
                        QStringLiteral("hy.pinyin")};
    spec.cardColumn = QStringLiteral("hy.cardno");
    spec.tail = QStringLiteral(" order by r.id");
    return spec;
}

} // namespace packages
