#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/LookupQuery.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace records
{

// A return is shown with its signs turned, so the operator reads what went
// back as positive amounts, points and quantities.
enum class DetailKind { Sale, Return };

// One sale's header as the detail forms show it, with the member's figures
// as they stand now.
struct SaleHeader {
    bool found = false;
    int id = 0;
    QString billNumber; // KeHZDH
    QString staffName;  // the staff member who handled the sale
    QString cardNo;
    QString memberName;
    QDate cardDate;
    QString phone;
    QString address;
    QString area;
    QString description; // cpbianhao
    double amount = 0;
    double points = 0;
    QDate boughtOn;
    QByteArray photo; // the stored picture, as stored
    int rating = -1;  // index into saleRatings(), -1 when none was given
    double balance = 0;
    double memberPoints = 0;
};

// "满意", "一般", "不满意".
QStringList saleRatings();

grid::Statement saleHeaderQuery(int saleId, DetailKind kind);
// The lines with the amount each was charged (xsc.jine), not a price
// recomputed from today's rules.
grid::Statement saleLinesQuery(int saleId, DetailKind kind);
QList<grid::Column> saleLineColumns();

// Throws core::SqlError. A key without a sale gives found = false.
SaleHeader readSaleHeader(const QSqlDatabase& db, int saleId, DetailKind kind);

} // namespace records
