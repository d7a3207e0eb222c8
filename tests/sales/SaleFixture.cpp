/*
 * Builds the small shop that sale tests run on and works its forms as an operator would. The
 * fixture fills a new database and resets the global settings, while its fake outputs stand in for
 * printer and cash drawer. Payment and quantity dialogs are modal, so their answers are handed to
 * the fixture's runner before the form opens them; each answer fills the boxes, confirms and
 * returns the dialog's result. The sale_checks helpers then read back rows and compare amounts.
 */
#include "SaleFixture.h"

#include "Controls.h"
#include "core/Operator.h"
#include "core/SqlError.h"
#include "goods/GoodsRow.h"
#include "grid/rules/RowSet.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/AutoUpgrade.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "sales/MemberSaleSave.h"
#include "sales/forms/Thunhejz_jz_frm.h"
#include "sales/forms/Txianjinejz_frm.h"
#include "sales/forms/Txinyongka_frm.h"
#include "sales/forms/Txs_xs_frm.h"
#include "sales/forms/Txs_xz_frm.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSqlRecord>
#include <QtTest>

FakeSaleOutputs::FakeSaleOutputs()
{
    sales::setSaleOutputs(this);
}

FakeSaleOutputs::~FakeSaleOutputs()
{
    sales::setSaleOutputs(nullptr);
}

// The call is recorded first, so prints also counts attempts that fail. realPrinting takes
// precedence over the other two settings; otherwise the PDF is written even when printerWorks is
// false.
core::Outcome FakeSaleOutputs::printReceipt(const report::Report& receipt, const QString& printer,
                                            int copies)
{
    prints.append({printer, copies});
    if (realPrinting)
        return SaleOutputs::printReceipt(receipt, printer, copies);
    if (!pdfPath.isEmpty())
        receipt.exportPdf(pdfPath);
    return printerWorks ? core::Outcome::ok() : core::Outcome::failed({});
}

bool FakeSaleOutputs::openCashDrawer(Tdm&)
{
    ++drawerKicks;
    return true;
}

// The database must exist and be open before the inserts. The ids are written out because tests
// and helpers refer to the rows by them, as cardSale() does with member 1 and goods 1.
SaleFixture::SaleFixture()
{
    home.createDatabase();
    home.open();
    QString error;
    if (!report::installDefaultTemplates(home.file(QStringLiteral("report")), &error))
        qFatal("templates: %s", qPrintable(error));
    // The statements hold Chinese text, so they are decoded as UTF-8.
    const auto exec = [this](const char* sql) { home.exec(QString::fromUtf8(sql)); };
    exec("insert into hycard (id, kaleixing, jifen, jifencz, spdzoption, spdz, spdz_jkc, JFXX, "
         "JFSX) values (1, '普通卡', 10, 1, 0, 0.9, 0.95, 0, 999), "
         "(2, '金卡', 10, 1, 0, 0.8, 0.9, 1000, -1)");
    exec("insert into spfl (keyid, parentid, CataName, zk, isjf, jifenbiaozhun, jifenguize) values "
         "('S1', '', '洗车', 1, 1, 10, 2), ('S2', '', '用品', 0.8, 0, 0, 1)");
    exec("insert into sp (id, mingcheng, danwei, guige, xinghao, danjia, shuliang, hyjia, xsjia, "
         "splx, spfl, leixing, jztc, notzk, isjf) values "
         "(1, '精洗', '次', '', '1001', 30, 0, 80, 100, '服务项目', 'S1', '洗车', 0, 0, 1), "
         "(2, '蜡', '瓶', '500ml', '2001', 25, 3, 45, 50, '计库存商品', 'S1', '洗车', 0, 0, 2), "
         "(3, '毛巾', '条', '', '3001', 8, 10, 18, 20, '计库存商品', 'S2', '用品', 0, 0, 0)");
    exec("insert into zy (id, mingcheng, ticheng, zyfwtc) values (1, '阿明', 0.1, 0.2), "
         "(2, '阿芳', 0.05, 0.1), (3, '小李', 0, 0)");
    // 张三 has 990 accumulated points, ten short of the 1000 where 金卡 begins. A 72 yuan sale at 10
    // yuan a point earns 7 and leaves him at 997, still within the band of 普通卡.
    exec("insert into hy (id, mingcheng, cardno, cardkind, cardkindno, jifen, LeiJJF, ye, DaiJQ, "
         "dianhua, dizhi, area, bkriqi, sfyinchang, state, mm) values "
         "(1, '张三', 'A0001', '普通卡', 1, 100, 990, 200, 50, '13800000001', '东街1号', '老客户', "
         "'2025-03-01', 0, 0, ''), "
         "(2, '散客', '', '非会员散客', 0, 0, 0, 0, 0, '', '', '', '2026-12-18', 0, 0, '')");
    DM_pas::PointsMode = 0;
    members::storeAutoUpgrade(dm(), false);
}

// These settings and the operator are global and outlive the fixture; left set, they would change
// the results of the next test.
SaleFixture::~SaleFixture()
{
    DM_pas::PointsMode = 0;
    DM_pas::CardPayCommissionFlag = QStringLiteral("0");
    DM_pas::RechargeCommission = 0;
    DM_pas::SaleCommissionMode = 0;
    clearCurrentOperator();
}

// A table name cannot be a bound value, so it is joined into the statement.
int SaleFixture::count(const QString& table)
{
    return home.value(QStringLiteral("select count(*) from ") + table).toInt();
}

