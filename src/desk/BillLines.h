#pragma once

#include "core/Outcome.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

class Tdm;

// The lines of an open front-desk bill, kept in tempxsc until checkout. The
// technician's and the assistant's shares are stored unreduced: only the
// checkout knows how the bill is paid.
namespace desk
{

struct BillLine {
    int id = 0; // tempxsc.id
    sales::SaleLine line;
};

// The bill's lines in the order they were added, with their goods' names;
// none for bill 0. Throws core::SqlError.
QList<BillLine> loadBillLines(const QSqlDatabase& db, int billNumber);

// The columns of one bill line, `tempxsc` as "t" joined with its goods as
// "sp", in the order `billLineAt` reads them from column `first` on.
extern const QString billLineColumns;
sales::SaleLine billLineAt(const QSqlQuery& row, int first);

// "该消费单已不存在"
extern const QString billGone;
// A line its checkout could not take: a figure that is no number or too
// large, a price or amount below 0, a quantity not above 0.
extern const QString badLineFigure;
extern const QString negativeLineFigure;
extern const QString noLineQuantity;

// A new line of the open bill, its figures as stored (two decimals). Refused,
// with nothing written, for a line the checkout would refuse.
core::Outcome addBillLine(Tdm& dm, int billNumber, const sales::SaleLine& line);
// "修改": the line's price, quantity, discounts, amount, "折上折" and all
// three staff with their shares; refused as addBillLine refuses.
core::Outcome changeBillLine(Tdm& dm, int lineId, const sales::SaleLine& line);
// "删除": a line of a bill that is still open goes at once.
core::Outcome deleteBillLine(Tdm& dm, int lineId);

} // namespace desk
