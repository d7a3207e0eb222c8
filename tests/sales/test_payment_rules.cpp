/*
 * Checks how a sale's payment is split into amounts, which payments are refused, how points are
 * counted and how custom payment names are kept. Most checks are tables: a slot ending in _data
 * fills named rows, and Qt Test runs the slot of the same name once for a row, which fetches the
 * columns by name. In the refusal columns an empty string stands for an accepted payment, and
 * otherwise the exact message is compared. The helpers at the top turn breakdowns and payment
 * parts into forms that the tables can hold.
 */
#include "core/schema/SchemaRegistry.h"
#include "kit/IniStore.h"
#include "sales/CustomPaymentNames.h"
#include "sales/PaymentChecks.h"
#include "sales/Points.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using Amounts = QList<double>;

// QTest columns and QFETCH store values in a QVariant, so these two types have to be registered
// before a table can carry them.
Q_DECLARE_METATYPE(sales::jzmx)
Q_DECLARE_METATYPE(sales::MixedParts)

namespace
{
// Copies the amounts into the same list type as the table column, so that one QTEST compares the
// whole row of figures in order.
Amounts amountsOf(const sales::jzmx& payment)
{
    const auto values = payment.amounts();
    return Amounts(values.begin(), values.end());
}

// The order is stored value, cash, vouchers, credit card, then the first custom kind; the
// remaining two custom kinds stay 0. The arguments are plain doubles, so swapping two of them
// would still compile.
sales::MixedParts parts(double storedValue, double cash, double vouchers = 0, double creditCard = 0,
                        double custom = 0)
{
    return {storedValue, cash, vouchers, creditCard, custom, 0, 0};
}

// These texts are compared character by character with what the checks return, so a changed
// wording there has to be changed here too.
const QString balanceShort = QStringLiteral("卡内剩余金额不足，请选择联合结账");
const QString vouchersShort = QStringLiteral("卡内代金券金额不足，请选择联合结账");
const QString unpaid = QStringLiteral("支付金额不足，请填写正确的支付金额");
const QString changeNotCash = QStringLiteral("找零只能从现金部分支付");
const QString negative = QStringLiteral("支付金额不能为负数");
const QString notANumber = QStringLiteral("请填写正确的支付金额");
// Comparisons of order with a NaN are false, so a test such as "less than zero" lets it through;
// it needs a refusal of its own.
const double notANumberValue = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
} // namespace

class TestPaymentRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The eleven amounts follow the columns of xsjiezhang after jzlx.
    void amountsFollowThePaymentRow()
    {
        const schema::Table* table = schema::findTable(QStringLiteral("xsjiezhang"));
        QVERIFY(table);
        QStringList columns;
        for (const schema::Column& column : table->columns)
            columns << column.name;
        // The amounts start one column after jzlx. If jzlx were missing, indexOf would give -1 and
        // the slice would start at column 0, which the comparison then reports.
        const int first = columns.indexOf(QStringLiteral("jzlx")) + 1;
        QCOMPARE(columns.mid(first, sales::jzmx::amountCount), sales::jzmx::amountColumns());
    }

    void breakdowns_data()
    {
        QTest::addColumn<sales::jzmx>("payment");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Amounts>("amounts");

        // The figures run: due, to pay, change, stored value, cash, vouchers, credit card, three
        // custom kinds, and a last one that stays 0 in these rows.
        QTest::newRow("member card pays it all")
            << sales::memberCardBreakdown(100, 100) << ""
            << "会员卡结账" << Amounts{100, 100, 0, 100, 0, 0, 0, 0, 0, 0, 0};
        // Cash holds the 100 handed over, not the 88 kept; the change of 12 stands in its own
        // column, and 100 - 12 gives the 88 to pay.
        QTest::newRow("cash keeps the amount tendered")
            << sales::cashBreakdown(88, 88, 100) << ""
            << "现金结账" << Amounts{88, 88, 12, 0, 100, 0, 0, 0, 0, 0, 0};
        QTest::newRow("front desk: due less discount and prepaid")
            << sales::cashBreakdown(100, 70, 70) << ""
            << "现金结账" << Amounts{100, 70, 0, 0, 70, 0, 0, 0, 0, 0, 0};
        QTest::newRow("credit card") << sales::creditCardBreakdown(88, 88, "6222") << "6222"
                                     << "信用卡结账" << Amounts{88, 88, 0, 0, 0, 0, 88, 0, 0, 0, 0};
        // 60 + 50 is 110 against 100 to pay. The parts stay as given and the surplus 10 becomes
        // change.
        QTest::newRow("mixed with change")
            << sales::mixedBreakdown(100, 100, parts(60, 50), "") << ""
            << "联合结账" << Amounts{100, 100, 10, 60, 50, 0, 0, 0, 0, 0, 0};
        // The seven parts add up to 100, so there is no change, and they land in columns four to
        // ten in the order given.
        QTest::newRow("mixed, every part")
            << sales::mixedBreakdown(100, 100, {10, 20, 5, 15, 10, 20, 20}, "6222") << "6222"
            << "联合结账" << Amounts{100, 100, 0, 10, 20, 5, 15, 10, 20, 20, 0};
        // The argument is a positive 90; the breakdown negates it in due, to pay and cash alike,
        // so the change stays 0.
        QTest::newRow("return pays back in cash")
            << sales::returnBreakdown(90) << ""
            << "现金结账" << Amounts{-90, -90, 0, 0, -90, 0, 0, 0, 0, 0, 0};
    }
    void breakdowns()
    {
        QFETCH(sales::jzmx, payment);
        QTEST(payment.yhkkh, "cardNo");
        QTEST(payment.jzlx, "kind");
        QTEST(amountsOf(payment), "amounts");
    }

    void memberCard_data()
    {
        QTest::addColumn<bool>("hasCard");
        QTest::addColumn<double>("toPay");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("exactly the balance") << true << 88.5 << 88.5 << "";
        // 88.51 against 88.5 must be refused, so whatever tolerance the check has for fractions
        // must stay below one cent.
        QTest::newRow("one cent over the balance") << true << 88.51 << 88.5 << balanceShort;
        // The balance of 100 would cover the 10, which leaves the missing card as the reason for
        // the refusal.
        QTest::newRow("no card kind") << false << 10.0 << 100.0 << "无卡客户，不能进行储值卡结账";
        // -10 is below the balance, so the balance test alone would accept it.
        QTest::newRow("negative amount") << true << -10.0 << 100.0 << negative;
    }
    void memberCard()
    {
        QFETCH(bool, hasCard);
        QFETCH(double, toPay);
        QFETCH(double, balance);
        QTEST(sales::checkMemberCardPayment(hasCard, toPay, balance), "refusal");
    }

    void cash_data()
    {
        QTest::addColumn<double>("toPay");
        QTest::addColumn<double>("tendered");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("refusal");
        const QString shortOfCash = QStringLiteral("收款金额不够，不能结帐。");
        QTest::newRow("tendered above") << 88.0 << 100.0 << 12.0 << "";
        QTest::newRow("tendered exactly") << 88.0 << 88.0 << 0.0 << "";
        QTest::newRow("tendered below") << 88.0 << 80.0 << -8.0 << shortOfCash;
        QTest::newRow("nothing tendered") << 88.0 << 0.0 << -88.0 << shortOfCash;
        // In doubles 0.1 + 0.2 is slightly more than 0.3. The expected change of 0.0 matches
        // nothing but an exact zero, so cashChange has to clear the leftover fraction.
        QTest::newRow("cent fractions") << 0.3 << 0.1 + 0.2 << 0.0 << "";
        // When more was prepaid than is due, the amount to pay is negative: 0 - (-20) gives 20 to
        // hand back with nothing tendered.
        QTest::newRow("prepaid surplus is handed back") << -20.0 << 0.0 << 20.0 << "";
        // -5 - (-20) is 15, which is not short, so the sign of the tendered amount must be tested
        // separately.
        QTest::newRow("negative tendered") << -20.0 << -5.0 << 15.0 << negative;
    }
    void cash()
    {
        QFETCH(double, toPay);
        QFETCH(double, tendered);
        QTEST(sales::cashChange(toPay, tendered), "change");
        QTEST(sales::checkCash(toPay, tendered), "refusal");
    }

    // Balance 50, vouchers 20.
    void mixed_data()
    {
        QTest::addColumn<double>("toPay");
        QTest::addColumn<sales::MixedParts>("given");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("stored value and cash with change") << 100.0 << parts(40, 70) << 10.0 << "";
        // Three rules are broken here: 60 is over the balance of 50, 30 is over the vouchers' 20,
        // and the sum of 90 is short. The balance message wins.
        QTest::newRow("stored value over the balance comes first")
            << 100.0 << parts(60, 0, 30) << -10.0 << balanceShort;
        // The parts add up to exactly 100, so the voucher limit alone causes the refusal.
        QTest::newRow("vouchers over their balance")
            << 100.0 << parts(50, 20, 30) << 0.0 << vouchersShort;
        QTest::newRow("short of the amount") << 100.0 << parts(50, 30, 10) << -10.0 << unpaid;
        // Stored value and vouchers sit exactly on their limits of 50 and 20, and the seven parts
        // make 100.
        QTest::newRow("exactly the amount, all kinds")
            << 100.0 << sales::MixedParts{50, 10, 20, 10, 5, 3, 2} << 0.0 << "";
        QTest::newRow("change out of the credit card")
            << 100.0 << parts(0, 0, 0, 120) << 20.0 << changeNotCash;
        // The change is 10 + 110 - 100 = 20, more than the 10 in cash, so part of it would have to
        // come from the custom kind.
        QTest::newRow("change out of a custom kind")
            << 100.0 << parts(0, 10, 0, 0, 110) << 20.0 << changeNotCash;
        // The change of 10 fits into the 30 paid in cash, so overpaying by credit card is
        // accepted.
        QTest::newRow("change not more than the cash part")
            << 100.0 << parts(0, 30, 0, 80) << 10.0 << "";
        QTest::newRow("change out of cash and vouchers")
            << 100.0 << parts(50, 40, 20) << 10.0 << "";
        // -10 + 110 makes exactly 100, so the sum looks right and the sign of the single part must
        // be tested.
        QTest::newRow("negative part") << 100.0 << parts(-10, 110) << 0.0 << negative;
        QTest::newRow("not a number") << 100.0 << parts(0, notANumberValue) << 0.0 << notANumber;
        QTest::newRow("infinite") << 100.0 << parts(0, inf) << 0.0 << notANumber;
    }
    void mixed()
    {
        QFETCH(double, toPay);
        QFETCH(sales::MixedParts, given);
        QFETCH(QString, refusal);
        QCOMPARE(sales::checkMixed(toPay, given, 50, 20), refusal);
        // With a NaN or infinite part there is no meaningful remainder, so the 0.0 in those rows
        // is not compared. Elsewhere change is the negated remainder: 100 to pay with 110 given
        // leaves -10, a change of 10.
        if (refusal != notANumber)
            QTEST(-sales::mixedRemaining(toPay, given), "change");
    }

    // The last check before a road saves: a breakdown that any dialog or
    // road built by hand must still add up.
    void salePayment_data()
    {
        QTest::addColumn<sales::jzmx>("payment");
        QTest::addColumn<QString>("refusal");
        // Starts from a valid breakdown whose change is 12 and spoils that one field, so nothing
        // else can cause the refusal.
        sales::jzmx wrongChange = sales::cashBreakdown(88, 88, 100);
        wrongChange.zhaoling = 20;
        // 150 of stored value against 100 leaves a change of 50 with no cash to take it from.
        sales::jzmx storedValueChange = sales::mixedBreakdown(100, 100, parts(150, 0), "");
        sales::jzmx prepaidCard = sales::memberCardBreakdown(50, -20);
        sales::jzmx notFinite = sales::cashBreakdown(88, 88, 100);
        notFinite.zdingyi2 = notANumberValue;
        // 50 due less 70 prepaid leaves -20 to pay; with no cash taken, the 20 goes back as change
        // and the figures still add up.
        sales::jzmx prepaid = sales::cashBreakdown(50, -20, 0);
        prepaid.YuFJinE = 70;

        QTest::newRow("cash adds up") << sales::cashBreakdown(88, 88, 100) << "";
        QTest::newRow("mixed adds up") << sales::mixedBreakdown(100, 100, parts(60, 50), "") << "";
        QTest::newRow("prepaid surplus back in cash") << prepaid << "";
        QTest::newRow("change that does not add up")
            << wrongChange << "支付金额与应付金额不符，不能结帐";
        QTest::newRow("change out of stored value") << storedValueChange << changeNotCash;
        QTest::newRow("a negative stored-value part") << prepaidCard << negative;
        QTest::newRow("a part that is no number") << notFinite << notANumber;
    }
    void salePayment()
    {
        QFETCH(sales::jzmx, payment);
        QTEST(sales::checkSalePayment(payment), "refusal");
    }

    void pointsByCardKind_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rule");
        QTest::addColumn<double>("expected");
        // The rate is the amount that earns one point: 95 / 10 is 9.5, which rule 1 cuts to 9 and
        // rule 0 raises to 10.
        QTest::newRow("rule 1 rounds down") << 95.0 << 10.0 << 1 << 9.0;
        QTest::newRow("rule 0 rounds up") << 95.0 << 10.0 << 0 << 10.0;
        QTest::newRow("rule 2 keeps the quotient") << 70.0 << 15.0 << 2 << 70.0 / 15.0;
        // 33 / 1.1 comes out just under 30 in doubles, and a plain floor would give 29 points.
        QTest::newRow("exact decimal quotient down") << 33.0 << 1.1 << 1 << 30.0;
        QTest::newRow("exact decimal quotient up") << 0.7 << 0.1 << 0 << 7.0;
        QTest::newRow("no card kind") << 100.0 << -1.0 << 0 << 0.0;
        // A rate of 0 gives no points instead of a division by zero.
        QTest::newRow("rate 0") << 100.0 << 0.0 << 0 << 0.0;
        QTest::newRow("negative amount") << -50.0 << 10.0 << 0 << 0.0;
    }
    void pointsByCardKind()
    {
        QFETCH(double, amount);
        QFETCH(double, rate);
        QFETCH(int, rule);
        const auto points = sales::pointsByCardKind(amount, rate, rule);
        // Dereferencing an empty optional is undefined, so the test stops here if no points came
        // back.
        QVERIFY(points.has_value());
        QTEST(*points, "expected");
    }

    // An empty result differs from 0 points: it tells the caller that rule 5 gave no figure at
    // all.
    void unknownRemainderRuleLeavesThePoints()
    {
        QVERIFY(!sales::pointsByCardKind(100, 10, 5).has_value());
    }

    void pointsByCategory_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("standard");
        QTest::addColumn<int>("rule");
        QTest::addColumn<double>("expected");
        QTest::newRow("proportional, whole") << 150.0 << 10.0 << 2 << 15.0;
        QTest::newRow("proportional, half") << 155.0 << 10.0 << 2 << 15.5;
        QTest::newRow("up") << 155.0 << 10.0 << 0 << 16.0;
        QTest::newRow("down") << 155.0 << 10.0 << 1 << 15.0;
        // 0.125 is exact in binary and lies midway between 0.12 and 0.13; half to even picks 0.12
        // where rounding half up would give 0.13.
        QTest::newRow("two decimals, half to even down") << 0.125 << 1.0 << 2 << 0.12;
        QTest::newRow("two decimals, half to even up") << 0.135 << 1.0 << 2 << 0.14;
        QTest::newRow("two decimals, above half") << 2.0 << 3.0 << 2 << 0.67;
        QTest::newRow("no standard") << 155.0 << 0.0 << 2 << 0.0;
        QTest::newRow("amount 0") << 0.0 << 10.0 << 0 << 0.0;
        // Unlike pointsByCardKind, which gives nothing for the unknown rule 5, this function
        // treats -1 as rounding down: 15.5 becomes 15.
        QTest::newRow("no rule counts down") << 155.0 << 10.0 << -1 << 15.0;
        // Hundredths of an amount at money's bound would not fit 64 bits.
        QTest::newRow("past the proportional range") << 9e14 << 10.0 << 2 << 0.0;
    }
    void pointsByCategory()
    {
        QFETCH(double, amount);
        QFETCH(double, standard);
        QFETCH(int, rule);
        QTEST(sales::pointsByCategory(amount, standard, rule), "expected");
    }

    void customNames()
    {
        QTemporaryDir dir;
        kit::IniStore settings(dir.filePath(QStringLiteral("sys.ini")));
        // With an empty ini file the captions and the names fall back to different default texts.
        QCOMPARE(sales::customPaymentCaptions(settings),
                 (QStringList{"自定义结账1", "自定义结账2", "自定义结账3"}));
        QCOMPARE(sales::customPaymentNames(settings),
                 (QStringList{"自定义1", "自定义2", "自定义3"}));
        // The blanks around the first name are trimmed before saving, as the read below shows.
        QVERIFY(sales::saveCustomPaymentNames(settings, {" 美团 ", "抖音", ""}));
        QCOMPARE(settings.readString(QStringLiteral("jzsz"), QStringLiteral("zdingyi1")),
                 QStringLiteral("美团"));
        // A second store on the same path reads the names back. The third name was saved empty and
        // stays empty; the default is for a missing entry.
        QCOMPARE(sales::customPaymentCaptions(kit::IniStore(settings.path())),
                 (QStringList{"美团", "抖音", ""}));
    }
};

QTEST_MAIN(TestPaymentRules)
#include "test_payment_rules.moc"
