#pragma once

#include "sales/forms/SaleOutputs.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace report
{
class Report;
}

// Records what a sale sends to the printer and the drawer instead of
// sending it; the receipt can be written to a PDF, or the printer can fail.
class FakeSaleOutputs : public sales::SaleOutputs
{
public:
    FakeSaleOutputs();
    ~FakeSaleOutputs() override;

    core::Outcome printReceipt(const report::Report& receipt, const QString& printer,
                               int copies) override;
    bool openCashDrawer(Tdm& dm) override;

    struct Print {
        QString printer;
        int copies = 0;
    };
    QList<Print> prints;
    int drawerKicks = 0;
    bool printerWorks = true;
    // Lets the receipt through to the report layer's own printing, which
    // finds the printer in report::printerList().
    bool realPrinting = false;
    QString pdfPath; // when set, each receipt is written there
};

// A shop with two card kinds, three goods in two categories, three staff
// and two members, on a fresh database:
//   hycard 1 普通卡: 10 yuan a point, rounded down, service 0.9, stock 0.95, band 0-999
//   hycard 2 金卡:   10 yuan a point, rounded down, band 1000 and up
//   spfl S1 洗车: no discount, earns points, 10 yuan a point kept to cents
//   spfl S2 用品: discount 0.8, earns no points, no standard
//   sp 1 精洗 "1001": service, 100 / member 80, S1, earns points
//   sp 2 蜡   "2001": stock goods (3), 50 / member 45, S1, points as its category
//   sp 3 毛巾 "3001": stock goods (10), 20 / member 18, S2, no points
//   hy 1 张三 "A0001": 普通卡, 100 points, 990 accumulated, balance 200, vouchers 50
//   hy 2 散客: no card kind, nothing on the card
class SaleFixture
{
public:
    SaleFixture();
    ~SaleFixture();

    Tdm& dm() { return home.dm(); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds);
    }
    int count(const QString& table);
    // The whole database file, to compare before and after.
    QByteArray databaseBytes();

    FakeMessenger messages;
    FakeModalRunner runner;
    FakeSaleOutputs outputs;
    TestHome home;
};

namespace sales
{
struct MemberSaleRecord;
}
// A sale of one 精洗 at 72 to 张三, paid from stored value, for the save itself.
sales::MemberSaleRecord cardSale(SaleFixture& fixture);

// The payment dialogs as the operator fills them.
int payCash(QDialog& dialog, const QString& tendered);
int payByCreditCard(QDialog& dialog, const QString& cardNo);
// `parts`: the boxes of the mixed payment to tick and fill ("chuzhika" -> "50").
int payMixed(QDialog& dialog, const QList<QPair<QString, QString>>& parts);

// What sale and checkout tests check and answer alike.
namespace sale_checks
{
// The payment kinds in the order of the forms' radio groups.
enum Kind { card, cash, creditCard, mixed };

// The payment dialogs answer as the case says: cash {tendered}, credit card
// {number}, mixed {field, amount, field, amount, ...}.
void answerPayment(FakeModalRunner& runner, int kind, const QStringList& payment);
// The first row of a query, every column.
QVariantList row(SaleFixture& fixture, const QString& sql, const QVariantList& binds = {});
// Compared as money: to four decimals.
void compareAmounts(const QVariantList& actual, const QVariantList& expected, const char* what);
} // namespace sale_checks

class Txs_xs_frm;

// Working the sale form as the operator does.
void scan(Txs_xs_frm& form, const QString& barcode);
// 0 会员卡结账, 1 现金结账, 2 信用卡结账, 3 混合结账.
void choosePaymentKind(Txs_xs_frm& form, int kind);
// A goods row picked in the goods list, its line confirmed with `quantity`.
void pickGoods(SaleFixture& fixture, Txs_xs_frm& form, int goodsId, const QString& quantity);
