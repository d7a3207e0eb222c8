/*
 * Imports sheet rows as members by handing workbook::importRows a check, an insert statement and a
 * function that gives one row's values. The check loads the card kind that the row function then
 * writes into each member, so it has to succeed before the first row is built.
 */
#include "members/MemberImport.h"

#include "core/PinyinInitials.h"
#include "core/Tdm.h"
#include "core/WholePoints.h"
#include "kit/Money.h"
#include "members/CardKinds.h"
#include "workbook/ImportRun.h"

namespace members
{

namespace
{

// Writes the day in ISO form, whose text order is also date order.
QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The values stand in the order of the insert's thirteen placeholders in importMembers; change
// both together. The points are read twice, once for jifen and once as the start of LeiJJF.
QVariantList memberValues(const workbook::RowCells& cells, const CardKind& kind, const QDate& today)
{
    const QString name = cells.text(QStringLiteral("mingcheng"));
    return {name,
            THzSpell::PinyinInitials(name),
            cells.text(QStringLiteral("cardno")),
            cells.number(QStringLiteral("jifen")),
            core::startingAccumulated(cells.number(QStringLiteral("jifen"))),
            cells.text(QStringLiteral("dianhua")),
            cells.text(QStringLiteral("dizhi")),
            cells.text(QStringLiteral("area")),
            day(cells.date(QStringLiteral("bkriqi"), today)),
            day(cells.date(QStringLiteral("buyfirst"), today)),
            money::round4(cells.number(QStringLiteral("ye"))),
            kind.name,
            kind.id};
}

} // namespace

core::Result<int> importMembers(Tdm& dm, const MemberImport& import,
                                const std::function<void(int)>& progress)
{
    // Also turns away 0, the walk-in key, which has no row to load.
    if (import.cardKindId <= 0)
        return core::Outcome::refused(noCardKindChosen);
    // Declared outside the writer because both lambdas capture it by reference: the first fills
    // it, the second dereferences it without a test.
    std::optional<CardKind> kind;
    const workbook::RowWriter writer{
        [&]() -> core::Outcome {
            kind = loadCardKind(dm, import.cardKindId);
            return kind ? core::Outcome::ok() : core::Outcome::refused(importCardKindGone);
        },
        QStringLiteral(
            "insert into hy (mingcheng, pinyin, cardno, jifen, LeiJJF, dianhua, dizhi, area, "
            "bkriqi, buyfirst, ye, cardkind, cardkindno, state) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        [&](int row) {
            return memberValues(
                workbook::RowCells(import.sheet, import.mapping, import.fields, row), *kind,
                import.today);
        }};
    return workbook::importRows(dm.database(), import.sheet, writer, progress);
}

} // namespace members
