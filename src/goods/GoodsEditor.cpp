#include "goods/GoodsEditor.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "goods/Categories.h"
#include "goods/GoodsList.h"
#include "goods/GoodsQueries.h"
#include "grid/rules/RowSet.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

namespace goods
{

namespace
{

// One number figure of the row: where it lives and what its refusals name.
struct Figure {
    double GoodsRow::*member;
    QString GoodsEditorEntry::*typed;
    const char* field; // the [sp] caption key, or nullptr for `caption`
    const char* caption;
    bool money;
    bool mayBeNegative; // the stock: sales may have left it below 0
};

const Figure costFigure{
    &GoodsRow::danjia, &GoodsEditorEntry::danjia, "danjia", nullptr, true, false};
const Figure otherFigures[] = {
    {&GoodsRow::xsjia, &GoodsEditorEntry::xsjia, "xsjia", nullptr, true, false},
    {&GoodsRow::hyjia, &GoodsEditorEntry::hyjia, "hyjia", nullptr, true, false},
    {&GoodsRow::shuliang, &GoodsEditorEntry::shuliang, "shuliang", nullptr, false, true},
    {&GoodsRow::xhjifen, &GoodsEditorEntry::xhjifen, "xhjifen", nullptr, false, false},
    {&GoodsRow::jztc, &GoodsEditorEntry::jztc, nullptr, "基准提成金额", false, false},
    {&GoodsRow::jstc, &GoodsEditorEntry::jstc, nullptr, "技师提成金额", false, false},
    {&GoodsRow::zltc, &GoodsEditorEntry::zltc, nullptr, "助理提成金额", false, false},
};

QList<Figure> figuresOf(bool withCost)
{
    QList<Figure> figures;
    if (withCost)
        figures << costFigure;
    for (const Figure& figure : otherFigures)
        figures << figure;
    return figures;
}

QString captionOf(const Figure& figure, const kit::IniStore& settings)
{
    return figure.field ? goodsCaption(settings, QString::fromLatin1(figure.field))
                        : QString::fromUtf8(figure.caption);
}

QString notANumber(const QString& caption)
{
    return QStringLiteral("请输入正确的") + caption;
}

QString tooLarge(const QString& caption)
{
    return caption + QStringLiteral("：") + kit::numberTooLarge;
}

// A figure the row cannot mean, whoever filled it: not a number, infinite,
// 10^12 and above, or negative where only the stock may be.
QString figureRefusal(const Figure& figure, double value, const QString& caption)
{
    if (std::isnan(value))
        return notANumber(caption);
    if (!(std::fabs(value) < kit::numberLimit))
        return tooLarge(caption);
    if (!figure.mayBeNegative && value < 0)
        return caption + QStringLiteral("不能为负数");
    return {};
}

// The first figure of `row` its save refuses; empty when every one holds.
QString rowRefusal(const GoodsRow& row, const kit::IniStore& settings, bool withCost)
{
    for (const Figure& figure : figuresOf(withCost)) {
        const QString refusal =
            figureRefusal(figure, row.*figure.member, captionOf(figure, settings));
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

// Decides how sameValue compares a stored value with a wanted one.
enum class Kind { Text, Money, Real, Integer };

struct Field {
    // Both the column in sp and the key in the map of columnsOf, so the two must be spelled alike.
    const char* name;
    Kind kind;
};

// The columns the editor writes, the cost first so it can be left out.
const Field costField{"danjia", Kind::Money};
// The id is left out because the database assigns it. A name without a key in columnsOf would give
// an invalid QVariant instead of the row's value.
const Field otherFields[] = {
    {"mingcheng", Kind::Text}, {"pinyin", Kind::Text},   {"danwei", Kind::Text},
    {"guige", Kind::Text},     {"xinghao", Kind::Text},  {"xsjia", Kind::Money},
    {"hyjia", Kind::Money},    {"shuliang", Kind::Real}, {"xhjifen", Kind::Real},
    {"jztc", Kind::Real},      {"jstc", Kind::Real},     {"zltc", Kind::Real},
    {"splx", Kind::Text},      {"isjf", Kind::Integer},  {"leixing", Kind::Text},
    {"spfl", Kind::Text},      {"notzk", Kind::Integer},
};

// The row as the columns the editor writes.
QVariantMap columnsOf(const GoodsRow& row)
{
    return {
        {QStringLiteral("danjia"), row.danjia},     {QStringLiteral("mingcheng"), row.mingcheng},
        {QStringLiteral("pinyin"), row.pinyin},     {QStringLiteral("danwei"), row.danwei},
        {QStringLiteral("guige"), row.guige},       {QStringLiteral("xinghao"), row.xinghao},
        {QStringLiteral("xsjia"), row.xsjia},       {QStringLiteral("hyjia"), row.hyjia},
        {QStringLiteral("shuliang"), row.shuliang}, {QStringLiteral("xhjifen"), row.xhjifen},
        {QStringLiteral("jztc"), row.jztc},         {QStringLiteral("jstc"), row.jstc},
        {QStringLiteral("zltc"), row.zltc},         {QStringLiteral("splx"), row.splx},
        {QStringLiteral("isjf"), row.isjf},         {QStringLiteral("leixing"), row.leixing},
        {QStringLiteral("spfl"), row.spfl},         {QStringLiteral("notzk"), row.notzk}};
}

// Whether the stored value already is what the editor would write; NULL
// reads as empty text or 0, as the editor showed it.
bool sameValue(Kind kind, const QVariant& stored, const QVariant& wanted)
{
    // Each kind is converted before comparing, since a driver may hand back another QVariant type
    // than the one columnsOf builds.
    switch (kind) {
    case Kind::Text:
        return stored.toString() == wanted.toString();
    case Kind::Money:
        return money::equal(stored.toDouble(), wanted.toDouble());
    case Kind::Real:
        // Stock and points are no money: the box showed the stored double in
        // full, so an untouched box gives back the very same value.
        return stored.toDouble() == wanted.toDouble();
    case Kind::Integer:
        return stored.toInt() == wanted.toInt();
    }
    return false;
}

// The order is fixed, the cost first when it is included. updateGoods counts on it: one index
// serves the field, its name and the selected column.
QList<Field> writtenFields(bool withCost)
{
    QList<Field> fields;
    if (withCost)
        fields << costField;
    for (const Field& field : otherFields)
        fields << field;
    return fields;
}

// Names, marks and binds grow in the same loop, so the nth mark belongs to the nth column. Only
// names from the field table enter the SQL text; the values are bound.
int insertGoods(const QSqlDatabase& db, const GoodsRow& row, bool withCost)
{
    const QVariantMap values = columnsOf(row);
    QStringList names;
    QStringList marks;
    QVariantList binds;
    // Asks for the cost column whatever the operator may see, so that a new row gets an explicit 0
    // there.
    for (const Field& field : writtenFields(true)) {
        const QString name = QString::fromLatin1(field.name);
        names << name;
        marks << QStringLiteral("?");
        // A new goods row of an operator who sees no cost has none.
        binds << (name == QLatin1String(costField.name) && !withCost ? QVariant(0.0)
                                                                     : values.value(name));
    }
    QSqlQuery insert =
        core::runQuery(db,
                       QStringLiteral("insert into sp (%1) values (%2)")
                           .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       binds);
    return insert.lastInsertId().toInt();
}

// False when the goods row is gone. Only the columns the operator changed
// from the row as the editor loaded it are written, so what another program
// wrote meanwhile into the others is kept; the stock moves by what the
// operator added or took, on top of what sales moved since.
bool updateGoods(const QSqlDatabase& db, int goodsId, const GoodsRow& row,
                 const std::optional<GoodsRow>& loaded, bool withCost)
{
    // Without the cost right danjia is not in this list, so it is neither read, compared nor
    // written and the stored cost stays.
    const QList<Field> fields = writtenFields(withCost);
    QStringList names;
    for (const Field& field : fields)
        names << QString::fromLatin1(field.name);
    // Runs even when `loaded` is given: an update that matches no row is no SQL error, so this
    // select is what notices that the goods are gone.
    QSqlQuery stored = core::runQuery(
        db, QStringLiteral("select %1 from sp where id = ?").arg(names.join(QLatin1Char(','))),
        {goodsId});
    if (!stored.next())
        return false;
    QVariantMap baseline;
    if (loaded) {
        baseline = columnsOf(*loaded);
    } else {
        // With no loaded row the baseline is what the table holds now, so a stock change is
        // counted from the current stock.
        for (int i = 0; i < fields.size(); ++i)
            baseline.insert(names[i], stored.value(i));
    }
    const QVariantMap values = columnsOf(row);
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant wanted = values.value(names[i]);
        const QVariant was = baseline.value(names[i]);
        if (sameValue(fields[i].kind, was, wanted))
            continue;
        // A service is written as a plain 0 instead of a difference. With 10 loaded and 3 sold
        // since, a difference of -10 on the stored 7 would leave -3.
        if (names[i] == QLatin1String("shuliang") && !row.isService()) {
            sets << QStringLiteral("shuliang = coalesce(shuliang, 0) + ?");
            // Loaded 10, typed 12 and 3 sold meanwhile: the bind is 2 and the stored 7 becomes 9.
            // The coalesce is needed because NULL plus a number stays NULL in SQL.
            binds << wanted.toDouble() - was.toDouble();
            continue;
        }
        sets << names[i] + QStringLiteral(" = ?");
        binds << wanted;
    }
    // Nothing differs, and an update with an empty set list would be invalid SQL, so this counts
    // as success.
    if (sets.isEmpty())
        return true;
    // Bound last because the mark of the where clause follows those of the set list.
    binds << goodsId;
    core::runQuery(
        db, QStringLiteral("update sp set %1 where id = ?").arg(sets.join(QStringLiteral(", "))),
        binds);
    return true;
}

} // namespace

double costFromPercent(double price, double percent)
{
    // A price of 25 at 80 percent gives a cost of 20.
    return money::round4(price * percent / 100);
}

core::Result<GoodsRow> checkGoodsEntry(const GoodsEditorEntry& entry, const kit::IniStore& settings,
                                       bool withCost)
{
    if (entry.mingcheng.trimmed().isEmpty())
        return core::Outcome::refused(goodsNameRequired);
    if (entry.spfl.isEmpty())
        return core::Outcome::refused(goodsCategoryRequired);

    GoodsRow row;
    row.mingcheng = entry.mingcheng;
    row.pinyin = entry.pinyin;
    row.danwei = entry.danwei;
    row.guige = entry.guige;
    row.xinghao = entry.xinghao;
    row.splx = entry.splx.isEmpty() ? stockGoods : entry.splx;
    row.isjf = entry.isjf;
    row.spfl = entry.spfl;
    row.leixing = entry.leixing;
    row.notzk = entry.notzk ? 1 : 0;

    // An empty box is 0; anything else must be a plain number.
    for (const Figure& figure : figuresOf(withCost)) {
        const QString text = (entry.*figure.typed).trimmed();
        const QString caption = captionOf(figure, settings);
        const std::optional<double> number = kit::parseBoxNumber(text);
        if (!number)
            return core::Outcome::refused(kit::isTooLarge(text) ? tooLarge(caption)
                                                                : notANumber(caption));
        const double value = *number;
        const QString refusal = figureRefusal(figure, value, caption);
        if (!refusal.isEmpty())
            return core::Outcome::refused(refusal);
        row.*figure.member = figure.money ? money::round4(value) : value;
    }

    if (withCost && entry.costPercent) {
        const QString text = entry.costPercent->trimmed();
        const std::optional<double> percent = kit::parseBoxNumber(text);
        if (!percent || *percent < 0 || *percent > costPercentLimit)
            return core::Outcome::refused(costPercentOutOfRange);
        row.danjia = costFromPercent(row.xsjia, *percent);
    }
    if (money::isZero(row.hyjia))
        row.hyjia = row.xsjia;
    if (row.isService())
        row.shuliang = 0;
    return row;
}

std::optional<GoodsRow> loadGoodsRow(const QSqlDatabase& db, int goodsId)
{
    grid::RowSet found;
    found.load(db, goodsSelect + QStringLiteral(" where id = ?"), {goodsId});
    if (found.rowCount() == 0)
        return std::nullopt;
    return goodsRowAt(found, 0);
}

QString numberText(double value)
{
    // Format 'f' avoids exponents, so 1500000 is not shown as 1.5e+06. The shortest exact form
    // lets an untouched stock box parse back to the value sameValue compares with.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

core::Result<int> saveGoods(Tdm& dm, const Tlog& op, GoodsEditorMode mode, int goodsId,
                            const GoodsRow& row, const std::optional<GoodsRow>& loaded)
{
    const bool withCost = showsCost(op);
    // The row may come from anywhere, not only from checkGoodsEntry.
    const QString refusal = rowRefusal(row, dm.settings(), withCost);
    if (!refusal.isEmpty())
        return core::Outcome::refused(refusal);
    try {
        core::Transaction transaction(dm.database());
        // The editor's own category picker may have renamed, filled or
        // removed the category since it was chosen.
        const std::optional<CategoryRow> category = findCategory(dm, row.spfl);
        if (!category || categoryHasChildren(dm, row.spfl))
            return core::Outcome::refused(categoryGone);
        GoodsRow stored = row;
        stored.leixing = category->CataName;

        int id = goodsId;
        if (mode == GoodsEditorMode::Adding) {
            id = insertGoods(dm.database(), stored, withCost);
        } else if (!updateGoods(dm.database(), goodsId, stored, loaded, withCost)) {
            return core::Outcome::refused(goodsGone);
        }
        systemlog::write(dm, op, systemlog::basicOperation,
                         (mode == GoodsEditorMode::Adding ? QStringLiteral("新增了商品信息：")
                                                          : QStringLiteral("修改了商品信息：")) +
                             stored.mingcheng);
        transaction.commit();
        return id;
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("保存失败"));
    }
}

} // namespace goods
