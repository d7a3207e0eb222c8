// A list exported by the grid reads back through the workbook reader, in
// one program linking both: the spreadsheet writer and the reader share the
// zip library, and a second copy of it would crash the export.
#include "grid/Export.h"
#include "grid/rules/RowSet.h"
#include "workbook/WorkbookReader.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestExportRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void exportedListReadsBack()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "roundtrip");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("create table t (mingcheng text, cardno text, ye real)"));
        QVERIFY(q.exec("insert into t values ('张三', '0012', 12.5), ('李四', '1001', 0)"));
        grid::RowSet rows;
        rows.load(db, "select * from t");
        grid::ExportTable table;
        table.rows = &rows;
        table.rowOrder = {0, 1};
        table.fields = {0, 1, 2};
        table.titles = {"姓名", "卡号", "余额"};
        table.widths = {80, 80, 80};
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        QString error;
        QVERIFY2(grid::writeWorkbook(table, path, &error), qPrintable(error));

        const core::Result<workbook::Sheet> sheet = workbook::readFirstSheet(path);
        QVERIFY2(sheet, qPrintable(sheet.message()));
        QCOMPARE(sheet->rowCount(), 3);
        QCOMPARE(sheet->text(0, 0), QStringLiteral("姓名"));
        QCOMPARE(sheet->text(1, 0), QStringLiteral("张三"));
        QCOMPARE(sheet->text(1, 1), QStringLiteral("0012"));
        QCOMPARE(sheet->text(1, 2), QStringLiteral("12.5"));
        QCOMPARE(sheet->text(2, 2), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestExportRoundTrip)
#include "test_export_round_trip.moc"
