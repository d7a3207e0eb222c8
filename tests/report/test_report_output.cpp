/*
 * Loads report templates, fills them with variables and datasets, and checks what comes out as
 * PDF, preview, printer choice or message. init() gives each test a new home with the default
 * templates in its report folder and a messenger that collects what the user would be told. PDFs
 * are read back with the external tools pdftotext and pdfinfo, and the tests that need them are
 * skipped when either is absent. Functions with the try prefix hand their reason back as an
 * outcome, while load and print show it, so the tests also count messages.
 */
#include "report/DefaultTemplates.h"
#include "report/Printers.h"
#include "report/Report.h"
#include "report/forms/ReportDesigner.h"
#include "support/FakeMessenger.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"
#include "support/TestHome.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace
{

// Returns an empty text when the file cannot be opened, so a lost file shows up as a difference in
// the comparisons that use it.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failed QVERIFY returns from this helper alone: the failure is recorded but the calling test
// goes on. The macro also needs the function to return void.
void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Runs pdfinfo and cuts the size in points from its "Page size:" line, for example "842 x 595".
// Without such a line the result is empty, and the comparison in the caller fails.
QString pdfPageSize(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+ x [\d.]+))"));
    return size.match(info).captured(1);
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void receiptPrintsItsValuesAndLines();
    void listRunsOverPagesWithItsHeader();
    void missingOrBrokenTemplateIsTold();
    void unknownPrinterIsToldAndNothingPrints();
    void printerFoundByNameOrDescription_data();
    void printerFoundByNameOrDescription();
    void printingReasonIsGivenBackUnshown();
    void defaultTemplatesKeepTheShopsOwn();
    void designerSavesOnlyATemplateThatParses();
    void previewShowsThePagesAndOffersPdf();

private:
    bool needPdfTools();
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<FakeMessenger> m_messages;
};

// The templates go into the new home's report folder, where the relative names passed to load()
// are looked up. QVERIFY2 carries the installer's own error text into the test log.
void TestReportOutput::init()
{
    m_home = std::make_unique<TestHome>();
    m_messages = std::make_unique<FakeMessenger>();
    QString error;
    QVERIFY2(report::installDefaultTemplates(m_home->file(QStringLiteral("report")), &error),
             qPrintable(error));
}

// Takes things down in the opposite order to init(), so no messenger is left over when the next
// test makes its own.
void TestReportOutput::cleanup()
{
    m_messages.reset();
    m_home.reset();
}

// True when both tools are found, so callers skip on false.
bool TestReportOutput::needPdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

