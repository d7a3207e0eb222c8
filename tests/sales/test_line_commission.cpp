/*
 * Checks how much commission staff earn on a sale line and how paying by card or by count lowers
 * it. The shares come from one staff row and two goods rows in a database made for the test, while
 * the mode and percentages are global settings in DM_pas that each test sets before it calls. The
 * reductions need no database: they work on a line's unreduced share and those settings. As the
 * settings outlive a test, they are put back after every one, so the tests do not depend on their
 * order.
 */
#include "core/Tdm.h"
#include "sales/CommissionReduction.h"
#include "sales/LineCommission.h"
#include "sales/SaleLine.h"
#include "support/TestHome.h"

#include <QtTest>
#include <cmath>

using sales::LineDialogKind;

Q_DECLARE_METATYPE(sales::LineDialogKind)

namespace
{
// Staff 1 earns 10% on goods and 20% on services. Goods 1 are stock goods,
// goods 2 a service; both with base 80, technician 5, assistant 3, cost 60.
void addRows(TestHome& home)
{
    home.exec(QStringLiteral(
        "insert into zy (id, mingcheng, ticheng, zyfwtc) values (1, '阿明', 0.1, 0.2)"));
    // The two goods differ only in their kind, so a different result for them can come only from
    // the staff's goods rate or service rate.
    for (const auto& [id, kind] : {std::pair{1, "计库存商品"}, std::pair{2, "服务项目"}})
        home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, jztc, jstc, zltc, danjia) "
                                 "values (?, 'x', ?, 80, 5, 3, 60)"),
                  {id, QString::fromUtf8(kind)});
    // The helper's fixed sum is a setting stored as text, not a field of the staff row.
    home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('小工提成', '4.5')"));
}

// Puts back each setting this file changes. A test that starts using another one has to add it
// here, or its value leaks into the tests that follow.
void resetSettings()
{
    DM_pas::SaleCommissionMode = 0;
    DM_pas::TechnicianRate = 0;
    DM_pas::AssistantRate = 0;
    DM_pas::CardPayCommissionFlag = QStringLiteral("0");
    DM_pas::RechargeCommission = 0;
    DM_pas::CountCommission = 0;
}
} // namespace

