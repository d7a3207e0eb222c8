#pragma once

#include "core/Outcome.h"
#include "goods/GoodsRow.h"
#include "sales/Customer.h"
#include "sales/MemberSaleDraft.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// A customer return: the negative twin of a member-consumption sale. One
// xs row marked "退货", the member's points taken back from hy.jifen and
// hy.LeiJJF, a cash payment row paying the amount back, the lines with
// negative quantities and the stock of goods raised again, all in one
// transaction composed of the shared write steps (WriteSteps.h).
namespace sales
{

inline const QString returnMark = QStringLiteral("退货");
inline const QString emptyReturnRefused = QStringLiteral("请添加退货商品");
inline const QString badReturnAmount = QStringLiteral("请输入正确的退货金额");
inline const QString badReturnPoints = QStringLiteral("请输入正确的减去积分");
inline const QString returnGoodsGone = QStringLiteral("退货商品已被删除，不能退货");
inline const QString badReturnLine =
    QStringLiteral("退货商品的单价和折扣必须是不小于0的有效数字，数量必须大于0");

// A return line's amount: price × quantity × member discount, in whole
// cents. The category discount is shown in the line dialog only; it
// never lowers what is paid back.
double returnLineAmount(const SaleLine& line);
// The sum of the line amounts, summed exactly.
double returnLinesTotal(const QList<SaleLine>& lines);

// A new return line of `goods` by the return path of the line rules: the
// category discount rides along to be shown, the amount is the return's own.
SaleLine newReturnLine(const goods::GoodsRow& goods, double categoryDiscount,
                       const CardKindTerms& terms);
// Gives the line its return amount again after a figure changed.
void refreshReturnAmount(SaleLine& line);
// A scanned barcode: one more of goods already in `lines` (its first line),
// else a new line; refused with barcodeNotFound when not exactly one goods
// has it. Throws core::SqlError.
ScanResult scanReturnBarcode(Tdm& dm, QList<SaleLine>& lines, const QString& barcode,
                             const CardKindTerms& terms);

// The points a return of `amount` takes back for a card kind of points
// `rate` and remainder `rule` (0 up, 1 down, 2 kept): none without a rate,
// never below 0. Points always go by the card kind.
double returnPoints(double amount, double rate, int rule);

struct CustomerReturnRecord {
    SaleMember member;             // as the form was opened for him
    QString pointsRule;            // xs.state
    QString description;           // xs.cpbianhao, "退货描述"
    QString spec;                  // xs.cpguige
    QString model;                 // xs.cpxinghao
    std::array<QString, 3> others; // xs.other2..other4 (other1 is "退货")
    double amount = 0;             // the amount box, positive: paid back
    double points = 0;             // the points box, positive: taken back
    QDateTime bought;              // xs.buyriqi
    QDateTime installed;           // xs.instalriqi
    QList<SaleLine> lines;         // in list order, positive quantities
};

struct SavedReturn {
    int saleId = 0;
    double amount = 0; // xs.jine as stored (negative, whole cents)
    double pointsBefore = 0;
    double pointsAfter = 0;
    qint64 accumulatedBefore = 0;
    qint64 accumulatedAfter = 0;
};

// Refuses, before anything is written, a return without lines ("请添加退货商品")
// and a price, discount, quantity, amount or points that is below zero, no
// number or infinite; a line must take back more than 0 (in hundredths).
core::Outcome checkReturn(const CustomerReturnRecord& record);

// The amounts go in whole cents, rounded once here. Everything the return
// relies on is read and checked inside the transaction; exactly one member
// row is updated. A database failure is "添加失败" with the engine's text as
// detail; either way of failing writes nothing.
core::Result<SavedReturn> saveCustomerReturn(const WriteContext& context,
                                             const CustomerReturnRecord& record);

} // namespace sales