void TestReportOutput::receiptPrintsItsValuesAndLines()
{
    // The skip stands in the test itself because QSKIP works by returning from the function it is
    // written in.
    if (!needPdfTools())
        QSKIP("pdftotext/pdfinfo missing: install poppler-utils to read the PDF back");
    report::Report receipt;
    // Templates are named with a backslash here and with a slash in the list test, and both must
    // reach the same folder.
    QVERIFY(receipt.load(QStringLiteral("report\\提货单.fr3")));
    // Has to be a reference: values set on a copy would not reach the report.
    auto& v = receipt.variables();
    v.set(QStringLiteral("店别"), QStringLiteral("城东店"));
    v.set(QStringLiteral("会员卡号"), QStringLiteral("A0001"));
    // The name looks like a reference to the card number variable. It must be printed as typed,
    // brackets included, and not replaced by A0001, so inserted values are not evaluated a second
    // time.
    v.set(QStringLiteral("会员姓名"), QStringLiteral("[会员卡号]")); // typed by an operator
    v.set(QStringLiteral("消费金额"), 60.5);
    v.set(QStringLiteral("可用余额"), 39.5);
    v.set(QStringLiteral("帐号"), QStringLiteral("会员卡结账"));
    receipt.setDataset(report::Dataset(
        QStringLiteral("frxDBDataset1"), {QStringLiteral("KeHZDH"), QStringLiteral("buyriqi")},
        {{QStringLiteral("D20261218001"), QStringLiteral("2026-12-18 10:30:00")}}));
    // The footer adds up these lines: quantities 1 + 2 + 1 give 4, and amounts 30 + 20.5 + 10 give
    // 60.50.
    receipt.setDataset(report::Dataset(QStringLiteral("frxDBDataset2"),
                                       {QStringLiteral("mingcheng"), QStringLiteral("shuliang"),
                                        QStringLiteral("danjia"), QStringLiteral("jine")},
                                       {{QStringLiteral("精洗"), 1, 30.0, 30.0},
                                        {QStringLiteral("打蜡"), 2, 10.25, 20.5},
                                        {QStringLiteral("镀膜"), 1, 10.0, 10.0}}));
    const QString pdf = m_home->file(QStringLiteral("receipt.pdf"));
    QVERIFY(receipt.exportPdf(pdf));
    QCOMPARE(m_messages->texts(), QStringList());

    const QString text = pdfText(pdf);
    // Amounts are printed with two decimals, so 20.5 has to appear as 20.50 and 39.5 as 39.50.
    for (const char* expected :
         {"城东店", "会员卡号：A0001", "会员姓名：[会员卡号]", "D20261218001",
          "2026-12-18 10:30:00", "精洗", "打蜡", "镀膜", "10.25", "20.50", "消费金额：60.50",
          "可用余额：39.50", "会员卡结账", "谢谢惠顾"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // Any run of spaces is accepted between the columns, since the gaps in extracted text depend
    // on the layout.
    static const QRegularExpression total(QStringLiteral(R"(合计\s+4\s+60\.50)"));
    QVERIFY2(total.match(text).hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("剩余计次"))); // an empty dataset prints no band
    // The dataset name would show up in the text if a field expression were printed instead of its
    // value.
    QVERIFY(!text.contains(QStringLiteral("frxDBDataset")));
    // pdftotext ends each page with a form feed, so a single one means that the whole receipt is
    // on one page.
    QCOMPARE(text.count(QLatin1Char('\f')), 1);
    // 58 mm wide (164 pt), as long as the receipt is.
    QVERIFY2(pdfPageSize(pdf).startsWith(QStringLiteral("164 x")), qPrintable(pdfPageSize(pdf)));
}

void TestReportOutput::listRunsOverPagesWithItsHeader()
{
    if (!needPdfTools())
        QSKIP("pdftotext/pdfinfo missing: install poppler-utils to read the PDF back");
    report::Report list;
    QVERIFY(list.load(QStringLiteral("report/3_会员消费查看.fr3")));
    list.variables().addCategory(QStringLiteral(" 列标题"));
    list.variables().set(QStringLiteral("列1"), QStringLiteral("会员姓名\r\n"),
                         QStringLiteral("列标题"));
    list.variables().set(QStringLiteral("列9"), QStringLiteral("金额\r\n"),
                         QStringLiteral("列标题"));
    report::Dataset rows(
        QStringLiteral("3_会员消费查看"),
        {QStringLiteral("czhymc"), QStringLiteral("jine"), QStringLiteral("buyriqi")});
    // 120 lines are enough for three pages or more, and 120 × 12.34 gives the 1480.80 expected in
    // the closing total.
    for (int i = 0; i < 120; ++i)
        rows.appendRow(
            {QStringLiteral("会员%1").arg(i), 12.34, QStringLiteral("2026-12-18 09:00:00")});
    list.setDataset(rows);
    const QString pdf = m_home->file(QStringLiteral("list.pdf"));
    QVERIFY(list.exportPdf(pdf));

    // The form feed after the last page would leave an empty final part, which would count as a
    // page if it were kept.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(pages[i].contains(QStringLiteral("会员姓名"))); // the header runs on every page
        // The page total is printed on the first page too, so it must be known before the text of
        // that page is final.
        QVERIFY(
            pages[i].contains(QStringLiteral("第 %1 页，共 %2 页").arg(i + 1).arg(pages.size())));
    }
    QVERIFY(pages.first().contains(QStringLiteral("会员消费查看")));
    QVERIFY(pages.first().contains(QStringLiteral("2026-12-18")));
    // The rows carry a time, but this template shows the date alone.
    QVERIFY(!pages.first().contains(QStringLiteral("09:00:00")));
    QVERIFY(pages.last().contains(QStringLiteral("会员119")));
    QVERIFY(pages.last().contains(QStringLiteral("120 笔")));
    QVERIFY(pages.last().contains(QStringLiteral("1480.80")));
    QCOMPARE(pdfPageSize(pdf), QStringLiteral("842 x 595")); // A4 turned
}

