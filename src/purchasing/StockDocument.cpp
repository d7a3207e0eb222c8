/*
 * Checks, stores and deletes stock documents and keeps the goods' stock in step with the jh rows.
 * A save turns each entered line into signed stored figures, writes them and moves the stock up by
 * the same quantities; a deletion reads those quantities back and moves the stock down by them.
 * Rows and stock change in one transaction, so neither can be committed without the other.
 * Database errors end here as an Outcome with the text for the operator.
 */
#include "purchasing/StockDocument.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/WriteSteps.h"

namespace purchasing
{

namespace
{
// The stock step's lines: each document line's goods and stored quantity.
QList<sales::SaleLine> stockLines(const QList<std::pair<int, double>>& moves)
{
    QList<sales::SaleLine> lines;
    for (const auto& [goods, quantity] : moves) {
        sales::SaleLine line;
        line.spbianhao = goods;
        line.shuliang = quantity;
        lines << line;
    }
    return lines;
}
} // namespace

// The sign goes on the quantity alone and reaches the amount through the product; the price keeps
// its own sign. A return of 1.239 at 2.5 is stored as quantity -1.24 and amount -3.1. The amount
// comes from the rounded figures, so it agrees with the price and quantity beside it in the row.
StoredFigures storedFigures(const DocumentLine& line, const QString& kind)
{
    const double sign = kind == returnKind ? -1 : 1;
    StoredFigures stored;
    stored.danjia = money::round4(line.danjia);
    stored.shuliang = sign * money::roundTo(line.shuliang, 2);
    stored.jine = money::round4(stored.danjia * stored.shuliang);
    return stored;
}

QString nextDocumentNo(Tdm& dm)
{
    return dm.NextDocumentNo(QStringLiteral("bianhao"), QStringLiteral("jh"), QStringLiteral("JH"));
}

// The first failing check decides the message: lines, then staff, then figures. Zero prices and
// quantities pass, since only values below 0 are refused. The product is tested as well, because
// two figures that can be held may multiply to one that cannot.
core::Outcome checkDocument(const StockDocument& document)
{
    if (document.lines.isEmpty())
        return core::Outcome::refused(noLines);
    if (document.zyid == 0)
        return core::Outcome::refused(noStaff);
    for (const DocumentLine& line : document.lines)
        if (!kit::isHoldable(line.danjia) || !kit::isHoldable(line.shuliang) ||
            !kit::isHoldable(line.danjia * line.shuliang) || money::compare(line.danjia, 0) < 0 ||
            money::compare(line.shuliang, 0) < 0)
            return core::Outcome::refused(badFigure);
    return core::Outcome::ok();
}

core::Outcome saveDocument(Tdm& dm, const StockDocument& document)
{
    if (const core::Outcome checked = checkDocument(document); !checked)
        return checked;
    try {
        core::Transaction transaction(dm.database());
        // The number was taken when the form opened; another copy of the
        // program may have stored a document under it since. Lines under a
        // taken number would join that document (and go with its deletion).
        QString number = document.bianhao;
        // An empty number skips the query and takes the next one at once. The choice stays in the
        // local number, so the caller's document is unchanged and the log below names the number
        // really stored.
        if (number.isEmpty() ||
            core::runQuery(dm.database(),
                           QStringLiteral("select 1 from jh where bianhao = ? limit 1"), {number})
                .next())
            number = nextDocumentNo(dm);
        core::Statement insert(
            dm.database(),
            QStringLiteral("insert into jh (bianhao, spmingcheng, guige, danwei, spbianhao, "
                           "danjia, shuliang, jine, zyid, zyxm, jth, riqi) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString day = formats::date(document.riqi);
        QList<std::pair<int, double>> moves;
        for (const DocumentLine& line : document.lines) {
            const StoredFigures stored = storedFigures(line, document.jth);
            insert.run({number, line.spmingcheng, line.guige, line.danwei, line.spbianhao,
                        stored.danjia, stored.shuliang, stored.jine, document.zyid, document.zyxm,
                        document.jth, day});
            // The stock must move by the rounded, signed quantity that jh holds, not by the
            // entered one, or a later deletion would not cancel it exactly.
            moves.append({line.spbianhao, stored.shuliang});
        }
        // Up with a signed quantity serves both kinds: a purchase of 5 adds 5, a return stored as
        // -3 takes 3 away.
        sales::moveStock(transaction, sales::writeContext(dm), stockLines(moves),
                         sales::StockMove::Up, sales::StockOf::EveryLine);
        dm.WriteLog(systemlog::businessOperation,
                    QStringLiteral("新增") + document.jth + QStringLiteral("单：") + number);
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, saveFailed);
    }
    return core::Outcome::ok();
}

core::Outcome deleteDocument(Tdm& dm, const QString& bianhao)
{
    if (const core::Outcome allowed = deleteCheck(); !allowed)
        return allowed;
    try {
        core::Transaction transaction(dm.database());
        // The quantities come from the table, not from a list on screen, so the stock goes back by
        // what is stored now.
        QSqlQuery rows = core::runQuery(
            dm.database(), QStringLiteral("select spbianhao, shuliang from jh where bianhao = ?"),
            {bianhao});
        QList<std::pair<int, double>> moves;
        while (rows.next())
            moves.append({rows.value(0).toInt(), rows.value(1).toDouble()});
        // Releases the result set before more statements run on the same connection.
        rows.finish();
        // A stored document has at least one line, so no rows means it is already gone. Returning
        // here leaves the transaction uncommitted.
        if (moves.isEmpty())
            return core::Outcome::refused(deleteFailed);
        // Down undoes the save's Up with the same sign: 5 is taken off again, and -3 gives 3 back.
        // This works from the lines read above, before their rows are deleted.
        sales::moveStock(transaction, sales::writeContext(dm), stockLines(moves),
                         sales::StockMove::Down, sales::StockOf::EveryLine);
        core::runQuery(dm.database(), QStringLiteral("delete from jh where bianhao = ?"),
                       {bianhao});
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
    return core::Outcome::ok();
}

} // namespace purchasing
