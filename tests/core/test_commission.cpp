/*
 * Checks the commission for one sale line under each mode, and how the commission settings are
 * read. Settings are rows in the xtsz table; LoadCommissionSettings copies them into DM_pas,
 * outside the Tdm object, so it has to run after the rows are written and before an amount is
 * worked out. Each row of the modes table gets a fresh database with the same staff, goods and
 * percentages, so that rows differ just in mode, ids, role and price.
 */
#include "core/Commission.h"
#include "core/Tdm.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{
// Staff 1 earns 10% on stock goods and 20% on services; staff 2 has no rates.
// Goods 1 is stock goods, goods 2 a service; both: base 5, technician 8,
// assistant 3, cost 30.
void addRows(TestHome& home)
{
    home.exec(QStringLiteral(
        "insert into zy (id, mingcheng, ticheng, zyfwtc) values (1, '阿明', 0.1, 0.2)"));
    // One rate is an empty text and the other null; the staff 2 row sells stock goods and so meets
    // the empty text.
    home.exec(QStringLiteral(
        "insert into zy (id, mingcheng, ticheng, zyfwtc) values (2, '阿芳', '', null)"));
    for (const auto& [id, kind] : {std::pair{1, "计库存商品"}, std::pair{2, "服务项目"}})
        home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, jztc, jstc, zltc, danjia) "
                                 "values (?, 'x', ?, 5, 8, 3, 30)"),
                  {id, QString::fromUtf8(kind)});
}

// Adds a row and does not replace one, so a name should be set once per home.
void setSetting(TestHome& home, const QString& name, const QString& value)
{
    home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values (?, ?)"), {name, value});
}
} // namespace

