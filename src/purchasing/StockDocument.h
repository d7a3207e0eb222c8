#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>

class Tdm;

// A stock document: the goods a purchase brings in or a return sends back to
// the supplier, one jh row a line under one number. A stored document has
// moved sp.shuliang of each line's goods by the line's stored (signed)
// quantity; its deletion moves it back.
namespace purchasing
{

inline const QString purchaseKind = QStringLiteral("进货");
inline const QString returnKind = QStringLiteral("退货");
inline const QString bothKinds = QStringLiteral("全部");

inline const QString noLines = QStringLiteral("请添加进货商品");
inline const QString noStaff = QStringLiteral("请添加职员信息");
inline const QString saveFailed = QStringLiteral("添加失败");
inline const QString deleteFailed = QStringLiteral("删除失败");
inline const QString badFigure = QStringLiteral("进价和数量不能为负数");

// One line as the operator entered it: price and quantity positive, whatever the kind.
struct DocumentLine {
    int spbianhao = 0; // sp.id
    QString spmingcheng;
    QString guige;
    QString danwei;
    double danjia = 0;
    double shuliang = 0;
};

struct StockDocument {
    QString bianhao; // "JH" + yymmdd + four digits
    QDate riqi;
    int zyid = 0; // 0 = nobody chosen
    QString zyxm;
    QString jth = purchaseKind; // purchaseKind or returnKind
    QList<DocumentLine> lines;
};

// A line as jh keeps it: the quantity held as the stock step moves it (two
// decimals), the price to four, the amount their product; both negative on a
// return. Computed from the entered line, which stays as it was, so a save
// tried again after a failure signs each line once.
struct StoredFigures {
    double danjia = 0;
    double shuliang = 0;
    double jine = 0;
};
StoredFigures storedFigures(const DocumentLine& line, const QString& kind);

// The next number of today's documents.
QString nextDocumentNo(Tdm& dm);

// The checks of "确定" in their order ("请添加进货商品", "请添加职员信息"), and
// a figure that is negative or no number to hold.
core::Outcome checkDocument(const StockDocument& document);

// Stores the document in one transaction: every line into jh under its
// number, or today's next one when that number is already stored, the stock of
// each line's goods moved by its stored quantity, the log line "新增" + kind +
// "单：" + number. A database failure gives "添加失败" with nothing stored.
core::Outcome saveDocument(Tdm& dm, const StockDocument& document);

// Deletes the document `bianhao` after the delete check: its lines are read
// inside the transaction, the stock of each moved back by the stored
// quantity, the rows deleted. A document already gone or a database failure
// gives "删除失败" with nothing changed.
core::Outcome deleteDocument(Tdm& dm, const QString& bianhao);

} // namespace purchasing
