#include "workbook/FixtureSheets.h"
#include "workbook/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using workbook::readFirstSheet;

namespace
{

// A copy of `bytes` under `name` in `dir`.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestWorkbookReader : public QObject
{
    Q_OBJECT

private slots:
    // The same sheet written as .xls and as .xlsx reads as the same texts:
    // the first sheet (named otherwise, the second never read), whole
    // numbers without ".0", the barcode whole, date cells as days, empty
    // cells empty, shared strings, duplicate and empty headers as they are.
    void bothFormatsGiveTheSameCells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("trueText");
        QTest::addColumn<QString>("falseText");
        // FreeXL hands a boolean cell over as the number it holds.
        QTest::newRow("xls") << QStringLiteral("cells.xls") << QStringLiteral("1")
                             << QStringLiteral("0");
        QTest::newRow("xlsx") << QStringLiteral("cells.xlsx") << QStringLiteral("TRUE")
                              << QStringLiteral("FALSE");
    }
    void bothFormatsGiveTheSameCells()
    {
        QFETCH(QString, file);
        QFETCH(QString, trueText);
        QFETCH(QString, falseText);
        const core::Result<workbook::Sheet> sheet = readFirstSheet(fixtures::workbookPath(file));
        QVERIFY2(sheet, qPrintable(sheet.message()));
        QCOMPARE(sheet->rowCount(), 3);
        QCOMPARE(sheet->columnCount(), 8);
        const QList<QStringList> expected{
            {"名称", "卡号", "小数", "条码", "日期", "布尔", "", "名称"},
            {"张三", "1001", "12.5", "6901234567890", "2024-03-05", trueText, "", "重复"},
            {"12元", "-3", "0.1", "20", "1999-12-31", falseText, "x", ""},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                QCOMPARE(sheet->text(r, c), expected[r][c]);
        QCOMPARE(sheet->cell(1, 4).date, QDate(2024, 3, 5));
        QCOMPARE(sheet->cell(2, 4).date, QDate(1999, 12, 31));
        QVERIFY(!sheet->cell(1, 1).date);
        QCOMPARE(sheet->text(9, 99), QString());
    }

    // What only an .xlsx holds: inline strings, a formula's cached value,
    // rich text without its phonetic run, custom and built-in date formats
    // (a format with a quoted "d" is no date), an error cell, an exponent
    // written by another program, the first sheet found through the
    // relations whatever its part is called, and a formatted empty cell
    // that widens the used range.
    void xlsxCells()
    {
        const core::Result<workbook::Sheet> sheet =
            readFirstSheet(fixtures::workbookPath("hand.xlsx"));
        QVERIFY2(sheet, qPrintable(sheet.message()));
        QCOMPARE(sheet->rowCount(), 5);
        QCOMPARE(sheet->columnCount(), 5);
        const QList<QStringList> expected{
            {"内联", "共享", "富文本 ", "", "TRUE"},
            {"25", "12.5", "2024-03-05", "1999-12-31", "7"},
            {"ab", "6901234567890", "#DIV/0!", "", ""},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(sheet->text(r, c), expected[r][c]);
        QCOMPARE(sheet->cell(1, 2).date, QDate(2024, 3, 5));
        QVERIFY(!sheet->cell(1, 4).date);
        QVERIFY(sheet->rowIsBlank(3));
        QVERIFY(sheet->rowIsBlank(4));
        QVERIFY(!sheet->rowIsBlank(2));
    }

    // An Excel 95 workbook keeps its text in its code page (here GBK).
    void biff5TextInItsCodePage()
    {
        const core::Result<workbook::Sheet> sheet =
            readFirstSheet(fixtures::workbookPath("biff5.xls"));
        QVERIFY2(sheet, qPrintable(sheet.message()));
        QCOMPARE(sheet->text(0, 1), QStringLiteral("会员卡号"));
        QCOMPARE(sheet->text(1, 0), QStringLiteral("张三"));
        QCOMPARE(sheet->text(1, 1), QStringLiteral("1001"));
        QCOMPARE(sheet->cell(1, 2).date, QDate(2024, 3, 5));
    }

    // A bad file gives a message, never a crash: what its first bytes say
    // decides, not its name.
    void badFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray xls = fixtures::fileBytes(fixtures::workbookPath("cells.xls"));
        const QByteArray xlsx = fixtures::fileBytes(fixtures::workbookPath("cells.xlsx"));
        QByteArray cfbHeaderOnly = xls.left(512);
        QByteArray scrambledXls = xls;
        for (qsizetype i = 512; i < scrambledXls.size(); i += 7)
            scrambledXls[i] = char(0xFF);
        // Every entry's checksum in the central directory spoilt.
        QByteArray badCrc = xlsx;
        for (qsizetype at = badCrc.indexOf("PK\x01\x02"); at >= 0;
             at = badCrc.indexOf("PK\x01\x02", at + 4))
            badCrc[at + 16] = char(badCrc[at + 16] ^ 0x5A);
        QTest::newRow("text named .xls")
            << "a.xls" << QByteArray("名称,卡号\n张三,1\n") << workbook::notAWorkbook;
        QTest::newRow("empty file") << "a.xlsx" << QByteArray() << workbook::notAWorkbook;
        QTest::newRow("truncated xls")
            << "a.xls" << xls.left(xls.size() / 2) << workbook::unreadableWorkbook;
        QTest::newRow("compound header only")
            << "a.xls" << cfbHeaderOnly << workbook::unreadableWorkbook;
        QTest::newRow("scrambled xls") << "a.xls" << scrambledXls << workbook::unreadableWorkbook;
        QTest::newRow("truncated xlsx")
            << "a.xlsx" << xlsx.left(xlsx.size() / 2) << workbook::unreadableWorkbook;
        QTest::newRow("xlsx with a bad checksum")
            << "a.xlsx" << badCrc << workbook::unreadableWorkbook;
        QTest::newRow("password-protected xlsx")
            << "a.xlsx" << fixtures::fileBytes(fixtures::workbookPath("encrypted.xlsx"))
            << workbook::protectedWorkbook;
        QTest::newRow("zip without a workbook")
            << "a.xlsx" << fixtures::fileBytes(fixtures::workbookPath("no_workbook.zip"))
            << workbook::unreadableWorkbook;
    }
    void badFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const core::Result<workbook::Sheet> sheet = readFirstSheet(writeFile(dir, name, bytes));
        QVERIFY(!sheet);
        QCOMPARE(sheet.message(), message);
    }