class TestCommission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Price 50, quantity 3, discount 0.8: line amount 120.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("expected");
        QTest::newRow("mode 0 pays nothing") << 0 << "1"
                                             << "1" << 0 << 50.0 << 0.0;
        // 5 x 3 = 15; neither price nor discount plays a part.
        QTest::newRow("mode 1 base per unit") << 1 << "1"
                                              << "1" << 1 << 50.0 << 15.0;
        // 10% of the line amount: 0.1 x 120 = 12.
        QTest::newRow("mode 2 stock goods use ticheng") << 2 << "1"
                                                        << "1" << 0 << 50.0 << 12.0;
        // The same line with a service takes the other rate: 0.2 x 120 = 24.
        QTest::newRow("mode 2 services use zyfwtc") << 2 << "1"
                                                    << "2" << 0 << 50.0 << 24.0;
        // Discounted price 50 x 0.8 = 40, less the base of 5 is 35; 10% of that is 3.5, times 3
        // gives 10.5.
        QTest::newRow("mode 3 rate of the excess per unit") << 3 << "1"
                                                            << "1" << 0 << 50.0 << 10.5;
        // 6 x 0.8 = 4.8 lies below the base of 5, though the undiscounted 6 does not, so the
        // discount must come first.
        QTest::newRow("mode 3 below the base gives 0") << 3 << "1"
                                                       << "1" << 0 << 6.0 << 0.0;
        // 20% of the base of 5 is 1, times 3 units is 3.
        QTest::newRow("mode 4 rate of the base") << 4 << "1"
                                                 << "2" << 1 << 50.0 << 3.0;
        // The quantity of 3 does not multiply the 8.
        QTest::newRow("mode 5 technician once per line") << 5 << "1"
                                                         << "1" << 0 << 50.0 << 8.0;
        QTest::newRow("mode 5 assistant once per line") << 5 << "1"
                                                        << "1" << 1 << 50.0 << 3.0;
        // 40 less the cost of 30 leaves 10; 10% of it is 1, times 3 units is 3.
        QTest::newRow("mode 6 rate of the margin") << 6 << "1"
                                                   << "1" << 0 << 50.0 << 3.0;
        // 35 x 0.8 = 28 is under the cost of 30, and the loss is not taken from the staff member.
        QTest::newRow("mode 6 below cost gives 0") << 6 << "1"
                                                   << "1" << 0 << 35.0 << 0.0;
        // The rate comes from the settings in whole percent, unlike the fractions kept with the
        // staff: 25% of 120 = 30.
        QTest::newRow("mode 7 technician rate") << 7 << "1"
                                                << "1" << 0 << 50.0 << 30.0;
        QTest::newRow("mode 7 assistant rate") << 7 << "1"
                                               << "1" << 1 << 50.0 << 12.0;
        QTest::newRow("unknown mode pays nothing") << 9 << "1"
                                                   << "1" << 0 << 50.0 << 0.0;
        // A flat 4.5 from the settings, whatever the quantity, and no staff or goods id is needed.
        QTest::newRow("helper gets his amount even in mode 0") << 0 << ""
                                                               << "" << 2 << 50.0 << 4.5;
        QTest::newRow("empty rates earn 0") << 2 << "2"
                                            << "1" << 0 << 50.0 << 0.0;
        // Mode 1 uses no rate of the staff member, yet an unknown id still earns nothing.
        QTest::newRow("missing staff earns 0") << 1 << "99"
                                               << "1" << 0 << 50.0 << 0.0;
        QTest::newRow("missing goods earns 0") << 1 << "1"
                                               << "99" << 0 << 50.0 << 0.0;
        QTest::newRow("ids that are not numbers earn 0") << 1 << ""
                                                         << "1 or 1=1" << 0 << 50.0 << 0.0;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, staff);
        QFETCH(QString, goods);
        QFETCH(int, role);
        QFETCH(double, price);
        QFETCH(double, expected);
        TestHome home;
        home.createDatabase();
        home.open();
        addRows(home);
        setSetting(home, QStringLiteral("会员销售员工提成方式"), QString::number(mode));
        setSetting(home, QStringLiteral("技师提成"), QStringLiteral("25"));
        setSetting(home, QStringLiteral("助理提成"), QStringLiteral("10"));
        setSetting(home, QStringLiteral("小工提成"), QStringLiteral("4.5"));
        home.dm().LoadCommissionSettings();
        QCOMPARE(DM_pas::SaleCommissionMode, mode);
        const double result = home.dm().CalcStaffCommission(staff, goods, role, price, 3, 0.8);
        // Factors such as 0.1 and 0.8 have no exact binary form, so a tiny difference is allowed.
        QVERIFY2(qAbs(result - expected) < 1e-9, qPrintable(QString::number(result)));
    }

    void helperWithoutSettingEarnsNothing()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // An amount loaded by an earlier test in the same process must not show up here.
        QCOMPARE(
            home.dm().CalcStaffCommission(QStringLiteral("1"), QStringLiteral("1"), 2, 50, 1, 1),
            0.0);
    }

    void loadedSettings()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // The shop marker comes from the settings store, not from the xtsz table like the other
        // values.
        home.dm().settings().writeString(QStringLiteral("dianbie"), QStringLiteral("dianbie"),
                                         QStringLiteral("二店"));
        home.dm().LoadCommissionSettings();
        // Without rows: every default.
        QCOMPARE(DM_pas::IntroCommission, 0.0);
        QCOMPARE(DM_pas::CardPayCommissionFlag, QStringLiteral("0"));
        QCOMPARE(DM_pas::SaleCommissionMode, 0);
        QCOMPARE(home.dm().ShopMarker, QStringLiteral("二店"));

        setSetting(home, QStringLiteral("员工介绍会员提成"), QStringLiteral("20"));
        setSetting(home, QStringLiteral("会员充值员工提成"), QStringLiteral("abc"));
        setSetting(home, QStringLiteral("会员卡结帐提成"), QStringLiteral(" 1 "));
        setSetting(home, QStringLiteral("会员充次员工提成"), QStringLiteral("2.5"));
        // A Chinese numeral is not read as a number, so the mode falls back to 0, which pays
        // nothing.
        setSetting(home, QStringLiteral("会员销售员工提成方式"), QStringLiteral("七"));
        home.dm().LoadCommissionSettings();
        QCOMPARE(DM_pas::IntroCommission, 20.0);
        QCOMPARE(DM_pas::RechargeCommission, 0.0);
        QCOMPARE(DM_pas::CardPayCommissionFlag, QStringLiteral("1"));
        QCOMPARE(DM_pas::CountCommission, 2.5);
        QCOMPARE(DM_pas::SaleCommissionMode, 0);
    }
};

QTEST_GUILESS_MAIN(TestCommission)
#include "test_commission.moc"
