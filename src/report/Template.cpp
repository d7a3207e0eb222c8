/*
 * Reads a report template from XML and stops at the first error, which is returned with its line
 * number. The parser walks the stream once: run() picks the reader for each top-level element, and
 * those readers descend through bands and rows to the text cells. Each reader starts on its start
 * element and must leave the stream at the matching end element, or the caller's loop loses its
 * place. Errors found by the parser are thrown as Failure and turned into a message in
 * parseTemplate().
 */
#include "report/Template.h"

#include "kit/NumberParse.h"

#include <QXmlStreamReader>
#include <utility>

namespace report
{

namespace
{

// Parse errors carry their own text; the reader's position gives the line.
struct Failure {
    QString text;
};

class Parser
{
public:
    explicit Parser(const QString& text) : m_xml(text) {}

    // Plain and data sections go into one list in file order, which is also the order they are
    // laid out in. A second page header or footer replaces the first.
    Template run()
    {
        Template result;
        if (!m_xml.readNextStartElement())
            fail(QStringLiteral("没有内容"));
        if (m_xml.name() != QLatin1String("report"))
            fail(QStringLiteral("最外层应为 <report>"));
        checkAttributes({});
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("page"))
                readPage(result.page);
            else if (name == QLatin1String("pageheader"))
                result.pageHeader = readBand();
            else if (name == QLatin1String("pagefooter"))
                result.pageFooter = readBand();
            else if (name == QLatin1String("title") || name == QLatin1String("summary") ||
                     name == QLatin1String("band"))
                result.sections.append(Section{{}, {}, readBand(), {}, false});
            else if (name == QLatin1String("data"))
                result.sections.append(readData());
            else
                unknownElement();
        }
        // The element loops also end when the XML is malformed, and the nested readers then simply
        // return, so the error is picked up here.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // Reads on to the end of the document, so that faulty content behind the root element is
        // reported too.
        m_xml.readNext();
        while (!m_xml.atEnd() && !m_xml.hasError()) {
            if (m_xml.isStartElement())
                fail(QStringLiteral("</report> 之后还有内容"));
            m_xml.readNext();
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return result;
    }

    // The reader's position at the moment of the failure, hence the line where parsing stopped.
    qint64 line() const { return m_xml.lineNumber(); }

private:
    // Being noreturn, it lets flag() and readFormat() end on a call to it without returning a
    // value.
    [[noreturn]] void fail(const QString& text) { throw Failure{text}; }

    void unknownElement() { fail(QStringLiteral("未知的元素 <%1>").arg(m_xml.name())); }

    // Refuses unlisted attributes, so a mistyped "widht" is reported instead of being silently
    // ignored.
    void checkAttributes(std::initializer_list<const char*> allowed)
    {
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            bool known = false;
            for (const char* name : allowed)
                known = known || attribute.name() == QLatin1String(name);
            if (!known)
                fail(QStringLiteral("<%1> 没有属性 %2").arg(m_xml.name(), attribute.name()));
        }
    }

    // Reads from the current start element, so it must be called before the reader moves on. A
    // missing attribute and an empty one both give an empty string; where that matters,
    // hasAttribute() is asked first.
    QString attribute(const char* name) const
    {
        return m_xml.attributes().value(QLatin1String(name)).toString().trimmed();
    }

    double number(const QString& text, const char* what)
    {
        const auto value = kit::parseNumber(text);
        if (!value || *value < 0)
            fail(QStringLiteral("%1 应为不小于 0 的数字：%2").arg(QLatin1String(what), text));
        return *value;
    }

