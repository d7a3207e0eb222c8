/*
 * Turns sheet rows into sp rows of one chosen category. importGoods hands workbook::importRows a
 * writer made of a category check, an insert statement and a callback that builds one row's values
 * through goodsValues. The check has to run before the callback, because it loads the category
 * whose stored name goes into the rows.
 */
#include "goods/GoodsImport.h"

#include "core/PinyinInitials.h"
#include "core/Tdm.h"
#include "goods/Categories.h"
#include "goods/GoodsEditor.h"
#include "goods/GoodsRow.h"
#include "kit/Money.h"
#include "workbook/ImportRun.h"

namespace goods
{

namespace
{

QString goodsType(const workbook::RowCells& cells)
{
    const QString type = cells.text(QStringLiteral("splx")).trimmed();
    if (type.isEmpty())
        return stockGoods;
    // Any other text would give goods that lose stock on sale yet never
    // show in purchasing.
    if (type != stockGoods && type != serviceItem)
        throw workbook::CellRefusal{unknownGoodsType};
    return type;
}

// The values are bound by position, so their order must follow the column list of the insert in
// importGoods; note that hyjia comes before xsjia there.
QVariantList goodsValues(const workbook::RowCells& cells, const QString& categoryKey,
                         const QString& categoryName)
{
    const auto money = [&](const char* key) {
        return money::round4(cells.number(QString::fromLatin1(key)));
    };
    const QString name = cells.text(QStringLiteral("mingcheng"));
    // Initials are derived only when no column is mapped; a mapped column is taken as it stands.
    const QString pinyin = cells.isMapped(QStringLiteral("pinyin"))
                               ? cells.text(QStringLiteral("pinyin"))
                               : THzSpell::PinyinInitials(name);
    const double xsjia = money("xsjia");
    const double hyjia = money("hyjia");
    // With hyjia 0 and xsjia 12.5, both prices are stored as 12.5.
    return {categoryKey,
            categoryName,
            name,
            cells.text(QStringLiteral("danwei")),
            cells.text(QStringLiteral("guige")),
            cells.text(QStringLiteral("xinghao")),
            pinyin,
            money("danjia"),
            cells.number(QStringLiteral("shuliang"), true),
            cells.number(QStringLiteral("xhjifen")),
            money::isZero(hyjia) ? xsjia : hyjia,
            xsjia,
            goodsType(cells)};
}

} // namespace

core::Result<int> importGoods(Tdm& dm, const GoodsImport& import,
                              const std::function<void(int)>& progress)
{
    // Shared by both lambdas through reference capture, so it must outlive the importRows call.
    std::optional<CategoryRow> category;
    const workbook::RowWriter writer{
        [&]() -> core::Outcome {
            // The category may have been renamed, filled or removed since
            // it was chosen.
            category = findCategory(dm, import.categoryKey);
            if (!category || categoryHasChildren(dm, import.categoryKey))
                return core::Outcome::refused(categoryGone);
            return core::Outcome::ok();
        },
        QStringLiteral("insert into sp (spfl, leixing, mingcheng, danwei, guige, xinghao, pinyin, "
                       "danjia, shuliang, xhjifen, hyjia, xsjia, splx) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [&](int row) {
            // Dereferencing category relies on the check having succeeded; a refused check may
            // leave it empty.
            return goodsValues(workbook::RowCells(import.sheet, import.mapping, import.fields, row),
                               import.categoryKey, category->CataName);
        }};
    return workbook::importRows(dm.database(), import.sheet, writer, progress);
}

} // namespace goods