// Covers two kinds of failure: a missing file, which is told unless the caller asks for quiet, and
// a file that exists but does not parse.
void TestReportOutput::missingOrBrokenTemplateIsTold()
{
    report::Report missing;
    QVERIFY(!missing.load(QStringLiteral("report\\没有这个表.fr3")));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("表格文件不存在")});
    m_messages->clear();
    QVERIFY(!missing.load(QStringLiteral("report\\没有这个表.fr3"), report::IfMissing::Quiet));
    QVERIFY(m_messages->texts().isEmpty());

    writeFile(m_home->file(QStringLiteral("report/坏的.fr3")),
              QStringLiteral("<report>\n  <page size=\"A4\"/>\n  <tilte/>\n</report>\n"));
    report::Report broken;
    QVERIFY(!broken.load(QStringLiteral("report\\坏的.fr3")));
    QVERIFY(!broken.isLoaded());
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY2(m_messages->last().contains(QStringLiteral("第 3 行")) &&
                 m_messages->last().contains(QStringLiteral("tilte")),
             qPrintable(m_messages->last()));
}

void TestReportOutput::unknownPrinterIsToldAndNothingPrints()
{
    report::Report receipt;
    QVERIFY(receipt.load(QStringLiteral("report\\提货单.fr3")));
    // Zero copies succeed even for an unknown printer, so this call must not complain about the
    // name.
    QVERIFY(receipt.print(QStringLiteral("没有这台打印机"), 0)); // no copies: nothing to do
    QVERIFY(m_messages->texts().isEmpty());
    // Two copies are asked for, yet the user is told once and not once per copy.
    QVERIFY(!receipt.print(QStringLiteral("没有这台打印机"), 2));
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->last().contains(QStringLiteral("找不到打印机“没有这台打印机”")));
    QVERIFY(receipt.isLoaded()); // the report can still be printed elsewhere
}

// Queue names hold no spaces, so the shipped "POS58 Printer" is a
// description; a queue's own name comes first.
void TestReportOutput::printerFoundByNameOrDescription_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("queue");
    QTest::newRow("by description") << "POS58 Printer"
                                    << "POS58";
    QTest::newRow("description in another case, spaces around") << " pos58 printer "
                                                                << "POS58";
    QTest::newRow("by queue name") << "Office_Laser"
                                   << "Office_Laser";
    QTest::newRow("queue name in another case") << "office_laser"
                                                << "Office_Laser";
    // The queue Bar comes first in the list and has the description "Kitchen". A search that took
    // the first match of either kind would give Bar, so names must be compared across the whole
    // list before descriptions.
    QTest::newRow("a name before a description") << "Kitchen"
                                                 << "Kitchen";
    // Descriptions must match as a whole, apart from case and surrounding spaces; otherwise a
    // short name could send a receipt to the wrong queue.
    QTest::newRow("part of a description is no match") << "POS58 Print"
                                                       << "";
    QTest::newRow("nothing answers") << "POS80 Printer"
                                     << "";
    QTest::newRow("no name") << ""
                             << "";
}

void TestReportOutput::printerFoundByNameOrDescription()
{
    QFETCH(QString, wanted);
    QFETCH(QString, queue);
    const FakePrinters printers({{QStringLiteral("Bar"), QStringLiteral("Kitchen")},
                                 {QStringLiteral("POS58"), QStringLiteral("POS58 Printer")},
                                 {QStringLiteral("Office_Laser"), QStringLiteral("Office")},
                                 {QStringLiteral("Kitchen"), QStringLiteral("Back room")}});
    QCOMPARE(report::findPrinterQueue(wanted), queue);
}

// tryPrint gives the reason back for the caller's own message; print shows it.
void TestReportOutput::printingReasonIsGivenBackUnshown()
{
    // The sole printer offered is an office laser, so "POS58 Printer" matches neither a name nor a
    // description.
    const FakePrinters printers({{QStringLiteral("Office_Laser"), QStringLiteral("Office")}});
    report::Report receipt;
    QVERIFY(receipt.tryLoad(QStringLiteral("report\\提货单.fr3")));
    QVERIFY(receipt.tryPrint(QStringLiteral("POS58 Printer"), 0));
    const core::Outcome missing = receipt.tryPrint(QStringLiteral("POS58 Printer"), 1);
    QVERIFY(missing.isRefused());
    QCOMPARE(missing.message(), QStringLiteral("找不到打印机“POS58 Printer”"));
    // A name made of spaces counts as no choice and gets its own reason, not the one for a printer
    // that was not found.
    QCOMPARE(receipt.tryPrint(QStringLiteral(" "), 1).message(), QStringLiteral("没有选择打印机"));
    QVERIFY(m_messages->texts().isEmpty());

    QVERIFY(!receipt.print(QStringLiteral("POS58 Printer"), 1));
    // print() shows the same reason that tryPrint() gave back and adds that the document was not
    // printed.
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("找不到打印机“POS58 Printer”，单据没有打印。")});

    report::Report absent;
    const core::Outcome notThere = absent.tryLoad(QStringLiteral("report\\没有这张表.fr3"));
    QVERIFY(notThere.isRefused());
    QCOMPARE(notThere.message(), QStringLiteral("表格文件不存在"));
    // Still the one message from print() above: tryLoad() put its reason in the outcome and showed
    // nothing.
    QCOMPARE(m_messages->texts().size(), 1);
}