    // An attribute that is present but empty counts as true, so bold="" switches bold on.
    bool flag(const QString& text, const char* what)
    {
        if (text.isEmpty() || text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        fail(QStringLiteral("%1 应为 true 或 false：%2").arg(QLatin1String(what), text));
    }

    // The order of the steps matters: the named size comes first, explicit width and height
    // override it, and orientation then turns the result. The margins are checked last, against
    // the final size.
    void readPage(PageSetup& page)
    {
        checkAttributes({"size", "width", "height", "orientation", "margins", "font", "fontsize"});
        const QString size = attribute("size").toUpper();
        if (size == QLatin1String("A4"))
            page.width = 210, page.height = 297;
        else if (size == QLatin1String("A5"))
            page.width = 148, page.height = 210;
        else if (size == QLatin1String("A3"))
            page.width = 297, page.height = 420;
        else if (!size.isEmpty())
            fail(QStringLiteral("未知的纸张 %1（可用 A3、A4、A5，或 width 与 height）").arg(size));
        // size="A4" with width="100" gives 100 x 297 mm.
        if (!attribute("width").isEmpty())
            page.width = number(attribute("width"), "width");
        const QString height = attribute("height");
        // With an automatic height the number in page.height is not used, so the turn and the
        // vertical margin check below leave it out.
        page.autoHeight = height == QLatin1String("auto");
        if (!height.isEmpty() && !page.autoHeight)
            page.height = number(height, "height");
        const QString orientation = attribute("orientation");
        if (orientation == QLatin1String("landscape")) {
            // Swaps only a page that is taller than wide: A4 becomes 297 x 210, while a page
            // already given as 297 x 210 stays.
            if (page.width < page.height && !page.autoHeight)
                std::swap(page.width, page.height);
        } else if (!orientation.isEmpty() && orientation != QLatin1String("portrait")) {
            fail(QStringLiteral("orientation 应为 portrait 或 landscape：%1").arg(orientation));
        }
        readMargins(page, attribute("margins"));
        if (!attribute("font").isEmpty())
            page.fontFamily = attribute("font");
        if (!attribute("fontsize").isEmpty())
            page.fontSize = number(attribute("fontsize"), "fontsize");
        // Equality is refused too, as margins of 105 + 105 on 210 mm paper would leave no room for
        // text.
        if (page.width <= page.marginLeft + page.marginRight)
            fail(QStringLiteral("纸张宽度容不下左右边距"));
        if (!page.autoHeight && page.height <= page.marginTop + page.marginBottom)
            fail(QStringLiteral("纸张高度容不下上下边距"));
        // Moves on to the end of the page element, which run() needs to find the next one;
        // anything nested inside is skipped.
        m_xml.skipCurrentElement();
    }

    // One value for all four, two for top/bottom and left/right, or four
    // (top right bottom left), in millimetres.
    void readMargins(PageSetup& page, const QString& text)
    {
        if (text.isEmpty())
            return;
        QList<double> values;
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << number(part, "margins");
        if (values.size() == 1)
            values = {values[0], values[0], values[0], values[0]};
        else if (values.size() == 2)
            values = {values[0], values[1], values[0], values[1]};
        else if (values.size() != 4)
            fail(QStringLiteral("margins 应为 1、2 或 4 个数字：%1").arg(text));
        page.marginTop = values[0];
        page.marginRight = values[1];
        page.marginBottom = values[2];
        page.marginLeft = values[3];
    }

    Band readBand()
    {
        checkAttributes({});
        Band band;
        while (m_xml.readNextStartElement()) {
            if (!readBandItem(band))
                unknownElement();
        }
        return band;
    }

    // Handles the elements that bands and data sections have in common. On false nothing has been
    // consumed, so the caller can still name the unknown element or refuse it.
    bool readBandItem(Band& band)
    {
        // The name is a view into the reader, so the comparisons are done before anything moves it
        // on.
        const auto name = m_xml.name();
        if (name == QLatin1String("row")) {
            band.rows.append(readRow());
        } else if (name == QLatin1String("text")) {
            // A text directly in a band becomes a row of its own with a single cell.
            band.rows.append(Row{{readText()}, 0, false});
        } else if (name == QLatin1String("line")) {
            checkAttributes({});
            m_xml.skipCurrentElement();
            band.rows.append(Row{{}, 0, true});
        } else {
            return false;
        }
        return true;
    }

    Row readRow()
    {
        checkAttributes({"height"});
        Row row;
        // A minimum only: the layout makes the row taller when its texts need more.
        if (!attribute("height").isEmpty())
            row.minHeight = number(attribute("height"), "height");
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("text"))
                fail(QStringLiteral("<row> 里只能有 <text>"));
            row.cells.append(readText());
        }
        return row;
    }

    TextCell readText()
    {
        checkAttributes({"width", "align", "size", "bold", "format"});
        TextCell cell;
        if (!attribute("width").isEmpty())
            cell.width = number(attribute("width"), "width");
        const QString align = attribute("align");
        if (align == QLatin1String("center"))
            cell.align = Align::Center;
        else if (align == QLatin1String("right"))
            cell.align = Align::Right;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(QStringLiteral("align 应为 left、center 或 right：%1").arg(align));
        if (!attribute("size").isEmpty())
            cell.fontSize = number(attribute("size"), "size");
        // Asks for presence first, because flag() would read a missing attribute as true.
        if (m_xml.attributes().hasAttribute(QLatin1String("bold")))
            cell.bold = flag(attribute("bold"), "bold");
        cell.format = readFormat(attribute("format"));
        // Comes after all the attributes, since it moves the reader to the end element. A nested
        // element is raised as a reader error, which is checked next.
        cell.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(QStringLiteral("<text> 里只能有文字"));
        return cell;
    }

    TextFormat readFormat(const QString& text)
    {
        if (text.isEmpty() || text == QLatin1String("auto"))
            return TextFormat::Auto;
        if (text == QLatin1String("money"))
            return TextFormat::Money;
        if (text == QLatin1String("number"))
            return TextFormat::Number;
        if (text == QLatin1String("date"))
            return TextFormat::Date;
        if (text == QLatin1String("datetime"))
            return TextFormat::DateTime;
        fail(QStringLiteral("format 应为 auto、money、number、date 或 datetime：%1").arg(text));
    }

    // Rows, texts and lines placed directly in the element form the band repeated for each record.
    // Column headers and data footers may stand anywhere among them; several of one kind are
    // joined in file order.
    Section readData()
    {
        checkAttributes({"dataset", "printifempty"});
        Section section;
        section.dataset = attribute("dataset");
        if (section.dataset.isEmpty())
            fail(QStringLiteral("<data> 需要 dataset 属性"));
        if (m_xml.attributes().hasAttribute(QLatin1String("printifempty")))
            section.printIfEmpty = flag(attribute("printifempty"), "printifempty");
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("columnheader"))
                section.header.rows.append(readBand().rows);
            else if (name == QLatin1String("datafooter"))
                section.footer.rows.append(readBand().rows);
            else if (!readBandItem(section.rows))
                unknownElement();
        }
        return section;
    }

    QXmlStreamReader m_xml;
};

} // namespace

std::optional<Template> parseTemplate(const QString& text, QString* error)
{
    // Created outside the try block because the handler still asks it for the line.
    Parser parser(text);
    try {
        return parser.run();
    } catch (const Failure& failure) {
        if (error)
            *error = QStringLiteral("第 %1 行：%2").arg(parser.line()).arg(failure.text);
        return std::nullopt;
    }
}

} // namespace report
