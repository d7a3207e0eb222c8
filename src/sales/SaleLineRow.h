#pragma once

#include "sales/SaleLine.h"

#include <QStringList>
#include <QVariantMap>

// A sale line by field name, for every list and dataset that shows lines:
// the sale form's grid, the goods picker's lines panel and the receipt.
namespace sales
{

// spbianhao, mingcheng, danwei, guige, splx, danjia, shuliang, zhekou,
// flzhekou, jine, DoubleZK, zyid, zyxm, zytc, zyid2, zyxm2, zytc2, zyid3,
// zyxm3, zytc3.
const QStringList& lineFieldNames();
QVariantMap lineFields(const SaleLine& line);
// The same values in the order of lineFieldNames().
QVariantList lineValues(const SaleLine& line);

} // namespace sales
