#pragma once

#include "goods/GoodsRow.h"

#include <QList>
#include <QVariantMap>

// The goods list used as the goods picker of other forms. The form that
// opens the list hands itself over as the list's client; a double-click on
// a goods row hands that row to the client, and what the list does next
// depends on who the client is.
namespace goods
{

enum class PickerCaller {
    // Single pick: the list closes with OK after the row was handed over.
    PackageItem,   // package item form: takes name, id and cost price
    GiftExchange,  // gift exchange: asked first when a stock item has less than 1
    CountPurchase, // count purchase: takes id, name and type
    // Several lines: each double-click becomes a line of the client's and the
    // list stays open, showing the client's lines in its lines panel.
    CustomerReturn,
    MemberConsumption,
    FrontDesk, // its lines are stored at once, so "取消" keeps them
};

bool isSinglePick(PickerCaller caller);
// The lines panel shows the three staff with their commissions.
bool showsStaff(PickerCaller caller);
// The saved layout section of the lines grid (after the list's "zp_frm").
QString linesGridName(PickerCaller caller);

class GoodsPickerClient
{
public:
    virtual ~GoodsPickerClient() = default;

    virtual PickerCaller caller() const = 0;

    // A goods row was double-clicked (for the gift exchange: and the operator
    // went on despite a low stock). Single-pick clients take its values; line
    // clients make their line from it, through their sale-line dialog.
    virtual void goodsPicked(const GoodsRow& goods) = 0;

    // Line clients: their lines as the lines panel shows them, one map per
    // line with the fields mingcheng, danwei, guige, danjia, shuliang, zhekou,
    // jine and, with staff, zyxm, zytc, zyxm2, zytc2, zyxm3, zytc3.
    virtual QList<QVariantMap> lines() const { return {}; }
    // Line clients: "取消" drops the lines beyond `count`, the number of lines
    // they held when the list opened (not called for the front desk).
    virtual void dropLinesFrom(int count) {}
};

} // namespace goods