// Installs into a second folder that already holds a template changed by the shop. That file must
// survive, while the default templates missing beside it are added.
void TestReportOutput::defaultTemplatesKeepTheShopsOwn()
{
    const QString folder = m_home->file(QStringLiteral("again/report"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/提货单.fr3"), QStringLiteral("shop's own"));
    QVERIFY(report::installDefaultTemplates(folder));
    QCOMPARE(readFile(folder + QStringLiteral("/提货单.fr3")), QStringLiteral("shop's own"));

    const QStringList names = report::defaultTemplateNames();
    QVERIFY(names.contains(QStringLiteral("提货单.fr3")));
    QVERIFY(names.contains(QStringLiteral("3_会员消费查看.fr3")));
    for (const QString& name : names) {
        QString error;
        // Each built-in template is parsed from its own text, so a mistake in one is reported with
        // the template's name and the parser's error.
        QVERIFY2(report::parseTemplate(report::defaultTemplateText(name), &error),
                 qPrintable(name + QLatin1Char(' ') + error));
        // The files have to be writable because the designer saves back into the template file it
        // was opened on.
        QVERIFY(QFileInfo(folder + QLatin1Char('/') + name).isWritable());
    }
}

void TestReportOutput::designerSavesOnlyATemplateThatParses()
{
    report::Report list;
    QVERIFY(list.load(QStringLiteral("report\\3_会员消费查看.fr3")));
    const QString path = list.fileName();
    const QString before = readFile(path);
    report::ReportDesigner designer(list);
    auto* text = designer.findChild<QPlainTextEdit*>(QStringLiteral("memTemplate"));
    auto* save = designer.findChild<QPushButton*>(QStringLiteral("btnSave"));
    QVERIFY(text && save);
    QCOMPARE(text->toPlainText(), before);

    // The title element is never closed. The save must refuse this before touching the file, as a
    // half-written or broken template could no longer be loaded.
    text->setPlainText(QStringLiteral("<report><title><text>新</text></report>"));
    save->click();
    QCOMPARE(readFile(path), before);
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->last().startsWith(QStringLiteral("表格文件格式错误")));

    // The file must match this text exactly, including the final line break, so the designer
    // stores what was typed and does not reformat it.
    const QString good = QStringLiteral("<report><title><text>新的表</text></title></report>\n");
    text->setPlainText(good);
    save->click();
    QCOMPARE(readFile(path), good);
    QVERIFY(designer.saved());
}

// Looks inside the modal preview while it is open, notes what it finds in local variables and
// checks them after it has closed.
void TestReportOutput::previewShowsThePagesAndOffersPdf()
{
    report::Report list;
    QVERIFY(list.load(QStringLiteral("report\\3_会员消费查看.fr3")));
    report::Dataset rows(QStringLiteral("3_会员消费查看"), {QStringLiteral("czhymc")});
    for (int i = 0; i < 100; ++i)
        rows.appendRow({QStringLiteral("会员%1").arg(i)});
    list.setDataset(rows);
    // -1 is no possible page count, so the comparison fails if the dialog or its page view was
    // never found.
    int pages = -1;
    bool offersPdf = false;
    // Must be set up before preview(), which does not return until the dialog closes; the timer
    // then fires in the dialog's own event loop. Capturing the locals by reference works because
    // this function is still waiting in preview() at that moment.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
            pages = view->pageCount();
        offersPdf = dialog->findChild<QAction*>(QStringLiteral("actExportPdf")) != nullptr;
        // Closes the dialog so that preview() can return; without it the test would wait for a
        // user.
        dialog->reject();
    });
    list.preview();
    QCOMPARE(pages, 3);
    QVERIFY(offersPdf);
}

QTEST_MAIN(TestReportOutput)
#include "test_report_output.moc"
