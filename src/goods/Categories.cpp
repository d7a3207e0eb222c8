#include "goods/Categories.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>

namespace goods
{

namespace
{

const QString noDeleteRight = QStringLiteral("您没有对数据进行删除的权限");
const QString leafHasGoods = QStringLiteral("不能在叶子节点添加分类");
const QString rootOrParent = QStringLiteral("根或者有子类的不能删除");
const QString stillHasGoods =
    QStringLiteral("该分类下还有产品，如果要删除，请先删除该分类下面的产品！");
const QString addFailed = QStringLiteral("添加失败");

bool exists(Tdm& dm, const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = core::runQuery(dm.database(), sql, binds);
    // Expects a query whose first column is a 0 or 1 flag; no row at all counts as false.
    return query.next() && query.value(0).toInt() != 0;
}

// A figure of at least 0, or the refusal: the size message, else `message`.
QString figureRefusal(const QString& text, const QString& message)
{
    const std::optional<double> value = kit::parseNumber(text);
    if (!value)
        return kit::numberRefusal(text, message);
    return *value < 0 ? message : QString();
}

double discountOf(const CategoryInput& input)
{
    // Text that is no number becomes 0, which categoryDiscount() later reads as no discount.
    return kit::numberOr(input.discount.trimmed(), 0);
}

double pointsStandardOf(const CategoryInput& input)
{
    return money::round4(kit::numberOr(input.pointsStandard.trimmed(), 0));
}

} // namespace

QString discountRefusal(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QString() : figureRefusal(trimmed, badCategoryDiscount);
}

QString pointsStandardRefusal(const QString& text)
{
    return figureRefusal(text.trimmed(), badPointsStandard);
}

QString categoryTreeSql()
{
    // substr(..., 2) drops the leading letter so that keys sort as numbers: S9 comes before S10,
    // which a text comparison would reverse.
    return QStringLiteral("select * from spfl order by"
                          " case when parentid is null or parentid = '' then 0"
                          " else cast(substr(parentid, 2) as integer) end,"
                          " cast(substr(keyid, 2) as integer)");
}

std::optional<CategoryRow> findCategory(Tdm& dm, const QString& key)
{
    // The column order here must match the value() indexes below.
    QSqlQuery query = core::runQuery(
        dm.database(),
        QStringLiteral("select keyid, parentid, CataName, zk, isjf, jifenbiaozhun, jifenguize"
                       " from spfl where keyid = ?"),
        {key});
    if (!query.next())
        return std::nullopt;
    CategoryRow row;
    row.keyid = query.value(0).toString();
    row.parentid = query.value(1).toString();
    row.CataName = query.value(2).toString();
    // Kept as QVariant, so a column that is null in the table stays distinct from a stored 0.
    row.zk = query.value(3);
    row.isjf = query.value(4);
    row.jifenbiaozhun = query.value(5);
    row.jifenguize = query.value(6);
    return row;
}

bool categoryHasGoods(Tdm& dm, const QString& key)
{
    return exists(dm, QStringLiteral("select exists(select 1 from sp where spfl = ?)"), {key});
}

bool categoryHasChildren(Tdm& dm, const QString& key)
{
    // A row naming itself as its parent is no child of its own.
    return exists(
        dm, QStringLiteral("select exists(select 1 from spfl where parentid = ? and keyid <> ?)"),
        {key, key});
}

core::Outcome checkAddUnder(Tdm& dm, const QString& parentKey)
{
    try {
        // The root has no row and so can hold no goods; an empty key skips the query.
        if (!parentKey.isEmpty() && categoryHasGoods(dm, parentKey))
            return core::Outcome::refused(leafHasGoods);
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, addFailed);
    }
}

