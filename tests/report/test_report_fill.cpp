/*
 * Checks how the report layer fills placeholders, sums a field and keeps variable categories, on
 * values built in memory with no template, printer or window. QtTest runs placeholders() once for
 * each row that placeholders_data() adds, and each run fills its text from the same three
 * variables, two-row dataset and page numbers. The other two tests build their own data, so no
 * test depends on another having run.
 */
#include "report/Filler.h"

#include <QtTest>

class TestReportFill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholders_data();
    void placeholders();
    void sumsAreExact();
    void categoriesKeepTheirOrder();
};

void TestReportFill::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("filled");
    // The formats travel as int, which QtTest can store without a metatype declaration for the
    // enum; placeholders() casts them back.
    const int autoFormat = int(report::TextFormat::Auto);
    const int moneyFormat = int(report::TextFormat::Money);
    QTest::newRow("variable and field")
        << "[会员姓名] 买了 [lines.\"mingcheng\"]" << autoFormat << "王 买了 洗车";
    // The card number's value is itself "[会员姓名]". Filling the result a second time would give
    // "王/王".
    QTest::newRow("a value holding a placeholder is not filled again")
        << "[会员卡号]/[会员姓名]" << autoFormat << "[会员姓名]/王";
    QTest::newRow("money with two decimals, texts untouched")
        << "[可用余额] [会员卡号]" << moneyFormat << "12.50 [会员姓名]";
    QTest::newRow("plain numbers lose trailing zeros") << "[可用余额]" << autoFormat << "12.5";
    QTest::newRow("names ignore case and blanks")
        << "[ LINES.\"MingCheng\" ]" << autoFormat << "洗车";
    // Both placeholders vanish and the text around them closes up: a, b and c become "abc".
    QTest::newRow("unknown names print nothing")
        << "a[没有]b[lines.\"nope\"]c" << autoFormat << "abc";
    QTest::newRow("count and page") << "[count(lines)] [#page]/[#pages]" << autoFormat << "2 3/7";
    QTest::newRow("date of a date-time text")
        << "[lines.\"riqi\"]" << int(report::TextFormat::Date) << "2026-12-18";
}

void TestReportFill::placeholders()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(QString, filled);
    report::Variables variables;
    variables.set(QStringLiteral("会员姓名"), QStringLiteral("王"));
    variables.set(QStringLiteral("会员卡号"), QStringLiteral("[会员姓名]"));
    variables.set(QStringLiteral("可用余额"), 12.5);
    report::Datasets datasets;
    report::Dataset lines(QStringLiteral("lines"),
                          {QStringLiteral("mingcheng"), QStringLiteral("riqi")},
                          {{QStringLiteral("洗车"), QStringLiteral("2026-12-18 10:30:00")},
                           {QStringLiteral("打蜡"), QStringLiteral("2026-12-19 08:00:00")}});
    datasets.insert(report::datasetKey(lines.name()), lines);
    report::FillContext context;
    // The context holds pointers to these locals, so they must outlive the fillText() call.
    context.variables = &variables;
    context.datasets = &datasets;
    context.page = 3;
    context.pages = 7;
    QCOMPARE(report::fillText(text, context, report::TextFormat(format)), filled);
}

void TestReportFill::sumsAreExact()
{
    // A plain double sum of 600,000 x 12.34 drifts to 7403999.99994.
    report::Dataset rows(QStringLiteral("d"), {QStringLiteral("jine")});
    for (int i = 0; i < 600000; ++i)
        rows.appendRow({12.34});
    // Text that is no number and a null value add nothing: 600,000 x 12.34 is 7,404,000 with or
    // without these two rows. The field is asked for as JINE though declared as jine.
    rows.appendRow({QStringLiteral("not a number")});
    rows.appendRow({QVariant()});
    QCOMPARE(report::formatValue(report::sumField(rows, QStringLiteral("JINE")),
                                 report::TextFormat::Number),
             QStringLiteral("7404000"));
    // Numeric text counts like a number: 0.1 + 0.2 + "0.3" prints as 0.60.
    report::Dataset cents(QStringLiteral("d"), {QStringLiteral("jine")},
                          {{0.1}, {0.2}, {QStringLiteral("0.3")}});
    QCOMPARE(report::formatValue(report::sumField(cents, QStringLiteral("jine")),
                                 report::TextFormat::Money),
             QStringLiteral("0.60"));
}

void TestReportFill::categoriesKeepTheirOrder()
{
    // The list printing adds the category " 列标题" and fills it as "列标题".
    report::Variables variables;
    // Gives clear() something to remove; the check that "old" is gone would otherwise prove
    // nothing.
    variables.set(QStringLiteral("old"), 1);
    variables.clear();
    variables.addCategory(QStringLiteral(" 列标题"));
    variables.set(QStringLiteral("列1"), QStringLiteral("会员姓名\r\n"), QStringLiteral("列标题"));
    variables.set(QStringLiteral("列2"), QStringLiteral("会员卡号\r\n"), QStringLiteral("列标题"));
    // One entry, not two: the name with a leading blank and the one without are the same category.
    QCOMPARE(variables.categories(), QStringList{QStringLiteral("列标题")});
    QCOMPARE(variables.names(QStringLiteral(" 列标题")),
             (QStringList{QStringLiteral("列1"), QStringLiteral("列2")}));
    QVERIFY(!variables.contains(QStringLiteral("old")));
    QCOMPARE(variables.value(QStringLiteral("列2")).toString(), QStringLiteral("会员卡号\r\n"));
}

QTEST_GUILESS_MAIN(TestReportFill)
#include "test_report_fill.moc"
