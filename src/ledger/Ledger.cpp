/*
 * Stores, lists and deletes the entries of two twin tables through one set of functions. book()
 * supplies the table and column names that are pasted into the SQL text, while values typed or
 * chosen by the operator travel as binds. Writes run inside a transaction and report refusals and
 * database errors as outcomes; items() lets the error through. The query builders run nothing
 * themselves: they return a statement with its binds for the caller to run.
 */
#include "ledger/Ledger.h"

#include "core/Amounts.h"
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>

namespace ledger
{

// The two books are statics, so a form may keep the returned reference for its whole life. Their
// values are matched to Book's fields by position, and nearly all are QStrings: two swapped lines
// would still compile.
const Book& book(Kind kind)
{
    static const Book income{Kind::Income,
                             QStringLiteral("gsqtsr"),
                             QStringLiteral("srxm"),
                             QStringLiteral("Tgsqtsr_frm"),
                             QStringLiteral("公司其它收入"),
                             QStringLiteral("----其它收入----"),
                             QStringLiteral("Tgsqtsrlb_frm"),
                             QStringLiteral("其它收入列表"),
                             QStringLiteral("----其它收入列表----"),
                             QStringLiteral("收入项目："),
                             QStringLiteral("收入项目"),
                             QStringLiteral("经办职员："),
                             QStringLiteral("report\\公司其他收入.fr3"),
                             QStringLiteral("report\\公司其他收入列表.fr3"),
                             QStringLiteral("公司名称"),
                             QStringLiteral("gsqtsrlb_frm")};
    static const Book expense{Kind::Expense,
                              QStringLiteral("gsqtzc"),
                              QStringLiteral("zcxm"),
                              QStringLiteral("Tgsqtzc_frm"),
                              QStringLiteral("公司其它支出"),
                              QStringLiteral("----其它支出----"),
                              QStringLiteral("Tgsqtzclb_frm"),
                              QStringLiteral("其它支出列表"),
                              QStringLiteral("----其它支出列表----"),
                              QStringLiteral("支出项目："),
                              QStringLiteral("支出项目"),
                              QStringLiteral("经办人："),
                              QStringLiteral("report\\公司其他支出.fr3"),
                              QStringLiteral("report\\公司其他支出列表.fr3"),
                              QStringLiteral("业务员名称"),
                              QStringLiteral("gsqtzclb_frm")};
    return kind == Kind::Income ? income : expense;
}

// Both the capitals shown and the amount stored come through here, so they agree on the same typed
// text.
double amountOf(const QString& text)
{
    return money::round4(kit::parseNumber(text.trimmed()).value_or(0));
}

QString capitalsOf(const QString& amountText)
{
    return amounts::toChinese(amountOf(amountText));
}

core::Result<int> addEntry(Tdm& dm, const Book& book, const Entry& entry)
{
    if (entry.staffId == 0)
        return core::Outcome::refused(noStaff);
    if (entry.item.trimmed().isEmpty())
        return core::Outcome::refused(noItem);
    const QString amountText = entry.amountText.trimmed();
    // Refused before parsing, because amountOf turns empty text into 0, and 0 passes the negative
    // check below.
    if (amountText.isEmpty())
        return core::Outcome::refused(noAmount);
    if (kit::isTooLarge(amountText))
        return core::Outcome::refused(kit::numberTooLarge);
    const double amount = amountOf(amountText);
    if (money::compare(amount, 0) < 0)
        return core::Outcome::refused(negativeAmount);
    try {
        core::Transaction transaction(dm.database());
        // For the income book this reads "insert into gsqtsr (gsmc, srxm, jine, ...)". The binds
        // must keep the order of the column list.
        QSqlQuery insert = core::runQuery(
            dm.database(),
            QStringLiteral(
                "insert into %1 (gsmc, %2, jine, bz, ywybh, rq) values (?, ?, ?, ?, ?, ?)")
                .arg(book.table, book.itemColumn),
            {entry.company, entry.item, amount, entry.remark, entry.staffId,
             formats::date(entry.day)});
        const int id = insert.lastInsertId().toInt();
        transaction.commit();
        return id;
    } catch (const core::SqlError& e) {
        return core::failure(e, addFailed);
    }
}

QStringList items(Tdm& dm, const Book& book)
{
    // Each %1 takes the item column, so null and empty items both drop out and a repeated item
    // comes back once.
    QSqlQuery rows = core::runQuery(
        dm.database(), QStringLiteral("select distinct %1 from %2 where coalesce(%1, '') <> '' "
                                      "order by %1")
                           .arg(book.itemColumn, book.table));
    QStringList found;
    while (rows.next())
        found << rows.value(0).toString();
    return found;
}

namespace
{
// The left join keeps an entry whose staff row is gone. The text ends in "where ", so each caller
// must append a condition.
QString selectWithStaff(const Book& book)
{
    return QStringLiteral("select %1.*, zy.mingcheng as ywymc from %1 left join zy on "
                          "%1.ywybh = zy.id where ")
        .arg(book.table);
}
} // namespace

grid::Statement listQuery(const Book& book, const QDate& from, const QDate& to)
{
    grid::Statement statement;
    // The helper is given statement.binds along with the range, so the condition and its values
    // are made together. Columns carry the table name because the join brings in zy, which has an
    // id of its own.
    const QString range =
        grid::dayRangeCondition(book.table + QStringLiteral(".rq"), from, to, statement.binds);
    statement.sql =
        selectWithStaff(book) + range + QStringLiteral(" order by %1.id").arg(book.table);
    return statement;
}

grid::Statement entryQuery(const Book& book, int id)
{
    return {selectWithStaff(book) + QStringLiteral("%1.id = ?").arg(book.table), {id}};
}

core::Outcome deleteEntry(Tdm& dm, const Book& book, int id)
{
    // Checked here as well as in the list form, so a caller that skips the form still meets the
    // check.
    if (const core::Outcome allowed = deleteCheck(); !allowed)
        return allowed;
    try {
        core::Transaction transaction(dm.database());
        QSqlQuery deleted = core::runQuery(
            dm.database(), QStringLiteral("delete from %1 where id = ?").arg(book.table), {id});
        // No row is affected when the entry has already been deleted elsewhere; this path returns
        // without committing.
        if (deleted.numRowsAffected() != 1)
            return core::Outcome::refused(deleteFailed);
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
    return core::Outcome::ok();
}

} // namespace ledger
