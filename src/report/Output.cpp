// The ways a report leaves the program without a window: painted on any paged
// device, written to a PDF file, or printed on a named printer.
#include "kit/Messenger.h"
#include "report/Printers.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report
{

namespace
{

constexpr double kRuleWidth = 0.2; // mm

// Must run before a painter begins on the device, so that the first page already has this size.
// The margins are zero because the template's own margins are already part of every position.
void setPaper(QPagedPaintDevice& device, const QSizeF& mm)
{
    // A page wider than tall is the turned paper, so A4 lists keep A4 paper.
    const bool landscape = mm.width() > mm.height();
    // A page of 297 x 210 mm becomes 210 x 297 paper in landscape; a square page stays portrait.
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size,
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Millimeter));
}

void paintPage(QPainter& painter, const PlacedPage& page)
{
    QPaintDevice* device = painter.device();
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    // The pen is scaled like the positions: 0.2 mm at 254 dpi is 2 pixels.
    painter.setPen(QPen(Qt::black, kRuleWidth * sx));
    for (const QLineF& rule : page.rules)
        painter.drawLine(QLineF(rule.x1() * sx, rule.y1() * sy, rule.x2() * sx, rule.y2() * sy));
    for (const PlacedText& text : page.texts)
        drawText(painter, text);
}

} // namespace

// Lays the report out first, since the paper size comes from the result. The unknown names are
// handed over even if painting then cannot begin. Copies come out as complete sets, pages 1 to 3
// and then 1 to 3 again.
bool Report::paint(QPagedPaintDevice& device, int copies, QStringList* unknown) const
{
    const LaidOutReport laid = layOut(&device);
    if (unknown)
        *unknown = laid.unknown;
    setPaper(device, laid.pageSize);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const PlacedPage& page : laid.pages) {
            // begin() has already opened the first page, so 2 copies of 3 pages need 5 calls of
            // newPage().
            if (!first)
                device.newPage();
            first = false;
            paintPage(painter, page);
        }
    }
    return painter.end();
}

bool Report::exportPdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("hypos"));
    writer.setTitle(QFileInfo(m_fileName).completeBaseName());
    if (paint(writer))
        return true;
    kit::messenger().error(QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path)));
    return false;
}

// Checks copies and template ahead of tryPrint(), because its refusal for a missing template would
// otherwise be shown as a second message.
bool Report::print(const QString& printerName, int copies) const
{
    if (copies <= 0)
        return true;
    // load() has told the operator already; an empty page would only waste paper.
    if (!isLoaded())
        return false;
    const core::Outcome printed = tryPrint(printerName, copies);
    if (!printed)
        kit::messenger().warn(printed.message() + QStringLiteral("，单据没有打印。"));
    return printed.isOk();
}

core::Outcome Report::tryPrint(const QString& printerName, int copies) const
{
    if (copies <= 0)
        return core::Outcome::ok();
    if (!isLoaded())
        return core::Outcome::refused(QStringLiteral("表格文件没有载入"));
    if (printerName.trimmed().isEmpty())
        return core::Outcome::refused(QStringLiteral("没有选择打印机"));
    const QString queue = findPrinterQueue(printerName);
    // An empty queue name becomes a null info here, so it is refused below together with a queue
    // that the printing system does not know.
    const QPrinterInfo info = queue.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        return core::Outcome::refused(QStringLiteral("找不到打印机“%1”").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    // Puts the origin at the paper's corner, from which the layout measures, instead of at the
    // printable area.
    printer.setFullPage(true);
    printer.setDocName(QFileInfo(m_fileName).completeBaseName());
    // Either the printer multiplies the pages or paint() repeats them, not both: doing both for 3
    // copies would print 9.
    int passes = copies;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        passes = 1;
    }
    // The printer can report an error even though the painter ended normally, so both are checked.
    if (paint(printer, passes) && printer.printerState() != QPrinter::Error)
        return core::Outcome::ok();
    return core::Outcome::failed(QStringLiteral("打印机“%1”打印失败").arg(printerName));
}

} // namespace report