    void renamedFilesReadByTheirContent()
    {
        QTemporaryDir dir;
        const QString xlsxAsXls =
            writeFile(dir, "a.xls", fixtures::fileBytes(fixtures::workbookPath("cells.xlsx")));
        const QString xlsAsXlsx =
            writeFile(dir, "b.xlsx", fixtures::fileBytes(fixtures::workbookPath("cells.xls")));
        for (const QString& path : {xlsxAsXls, xlsAsXlsx}) {
            const core::Result<workbook::Sheet> sheet = readFirstSheet(path);
            QVERIFY2(sheet, qPrintable(sheet.message()));
            QCOMPARE(sheet->text(1, 3), QStringLiteral("6901234567890"));
        }
        QCOMPARE(readFirstSheet(dir.filePath("missing.xls")).message(),
                 workbook::unreadableWorkbook);
    }

    // The limits hold for what an archive inflates and for the cells of
    // either format.
    void limitsEndInAMessage()
    {
        QCOMPARE(
            readFirstSheet(fixtures::workbookPath("cells.xlsx"), {.partBytes = 200, .cells = 1000})
                .message(),
            workbook::workbookTooLarge);
        for (const char* name : {"cells.xls", "cells.xlsx"})
            QCOMPARE(readFirstSheet(fixtures::workbookPath(name), {.cells = 20}).message(),
                     workbook::workbookTooLarge);
    }

    // Reading never writes: the workbook keeps its bytes and its time stamp.
    void theWorkbookIsLeftAsItWas()
    {
        QTemporaryDir dir;
        for (const char* name : {"cells.xls", "cells.xlsx"}) {
            const QString path =
                writeFile(dir, name, fixtures::fileBytes(fixtures::workbookPath(name)));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 5));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
            file.close();
            const QByteArray before = fixtures::fileBytes(path);
            QVERIFY(readFirstSheet(path));
            QCOMPARE(fixtures::fileBytes(path), before);
            QCOMPARE(QFileInfo(path).lastModified(), stamp);
        }
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("barcode") << 6901234567890.0 << "6901234567890";
        QTest::newRow("whole") << 1001.0 << "1001";
        QTest::newRow("decimal") << 12.5 << "12.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        QTest::newRow("small") << 1e-7 << "0.0000001";
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(workbook::numberText(value), text);
    }
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "test_workbook_reader.moc"
