/*
 * Checks how workbook columns are tied to import fields and how a row's cells then turn into
 * values. checks() reads captions from an ini file, feeds one chosen key per column to
 * checkMapping() and compares the refusal or the resulting key-to-column map. rowCells() builds a
 * sheet and a mapping in memory and reads them through RowCells, whose refusals arrive as thrown
 * CellRefusal objects.
 */
#include "kit/IniStore.h"
#include "workbook/ColumnMapping.h"

#include <QTemporaryDir>
#include <QTest>

using namespace workbook;

namespace
{

const QStringList keys{"mingcheng", "cardno", "jifen", "ye"};
const QStringList required{"mingcheng", "cardno"};

} // namespace

class TestColumnMapping : public QObject
{
    Q_OBJECT

private slots:
    // The captions come from the settings, the key standing in for a
    // missing one; a refusal names the caption the operator saw.
    void checks_data()
    {
        // One entry per column, by index; an empty string leaves that column unmapped.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("withCaptions");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("name unmapped, no caption")
            << QStringList{"", "cardno"} << false << "mingcheng必须选择";
        QTest::newRow("name unmapped, its caption")
            << QStringList{"", "cardno"} << true << "姓名必须选择";
        QTest::newRow("card unmapped")
            << QStringList{"mingcheng", "jifen"} << true << "卡号必须选择";
        QTest::newRow("name checked before card") << QStringList{"ye"} << true << "姓名必须选择";
        QTest::newRow("a field twice")
            << QStringList{"mingcheng", "cardno", "jifen", "jifen"} << true << sameFieldTwice;
        QTest::newRow("required field twice")
            << QStringList{"cardno", "mingcheng", "cardno"} << false << sameFieldTwice;
        // The empty entry may repeat without counting as a field chosen twice. This is the one row
        // that passes.
        QTest::newRow("two unmapped columns")
            << QStringList{"", "mingcheng", "", "cardno"} << false << QString();
    }
    void checks()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, withCaptions);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        kit::IniStore settings(dir.filePath("sys.ini"));
        if (withCaptions) {
            QVERIFY(settings.writeString("hy", "mingcheng", "姓名"));
            QVERIFY(settings.writeString("hy", "cardno", "卡号"));
        }
        const QList<ImportField> fields = importFields(settings, "hy", keys);
        QCOMPARE(fields.size(), keys.size());
        // jifen never gets a caption in the settings, so it falls back to its key in each row.
        QCOMPARE(fields[2].caption, QStringLiteral("jifen"));
        const core::Result<Mapping> mapping = checkMapping(fields, chosen, required);
        // A mapping that passes has an empty message, so this line covers both outcomes.
        QCOMPARE(mapping.message(), refusal);
        if (refusal.isEmpty()) {
            QVERIFY(mapping);
            // Columns 1 and 3 are the positions in the one passing row; another passing row would
            // need its own expected numbers.
            QCOMPARE(mapping->value("mingcheng"), 1);
            QCOMPARE(mapping->value("cardno"), 3);
            QCOMPARE(mapping->size(), 2);
        }
    }

    // How one row's cells become values: no number counts as 0, a number
    // too large or (where it may not be) below 0 is refused under the
    // field's caption, text past 50 characters too, and dates read from a
    // date cell or date text, else the default day.
    void rowCells()
    {
        Sheet sheet;
        // The position in `cells` is the column, and the field at the same position in `fields`
        // reads it: price gets "12元", stock gets "-3".
        const QList<QString> cells{"12元",           "-3",       "1e3", "1000000000000",
                                   QString(51, 'x'), "2024/3/5", "abc", "45000"};
        for (int c = 0; c < cells.size(); ++c)
            sheet.setCell(1, c, {cells[c], std::nullopt});
        sheet.setCell(1, 8, {"2024-03-05", QDate(2024, 3, 5)});
        const QList<ImportField> fields{{"price", "零售价"}, {"stock", "库存"}, {"exp", "exp"},
                                        {"big", "余额"},     {"long", "地址"},  {"day", "day"},
                                        {"bad", "bad"},      {"serial", "s"},   {"cell", "c"},
                                        {"none", "none"}};
        Mapping mapping;
        // Stops before field 9, so "none" stays unmapped and shows what a missing column yields.
        for (int c = 0; c < 9; ++c)
            mapping.insert(fields[c].key, c);
        const RowCells row(sheet, mapping, fields, 1);
        const QDate today(2026, 12, 18);

        // The whole text must be a number: "12元" gives 0, not 12.
        QCOMPARE(row.number("price"), 0.0);
        QCOMPARE(row.number("stock", true), -3.0);
        QCOMPARE(row.number("exp"), 0.0); // the parser takes no exponent
        QCOMPARE(row.number("none"), 0.0);
        QVERIFY(!row.isMapped("none"));
        // Returns the refusal's text, or an empty string when nothing is thrown, which then fails
        // the check on it.
        const auto refusalOf = [](auto&& read) {
            try {
                read();
            } catch (const CellRefusal& refusal) {
                return refusal.message;
            }
            return QString();
        };
        QCOMPARE(refusalOf([&] { row.number("stock"); }), QStringLiteral("库存不能为负数"));
        QVERIFY(refusalOf([&] { row.number("big"); }).startsWith(QStringLiteral("余额：")));
        // The cell holds 51 characters, one past the limit.
        QCOMPARE(refusalOf([&] { row.text("long"); }), QStringLiteral("地址超过50个字符"));
        QCOMPARE(row.text("none"), QString());

        QCOMPARE(row.date("day", today), QDate(2024, 3, 5));
        QCOMPARE(row.date("cell", today), QDate(2024, 3, 5));
        QCOMPARE(row.date("bad", today), today);
        QCOMPARE(row.date("serial", today), today); // a plain number is no date
        QCOMPARE(row.date("none", today), today);
    }
};

QTEST_GUILESS_MAIN(TestColumnMapping)
#include "test_column_mapping.moc"
