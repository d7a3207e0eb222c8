#pragma once

#include "grid/rules/Column.h"

#include <QList>

namespace purchasing::forms
{

// The columns of a document's lines, in the document and in its list alike.
inline QList<grid::Column> lineColumns()
{
    return {
        grid::text(QStringLiteral("spmingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("数量")),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
    };
}

} // namespace purchasing::forms
