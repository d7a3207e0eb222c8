#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Tdm;

// The shop's other income (rent, sundry takings) and other expenses
// (supplies, wages, rent): single entries of an item, an amount, the staff
// member who handled it and a day. The two books are twins that differ only
// in what book() says; every rule takes the book it works on.
namespace ledger
{

enum class Kind { Income, Expense };

struct Book {
    Kind kind;
    QString table;           // gsqtsr / gsqtzc
    QString itemColumn;      // srxm / zcxm
    QString entryForm;       // Tgsqtsr_frm / Tgsqtzc_frm
    QString entryCaption;    // "公司其它收入"
    QString entryHeading;    // "----其它收入----"
    QString listForm;        // Tgsqtsrlb_frm / Tgsqtzclb_frm
    QString listCaption;     // "其它收入列表"
    QString listHeading;     // "----其它收入列表----"
    QString itemLabel;       // "收入项目："
    QString itemCaption;     // "收入项目"
    QString staffLabel;      // "经办职员：" / "经办人："
    QString voucherTemplate; // "report\\公司其他收入.fr3"
    QString listTemplate;    // "report\\公司其他收入列表.fr3"
    QString thirdVariable;   // "公司名称" / "业务员名称", always empty
    QString layoutSection;   // gsqtsrlb_frm / gsqtzclb_frm
};
const Book& book(Kind kind);

inline const QString noStaff = QStringLiteral("请填写经办职员");
inline const QString noItem = QStringLiteral("请添加公司收支项目");
inline const QString noAmount = QStringLiteral("请添加公司收支金额");
inline const QString negativeAmount = QStringLiteral("公司收支金额不能小于0");
inline const QString added = QStringLiteral("添加成功");
inline const QString addFailed = QStringLiteral("添加失败");
inline const QString deleteQuestion = QStringLiteral("确认要删除？");
inline const QString deleteFailed = QStringLiteral("删除失败");

// The amount box as a figure: text that is no number counts as 0.
double amountOf(const QString& text);
// The capitals the entry form shows for the amount box.
QString capitalsOf(const QString& amountText);

struct Entry {
    QString company; // gsmc, may be empty
    QString item;
    QString amountText; // as typed
    QString remark;     // bz
    int staffId = 0;    // 0 = nobody chosen
    QDate day;
};

// The checks of "确定" in their order (staff, item, amount; a negative amount
// or one of 10^12 and above refused too), then the row appended in one
// transaction. Gives the new entry's id; "添加失败" when the database refuses.
core::Result<int> addEntry(Tdm& dm, const Book& book, const Entry& entry);

// Every item stored in the book, for the item box. Throws core::SqlError.
QStringList items(Tdm& dm, const Book& book);

// The entries of a day range (both days in, any time of day) with the staff
// name ywymc (empty when the staff member was deleted since).
grid::Statement listQuery(const Book& book, const QDate& from, const QDate& to);
// One entry as the voucher prints it, with its ywymc.
grid::Statement entryQuery(const Book& book, int id);

// Deletes one entry after the delete check; exactly that one row or nothing
// ("删除失败" when it is gone or the database refuses).
core::Outcome deleteEntry(Tdm& dm, const Book& book, int id);

} // namespace ledger
