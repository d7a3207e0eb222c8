/*
 * Turns a template and its data into positioned texts and rules, page by page, in millimetres.
 * Each row is first measured, which fills its placeholders and wraps its texts for the target
 * device, and is then placed at a running vertical position, with a page break before it when it
 * does not fit. Page headers and footers only reserve their room during that pass and are filled
 * afterwards, when the page count is known. Drawing breaks lines with the same routine and width
 * conversion as measuring, so both must change together.
 */
#include "report/Layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace report
{

namespace
{

constexpr double kRuleHeight = 1.5; // mm taken by a rule, the line in its middle

// An inch is 25.4 mm, so 254 dpi gives 10 pixels per mm. The two directions are kept apart because
// their resolutions may differ.
double pxPerMmX(QPaintDevice* device)
{
    return device->logicalDpiX() / 25.4;
}
double pxPerMmY(QPaintDevice* device)
{
    return device->logicalDpiY() / 25.4;
}

// Line breaks inside a value become line separators; the ones that end it are
// dropped (the column captions of a list come with a CR LF behind them).
QString printable(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // The pair goes first: replacing the single characters before it would turn one CR LF into two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

Qt::Alignment qtAlign(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Lays the text out in lines of `widthPx`; returns the height in pixels.
double breakLines(QTextLayout& layout, Align align, double widthPx, QPaintDevice* device)
{
    QTextOption option(qtAlign(align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A column squeezed to zero width still gets one pixel to break its lines at.
        line.setLineWidth(std::max(1.0, widthPx));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // A layout that adds up to no height still counts as one line of its font.
    return y > 0 ? y : QFontMetricsF(layout.font(), device).height();
}

// Page headers and footers learn the number of pages at the end; only a body
// that prints it needs a second run.
bool bodyMentionsTotalPages(const Template& tpl)
{
    // A plain search of the raw text: "#pages" outside a placeholder also counts and merely costs
    // a second run.
    auto inBand = [](const Band& band) {
        for (const Row& row : band.rows) {
            for (const TextCell& cell : row.cells) {
                if (cell.text.contains(QLatin1String("#pages")))
                    return true;
            }
        }
        return false;
    };
    bool found = false;
    for (const Section& section : tpl.sections)
        found = found || inBand(section.header) || inBand(section.rows) || inBand(section.footer);
    return found;
}

struct MeasuredRow {
    QList<PlacedText> texts; // at y = 0
    double height = 0;
    bool rule = false;
};

// Keeps the template, variables and datasets by reference or pointer, so they must outlive it.
// m_context also points at the object's own m_unknown; a copy would go on collecting names into
// the original.
class Layouter
{
public:
    Layouter(const Template& tpl, const Variables& variables, const Datasets& datasets,
             QPaintDevice* device)
        : m_tpl(tpl), m_page(tpl.page), m_device(device)
    {
        m_context.variables = &variables;
        m_context.datasets = &datasets;
        m_context.unknown = &m_unknown;
    }

    // May be called again on the same object: output, page bands and position start afresh, while
    // m_unknown gathers the names of both runs. totalPages is what [#pages] prints in the body.
    LaidOutReport run(int totalPages)
    {
        m_out = {};
        m_context.pages = totalPages;
        m_context.page = 1;
        // Measured before the first page starts, because bodyBottom() subtracts it when rows are
        // checked for fit.
        m_footerHeight = 0;
        for (const Row& row : m_tpl.pageFooter.rows)
            m_footerHeight += measure(row).height;
        m_pageBands.clear();
        startPage();
        for (const Section& section : m_tpl.sections) {
            if (section.isData())
                runData(section);
            else
                emitBand(section.rows, nullptr);
        }
        finishPage();
        placePageBands();
        // On a roll m_y now stands below the footer: an end at 120 mm and a bottom margin of 5 mm
        // give a page 125 mm high.
        const double height = m_page.autoHeight ? m_y + m_page.marginBottom : m_page.height;
        m_out.pageSize = QSizeF(m_page.width, height);
        m_out.unknown = QStringList(m_unknown.begin(), m_unknown.end());
        m_out.unknown.sort();
        return m_out;
    }

private:
    void runData(const Section& section)
    {
        const QString key = datasetKey(section.dataset);
        const auto it = m_context.datasets->constFind(key);
        const int rows = it == m_context.datasets->constEnd() ? 0 : it->rowCount();
        if (rows == 0 && !section.printIfEmpty)
            return;
        emitBand(section.header, nullptr);
        for (int r = 0; r < rows; ++r) {
            m_context.currentRow.insert(key, r);
            emitBand(section.rows, &section.header);
        }
        // The data footer still stands on the last row, as a footer reads it.
        emitBand(section.footer, nullptr);
        // Without this entry, later bands read the dataset's first row again.
        m_context.currentRow.remove(key);
    }

    void emitBand(const Band& band, const Band* repeatHeader)
    {
        for (const Row& row : band.rows)
            emitRow(row, repeatHeader);
    }

    // Places one row whole, never split across pages. The first row on a page skips the check,
    // since a break there would only leave an empty page behind. After a break the repeated header
    // goes straight to place(), so it cannot cause another break.
    void emitRow(const Row& row, const Band* repeatHeader)
    {
        MeasuredRow measured = measure(row);
        if (!m_page.autoHeight && !m_atPageTop && m_y + measured.height > bodyBottom()) {
            finishPage();
            startPage();
            if (repeatHeader) {
                for (const Row& headerRow : repeatHeader->rows)
                    place(measure(headerRow));
            }
            measured = measure(row); // page numbers may have changed
        }
        place(measured);
        m_atPageTop = false;
    }

    // A 297 mm page with a 10 mm bottom margin and a 7 mm footer lets rows reach down to 280 mm.
    double bodyBottom() const { return m_page.height - m_page.marginBottom - m_footerHeight; }

    void startPage()
    {
        m_out.pages.append(PlacedPage());
        m_context.page = int(m_out.pages.size());
        m_y = m_page.marginTop;
        // Notes where the header belongs; the loop below only reserves its room, and
        // placePageBands() fills it in.
        m_pageBands.append({int(m_out.pages.size()) - 1, m_y, &m_tpl.pageHeader});
        for (const Row& row : m_tpl.pageHeader.rows)
            m_y += measure(row).height;
        m_atPageTop = true;
    }

    void finishPage()
    {
        // On a fixed page the footer sits at the bottom however few rows there are; on a roll it
        // directly follows the last row.
        if (!m_page.autoHeight)
            m_y = bodyBottom();
        m_pageBands.append({int(m_out.pages.size()) - 1, m_y, &m_tpl.pageFooter});
        m_y += m_footerHeight;
    }

    // Fills the page headers and footers once the number of pages is known.
    void placePageBands()
    {
        // place() moves m_y, so the end of the content is kept here and put back for run(), which
        // computes a roll's height from it.
        const double end = m_y;
        m_context.pages = int(m_out.pages.size());
        for (const PageBand& band : m_pageBands) {
            m_context.page = band.page + 1;
            m_y = band.y;
            for (const Row& row : band.band->rows)
                place(measure(row), band.page);
        }
        m_y = end;
    }

    QFont fontFor(const TextCell& cell) const
    {
        QFont font(m_page.fontFamily);
        font.setPointSizeF(cell.fontSize > 0 ? cell.fontSize : m_page.fontSize);
        font.setBold(cell.bold);
        return font;
    }

    MeasuredRow measure(const Row& row)
    {
        MeasuredRow result;
        const double left = m_page.marginLeft;
        const double width = m_page.width - m_page.marginLeft - m_page.marginRight;
        if (row.rule) {
            result.rule = true;
            result.height = std::max(kRuleHeight, row.minHeight);
            return result;
        }
        double fixed = 0;
        int shared = 0;
        for (const TextCell& cell : row.cells) {
            fixed += cell.width;
            shared += cell.width > 0 ? 0 : 1;
        }
        // Cells without a width share what the fixed ones leave: 70 mm between the margins and
        // widths of 20, 0 and 0 give each open cell 25 mm. When the fixed widths use up the line,
        // the share is 0.
        const double share = shared ? std::max(0.0, (width - fixed) / shared) : 0;
        double x = left;
        for (const TextCell& cell : row.cells) {
            PlacedText text;
            text.text = printable(fillText(cell.text, m_context, cell.format));
            text.font = fontFor(cell);
            text.align = cell.align;
            const double cellWidth = cell.width > 0 ? cell.width : share;
            const double height = textHeight(text.text, text.font, cellWidth, m_device);
            text.rect = QRectF(x, 0, cellWidth, height);
            result.height = std::max(result.height, height);
            result.texts.append(text);
            x += cellWidth;
        }
        // An empty row is a gap: its own height, or one blank line.
        if (row.cells.isEmpty() && row.minHeight <= 0)
            result.height = textHeight(QString(), fontFor(TextCell()), width, m_device);
        result.height = std::max(result.height, row.minHeight);
        return result;
    }

    // Moves the row from y = 0 to m_y and advances m_y by its height, so successive calls stack. A
    // negative index means the last page.
    void place(const MeasuredRow& row, int pageIndex = -1)
    {
        PlacedPage& page = pageIndex < 0 ? m_out.pages.last() : m_out.pages[pageIndex];
        if (row.rule) {
            const double y = m_y + row.height / 2;
            page.rules.append(QLineF(m_page.marginLeft, y, m_page.width - m_page.marginRight, y));
        }
        for (PlacedText text : row.texts) {
            text.rect.moveTop(m_y);
            page.texts.append(text);
        }
        m_y += row.height;
    }

    const Template& m_tpl;
    const PageSetup& m_page;
    QPaintDevice* m_device;
    FillContext m_context;
    QSet<QString> m_unknown;
    LaidOutReport m_out;
    struct PageBand {
        // Counted from 0 as an index into m_out.pages, whereas m_context.page starts at 1.
        int page;
        double y;
        const Band* band;
    };
    QList<PageBand> m_pageBands;
    double m_y = 0;
    double m_footerHeight = 0;
    bool m_atPageTop = true;
};

} // namespace

double textHeight(const QString& text, const QFont& font, double widthMm, QPaintDevice* device)
{
    // Most cells hold one short line: measuring it is far cheaper than breaking it.
    const QFontMetricsF metrics(font, device);
    const double widthPx = widthMm * pxPerMmX(device);
    // A text with a line separator must take the slow path, because its full advance says nothing
    // about how many lines it needs.
    if (!text.contains(QChar::LineSeparator) && metrics.horizontalAdvance(text) <= widthPx)
        return metrics.height() / pxPerMmY(device);
    QTextLayout layout(text, font, device);
    return breakLines(layout, Align::Left, widthPx, device) / pxPerMmY(device);
}

// Wraps at the rectangle's width, the one measure() used for the height. Alignment shifts lines
// within that width and does not alter where they break.
void drawText(QPainter& painter, const PlacedText& text)
{
    QPaintDevice* device = painter.device();
    QTextLayout layout(text.text, text.font, device);
    breakLines(layout, text.align, text.rect.width() * pxPerMmX(device), device);
    layout.draw(&painter,
                QPointF(text.rect.x() * pxPerMmX(device), text.rect.y() * pxPerMmY(device)));
}

LaidOutReport layOut(const Template& tpl, const Variables& variables, const Datasets& datasets,
                     QPaintDevice* device)
{
    Layouter layouter(tpl, variables, datasets, device);
    // In this run a body [#pages] reads 0; if it yields 3 pages, the second run fills in 3.
    LaidOutReport result = layouter.run(0);
    if (bodyMentionsTotalPages(tpl))
        result = layouter.run(int(result.pages.size()));
    return result;
}

} // namespace report