class TestLineCommission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function and after every data row, even when the row
    // failed.
    void cleanup() { resetSettings(); }

    // Price 100, member discount 0.9, category discount 0.8; the dialog shows
    // 80 for the sale form (category wins) and is told so for both dialogs.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<LineDialogKind>("kind");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("goods");
        // Role 0 is the technician and 1 the assistant; modes 5 and 7 pay them differently.
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("expected");

        const auto form = LineDialogKind::SaleForm;
        const auto desk = LineDialogKind::FrontDesk;
        QTest::newRow("mode 0 pays nothing") << 0 << form << "1"
                                             << "1" << 0 << 2.0 << 100.0 << 0.0;
        // 80 * 2 = 160: the base itself is paid, without the staff's rate or the price.
        QTest::newRow("mode 1 base per unit") << 1 << form << "1"
                                              << "1" << 1 << 2.0 << 100.0 << 160.0;
        // The amount shown is 100 * 2 * 0.8 = 160, and 10% of it is 16. The front desk row below
        // starts from the undiscounted 200 and gets 20.
        QTest::newRow("mode 2 sale form: rate of the amount shown")
            << 2 << form << "1"
            << "1" << 0 << 2.0 << 100.0 << 16.0;
        QTest::newRow("mode 2 front desk: rate of price times quantity")
            << 2 << desk << "1"
            << "1" << 0 << 2.0 << 100.0 << 20.0;
        QTest::newRow("mode 2 services earn the service rate") << 2 << form << "1"
                                                               << "2" << 0 << 2.0 << 100.0 << 32.0;
        // Here both discounts count: 100 * 0.9 * 0.8 = 72 lies below the base of 80, and the
        // result stops at 0 instead of going negative.
        QTest::newRow("mode 3 sale form below the base gives 0") << 3 << form << "1"
                                                                 << "1" << 0 << 2.0 << 100.0 << 0.0;
        // 200 * 0.9 * 0.8 = 144, which is 64 above the base; for two units that is 128, and 10% of
        // it 12.8.
        QTest::newRow("mode 3 sale form above the base") << 3 << form << "1"
                                                         << "1" << 0 << 2.0 << 200.0 << 12.8;
        // 100 - 80 = 20 a unit, 40 for two, and 10% of that is 4.
        QTest::newRow("mode 3 front desk from the undiscounted price")
            << 3 << desk << "1"
            << "1" << 0 << 2.0 << 100.0 << 4.0;
        // The service rate on the base: 80 * 2 * 0.2 = 32.
        QTest::newRow("mode 4 rate of the base") << 4 << desk << "1"
                                                 << "2" << 1 << 2.0 << 100.0 << 32.0;
        QTest::newRow("mode 5 technician, quantity 1") << 5 << form << "1"
                                                       << "1" << 0 << 1.0 << 100.0 << 5.0;
        // The sum is paid once per line: ten units earn the same 5 as one.
        QTest::newRow("mode 5 technician, quantity 10") << 5 << form << "1"
                                                        << "1" << 0 << 10.0 << 100.0 << 5.0;
        QTest::newRow("mode 5 assistant") << 5 << desk << "1"
                                          << "1" << 1 << 1.0 << 100.0 << 3.0;
        // With the category discount alone 70 becomes 56, under the cost of 60. In the next row
        // 100 becomes 80, and 10% of the margin of 20 is 2.
        QTest::newRow("mode 6 below cost gives 0") << 6 << form << "1"
                                                   << "1" << 0 << 1.0 << 70.0 << 0.0;
        QTest::newRow("mode 6 rate of the margin") << 6 << form << "1"
                                                   << "1" << 0 << 1.0 << 100.0 << 2.0;
        // Uses the global percentage, not the staff's own: 12% of the 160 shown is 19.2. The
        // assistant's 5% in the next row gives 8.
        QTest::newRow("mode 7 technician percent") << 7 << desk << "1"
                                                   << "1" << 0 << 2.0 << 100.0 << 19.2;
        QTest::newRow("mode 7 assistant percent") << 7 << form << "1"
                                                  << "1" << 1 << 2.0 << 100.0 << 8.0;
        QTest::newRow("unknown mode pays nothing") << 8 << form << "1"
                                                   << "1" << 0 << 2.0 << 100.0 << 0.0;
        // Mode 1 needs nothing from the staff row, yet the staff member must exist for anything to
        // be paid.
        QTest::newRow("missing staff earns 0 even in mode 1") << 1 << form << "99"
                                                              << "1" << 0 << 2.0 << 100.0 << 0.0;
        QTest::newRow("the empty entry earns 0") << 5 << desk << "0"
                                                 << "1" << 0 << 2.0 << 100.0 << 0.0;
        QTest::newRow("missing goods earns 0") << 5 << form << "1"
                                               << "99" << 0 << 2.0 << 100.0 << 0.0;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(LineDialogKind, kind);
        QFETCH(QString, staff);
        QFETCH(QString, goods);
        QFETCH(int, role);
        QFETCH(double, quantity);
        QFETCH(double, price);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addRows(home);
        DM_pas::SaleCommissionMode = mode;
        // Whole percentages, unlike the staff's rates, which are fractions such as 0.1.
        DM_pas::TechnicianRate = 12;
        DM_pas::AssistantRate = 5;
        const sales::LineFigures figures{quantity, price, 0.9, 0.8, false};
        // The amount the dialog would show. It is handed in beside the figures because some modes
        // start from it and others from the undiscounted price.
        const double shown = sales::lineAmount(figures, {});
        QTEST(sales::lineCommission(dm, kind, staff, goods, role, figures, shown), "expected");
    }

    // The sum is paid to an existing entry; "0", the empty entry, earns nothing. The setting is
    // deleted last, to show that a missing one counts as 0.
    void helper()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addRows(home);
        QCOMPARE(sales::helperCommission(dm, QStringLiteral("1")), 4.5);
        QCOMPARE(sales::helperCommission(dm, QStringLiteral("0")), 0.0);
        home.exec(QStringLiteral("delete from xtsz"));
        QCOMPARE(sales::helperCommission(dm, QStringLiteral("1")), 0.0);
    }

    // The share of 20 is lowered only when the flag is "1" and stored value pays: 20 less 10% is
    // 18. The percentage is held between 0 and 100, so 150 cannot make the share negative and -10
    // cannot raise it.
    void reduction_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("storedValue");
        QTest::addColumn<double>("expected");
        QTest::newRow("card payment takes 10 percent off") << "1" << 10.0 << true << 18.0;
        QTest::newRow("cash keeps the share") << "1" << 10.0 << false << 20.0;
        QTest::newRow("flag off keeps the share") << "0" << 10.0 << true << 20.0;
        QTest::newRow("100 percent leaves nothing") << "1" << 100.0 << true << 0.0;
        QTest::newRow("above 100 percent counts as 100") << "1" << 150.0 << true << 0.0;
        QTest::newRow("below 0 percent counts as 0") << "1" << -10.0 << true << 20.0;
    }
    void reduction()
    {
        QFETCH(QString, flag);
        QFETCH(double, percent);
        QFETCH(bool, storedValue);
        DM_pas::CardPayCommissionFlag = flag;
        DM_pas::RechargeCommission = percent;
        sales::SaleLine line;
        // The two bases are the input and zytc and zytc2 the results. zytc3 has no base and must
        // pass through unchanged.
        line.zytcBase = 20;
        line.zytc2Base = 20;
        line.zytc3 = 4.5;
        sales::applyReduction(line, sales::cardPaymentReduction(storedValue));
        QTEST(line.zytc, "expected");
        QTEST(line.zytc2, "expected");
        QCOMPARE(line.zytc3, 4.5);
    }

    // Switching the payment kind back and forth derives each time from the
    // unreduced share: exact, and never a division by 0 at 100 percent.
    void switchingThePaymentKindGivesTheBaseBack_data()
    {
        QTest::addColumn<double>("percent");
        QTest::newRow("10 percent") << 10.0;
        QTest::newRow("100 percent") << 100.0;
        QTest::newRow("33 percent") << 33.0;
    }
    void switchingThePaymentKindGivesTheBaseBack()
    {
        QFETCH(double, percent);
        DM_pas::CardPayCommissionFlag = QStringLiteral("1");
        DM_pas::RechargeCommission = percent;
        QList<sales::SaleLine> lines(3);
        const double bases[] = {1.12, 20, 7.77};
        for (int i = 0; i < 3; ++i)
            lines[i].zytcBase = lines[i].zytc2Base = bases[i];
        // Five rounds, so that an error carried from one switch to the next would add up. Each
        // round ends with the reduction off, which must leave exactly the bases.
        for (int round = 0; round < 5; ++round) {
            sales::applyReduction(lines, sales::cardPaymentReduction(true));
            for (const sales::SaleLine& line : lines)
                QVERIFY(std::isfinite(line.zytc) && line.zytc >= 0);
            sales::applyReduction(lines, sales::cardPaymentReduction(false));
        }
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines[i].zytc, bases[i]);
            QCOMPARE(lines[i].zytc2, bases[i]);
        }
    }

    // The two percentages differ, so the result tells which was used: 25% off 20 leaves 15, while
    // 10% would leave 18. The same flag switches this reduction off, and it is read again at the
    // second call.
    void countReductionUsesTheCountPercent()
    {
        DM_pas::CardPayCommissionFlag = QStringLiteral("1");
        DM_pas::RechargeCommission = 10;
        DM_pas::CountCommission = 25;
        QCOMPARE(sales::countReduction().apply(20), 15.0);
        DM_pas::CardPayCommissionFlag = QStringLiteral("0");
        QCOMPARE(sales::countReduction().apply(20), 20.0);
    }
};

QTEST_MAIN(TestLineCommission)
#include "test_line_commission.moc"
