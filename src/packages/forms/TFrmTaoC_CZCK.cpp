#include "packages/forms/TFrmTaoC_CZCK.h"

#include "grid/ListGrid.h"
#include "packages/PackageSaleRecords.h"

TFrmTaoC_CZCK::TFrmTaoC_CZCK(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("FrmTaoC_CZCK"));
    setWindowTitle(QStringLiteral("套餐充值查看"));
    setLookup(packages::saleRecordsLookup());
    setEnterMatchesCard(true);
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    grid()->setColumns({
        grid::text(QStringLiteral("hymingcheng"), QStringLiteral("会员姓名"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("hycardno"), QStringLiteral("会员卡号")),
        grid::text(QStringLiteral("kaleixing"), QStringLiteral("卡类型")),
        grid::text(QStringLiteral("tcmingcheng"), QStringLiteral("套餐名称")),
        grid::money(QStringLiteral("JiaG"), QStringLiteral("套餐价格")).sum(),
        grid::date(QStringLiteral("riqi"), QStringLiteral("兑换日期")),
        grid::text(QStringLiteral("jbrxm"), QStringLiteral("经办人")),
        grid::text(QStringLiteral("BeiZ"), QStringLiteral("备注")),
    });
}