// An unreadable file ends the program, because two empty results would compare equal and look like
// an unchanged database.
QByteArray SaleFixture::databaseBytes()
{
    QFile file(home.file(QStringLiteral("data/dravolenhydb.db")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the database file");
    return file.readAll();
}

// The cast is unchecked: the dialog must be the cash form. If confirming does not close it,
// result() keeps its earlier value, which is 0 (Rejected) for a new dialog.
int payCash(QDialog& dialog, const QString& tendered)
{
    child(dialog, "sEdit1")->setText(tendered);
    static_cast<Txianjinejz_frm&>(dialog).btnConfirmClick();
    return dialog.result();
}

int payByCreditCard(QDialog& dialog, const QString& cardNo)
{
    child(dialog, "sEdit1")->setText(cardNo);
    static_cast<Txinyongka_frm&>(dialog).btnConfirmClick();
    return dialog.result();
}

// Each field names a pair of controls: "chuzhika" ticks chkchuzhika and fills edtchuzhika. The
// click toggles, so naming a field twice would untick it.
int payMixed(QDialog& dialog, const QList<QPair<QString, QString>>& parts)
{
    for (const auto& [field, amount] : parts) {
        child<QCheckBox>(dialog, ("chk" + field).toLatin1().constData())->click();
        child(dialog, ("edt" + field).toLatin1().constData())->setText(amount);
    }
    static_cast<Thunhejz_jz_frm&>(dialog).btnConfirmClick();
    return dialog.result();
}

void scan(Txs_xs_frm& form, const QString& barcode)
{
    QLineEdit* box = child(form, "sEdit1");
    box->selectAll();
    QTest::keyClicks(box, barcode);
    QTest::keyClick(box, Qt::Key_Return);
}

// The kind is an index into the buttons in the order findChildren() returns them, so that order
// has to agree with the Kind enum.
void choosePaymentKind(Txs_xs_frm& form, int kind)
{
    const auto radios = child<QGroupBox>(form, "sRadioGroup1")->findChildren<QRadioButton*>();
    radios.at(kind)->click();
}

void pickGoods(SaleFixture& fixture, Txs_xs_frm& form, int goodsId, const QString& quantity)
{
    grid::RowSet row;
    row.load(fixture.dm().database(), QStringLiteral("select * from sp where id = ?"), {goodsId});
    // Registered before goodsPicked(), which opens this dialog. The quantity is captured by value
    // so that the answer does not depend on the caller's string.
    fixture.runner.answer(QStringLiteral("xs_xz_frm"), [quantity](QDialog& dialog) {
        child(dialog, "edtshuliang")->setText(quantity);
        static_cast<Txs_xz_frm&>(dialog).btnConfirmClick();
        return dialog.result();
    });
    form.goodsPicked(goods::goodsRowAt(row, 0));
}

// Filled in by hand, without the form, so the figures must agree: 80 x 0.9 = 72, and 72 at 10 yuan
// a point, rounded down, gives 7 points.
sales::MemberSaleRecord cardSale(SaleFixture& fixture)
{
    sales::MemberSaleRecord sale;
    sale.member = *sales::loadSaleMember(fixture.dm(), 1);
    sale.bought = sale.installed = kit::clock().now();
    sales::SaleLine line;
    line.spbianhao = 1;
    line.splx = QStringLiteral("服务项目");
    line.danjia = 80;
    line.zhekou = 0.9;
    line.jine = 72;
    sale.lines << line;
    sale.amount = 72;
    sale.points = 7;
    sale.payment = sales::memberCardBreakdown(72, 72);
    return sale;
}

namespace sale_checks
{

// Card payment registers no answer. The lists are captured by value because the answers run later,
// when the dialog opens.
void answerPayment(FakeModalRunner& runner, int kind, const QStringList& payment)
{
    if (kind == cash)
        runner.answer(QStringLiteral("xianjinejz_frm"),
                      [payment](QDialog& d) { return payCash(d, payment.value(0)); });
    if (kind == creditCard)
        runner.answer(QStringLiteral("xinyongka_frm"),
                      [payment](QDialog& d) { return payByCreditCard(d, payment.value(0)); });
    if (kind == mixed)
        runner.answer(QStringLiteral("hunhejz_jz_frm"), [payment](QDialog& d) {
            QList<QPair<QString, QString>> parts;
            // Takes fields and amounts in pairs; a last field without an amount is dropped, so
            // five entries give two pairs.
            for (int i = 0; i + 1 < payment.size(); i += 2)
                parts << qMakePair(payment[i], payment[i + 1]);
            return payMixed(d, parts);
        });
}

// No matching row gives an empty list, which compareAmounts() reports as a difference in size.
QVariantList row(SaleFixture& fixture, const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = core::runQuery(fixture.dm().database(), sql, binds);
    QVariantList values;
    if (query.next())
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i);
    return values;
}

void compareAmounts(const QVariantList& actual, const QVariantList& expected, const char* what)
{
    // Checked first so that the loop cannot index past the shorter list. Null and non-numeric
    // values convert to 0 below and so equal an expected 0.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(money::equal(actual[i].toDouble(), expected[i].toDouble()),
                 qPrintable(QStringLiteral("%1[%2]: %3, expected %4")
                                .arg(QLatin1String(what))
                                .arg(i)
                                .arg(actual[i].toString(), expected[i].toString())));
}

} // namespace sale_checks
