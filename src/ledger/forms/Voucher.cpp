/*
 * Fills a book's voucher template with one ledger entry and previews it, or opens the bare
 * template in the designer. Preparing is kept apart from showing: the first reports a missing
 * template as an outcome and lets database errors through, the second turns both into messages and
 * previews only a report that was filled completely.
 */
#include "ledger/forms/Voucher.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "report/Report.h"

#include <QSqlQuery>

namespace ledger::forms
{

core::Outcome prepareVoucher(Tdm& dm, const Book& book, int entryId, const QString& capitals,
                             report::Report& voucher)
{
    // Loaded before the query, so a missing template is refused without touching the database.
    if (const core::Outcome loaded = voucher.tryLoad(book.voucherTemplate); !loaded)
        return loaded;
    const grid::Statement entry = entryQuery(book, entryId);
    QSqlQuery rows = core::runQuery(dm.database(), entry.sql, entry.binds);
    const report::Dataset dataset =
        report::Dataset::fromQuery(QStringLiteral("frxDBDataset1"), rows);
    voucher.setDataset(dataset);
    voucher.variables().set(QStringLiteral("dxjine"), capitals);
    // An entry that is gone by now yields no rows; the name is then empty instead of being read
    // from row 0.
    voucher.variables().set(
        QStringLiteral("ywymc"),
        dataset.isEmpty() ? QString() : dataset.value(0, QStringLiteral("ywymc")).toString());
    voucher.variables().set(QStringLiteral("gscc"), QString());
    return core::Outcome::ok();
}

void showVoucher(Tdm& dm, const Book& book, int entryId, const QString& capitals, QWidget* parent)
{
    report::Report voucher;
    try {
        if (const core::Outcome prepared = prepareVoucher(dm, book, entryId, capitals, voucher);
            !prepared) {
            core::showOutcome(prepared);
            return;
        }
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    voucher.preview(parent);
}

void designVoucher(const Book& book, QWidget* parent)
{
    report::Report voucher;
    if (voucher.load(book.voucherTemplate))
        voucher.design(parent);
}

} // namespace ledger::forms