CategoryResult addCategory(Tdm& dm, const Tlog& op, const QString& parentKey,
                           const CategoryInput& input, CategoryVariant variant, int pointsMode)
{
    if (variant == CategoryVariant::GoodsList) {
        for (const QString& refusal :
             {discountRefusal(input.discount),
              pointsMode == 1 ? pointsStandardRefusal(input.pointsStandard) : QString()})
            if (!refusal.isEmpty())
                return core::Outcome::refused(refusal);
    }
    const core::Outcome allowed = checkAddUnder(dm, parentKey);
    if (!allowed)
        return allowed;
    CategoryChange added;
    added.name = input.name.trimmed();
    // A category under the root has an empty parent key, not none.
    const QString parent = parentKey.isEmpty() ? QStringLiteral("") : parentKey;
    try {
        core::Transaction transaction(dm.database());
        // The key is drawn inside the transaction: a failed addition takes no
        // number away, and tceshi never hands the same number out twice.
        added.key = dm.NewSerialText(QStringLiteral("S"));
        if (variant == CategoryVariant::Picker) {
            core::runQuery(
                dm.database(),
                QStringLiteral("insert into spfl (keyid, parentid, CataName) values (?, ?, ?)"),
                {added.key, parent, added.name});
        } else {
            const bool byCategory = pointsMode == 1;
            core::runQuery(
                dm.database(),
                QStringLiteral("insert into spfl (keyid, parentid, CataName, zk, isjf,"
                               " jifenbiaozhun, jifenguize) values (?, ?, ?, ?, ?, ?, ?)"),
                {added.key, parent, added.name, discountOf(input), input.earnsPoints ? 1 : 0,
                 byCategory ? pointsStandardOf(input) : 0.0, byCategory ? input.rule : 1});
            systemlog::write(dm, op, systemlog::basicOperation,
                             QStringLiteral("新增了商品分类：") + added.name);
        }
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, addFailed);
    }
    return added;
}

CategoryResult renameCategory(Tdm& dm, const Tlog& op, const QString& key,
                              const CategoryInput& input, CategoryVariant variant)
{
    const CategoryChange renamed{key, input.name};
    if (variant == CategoryVariant::GoodsList) {
        for (const QString& refusal :
             {discountRefusal(input.discount), pointsStandardRefusal(input.pointsStandard)})
            if (!refusal.isEmpty())
                return core::Outcome::refused(refusal);
    }
    try {
        if (key.isEmpty() || !findCategory(dm, key))
            return core::Outcome::refused({});
        // The goods carry a copy of their category's name: both change together.
        core::Transaction transaction(dm.database());
        if (variant == CategoryVariant::Picker) {
            core::runQuery(dm.database(),
                           QStringLiteral("update spfl set CataName = ? where keyid = ?"),
                           {renamed.name, key});
        } else {
            core::runQuery(dm.database(),
                           QStringLiteral("update spfl set CataName = ?, zk = ?, jifenbiaozhun = ?,"
                                          " jifenguize = ?, isjf = ? where keyid = ?"),
                           {renamed.name, discountOf(input), pointsStandardOf(input), input.rule,
                            input.earnsPoints ? 1 : 0, key});
            systemlog::write(dm, op, systemlog::basicOperation,
                             QStringLiteral("修改了商品分类：") + renamed.name);
        }
        core::runQuery(dm.database(), QStringLiteral("update sp set leixing = ? where spfl = ?"),
                       {renamed.name, key});
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("修改失败"));
    }
    return renamed;
}

core::Outcome deleteCategory(Tdm& dm, const Tlog& op, const QString& key)
{
    // The right is tested before any query, so an operator without it learns nothing about
    // children or goods.
    if (!op.mayDelete())
        return core::Outcome::refused(noDeleteRight);
    try {
        // The root and a category with children share one message. This test precedes the goods
        // test, so a category with both is refused for its children.
        if (key.isEmpty() || categoryHasChildren(dm, key))
            return core::Outcome::refused(rootOrParent);
        if (categoryHasGoods(dm, key))
            return core::Outcome::refused(stillHasGoods);
        QSqlQuery query = core::runQuery(dm.database(),
                                         QStringLiteral("delete from spfl where keyid = ?"), {key});
        // Deleting a key that does not exist raises no error; only the affected row count shows
        // that nothing was deleted.
        return query.numRowsAffected() > 0 ? core::Outcome::ok() : core::Outcome::refused({});
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
}

double categoryDiscount(Tdm& dm, const QString& key)
{
    QSqlQuery query =
        core::runQuery(dm.database(), QStringLiteral("select zk from spfl where keyid = ?"), {key});
    const double zk = query.next() ? query.value(0).toDouble() : 0;
    // A stored 0.8 is returned as it is. A null, a 0 or a missing row all arrive here as 0 and
    // become 1, so that a price multiplied by the result is not wiped out.
    return zk == 0 ? 1 : zk;
}

} // namespace goods
