#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace report
{

// How the values of a text's placeholders are written. Auto: numbers in their
// plain form (up to four decimals), dates as "yyyy-MM-dd", texts as they are.
// Money writes numbers with two decimals; texts are never reformatted.
enum class TextFormat { Auto, Money, Number, Date, DateTime };

enum class Align { Left, Center, Right };

// One text object: a cell of a row, `width` millimetres wide (0: an equal share
// of what the fixed cells of its row leave).
struct TextCell {
    QString text;
    double width = 0;
    Align align = Align::Left;
    double fontSize = 0; // points; 0: the page's size
    bool bold = false;
    TextFormat format = TextFormat::Auto;
};

// A line of a band: its cells side by side, as tall as its tallest cell (at
// least `minHeight` mm). A rule is a thin horizontal line across the page.
struct Row {
    QList<TextCell> cells;
    double minHeight = 0;
    bool rule = false;
};

struct Band {
    QList<Row> rows;
    bool isEmpty() const { return rows.isEmpty(); }
};

// A part of the body in file order: a band printed once (title, summary), or a
// data band printing `rows` once per row of its dataset, with its column header
// (repeated on every page it runs on) and its data footer.
struct Section {
    QString dataset; // empty: printed once
    Band header;
    Band rows;
    Band footer;
    bool printIfEmpty = false;
    bool isData() const { return !dataset.isEmpty(); }
};

struct PageSetup {
    double width = 210; // millimetres, as printed (after the orientation)
    double height = 297;
    bool autoHeight = false; // a receipt roll: one page as long as its content
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString fontFamily = QStringLiteral("WenQuanYi Micro Hei");
    double fontSize = 10;
};

struct Template {
    PageSetup page;
    Band pageHeader;
    Band pageFooter;
    QList<Section> sections;
};

// Parses the text of a template. On failure, `error` says what and on which line.
std::optional<Template> parseTemplate(const QString& text, QString* error);

} // namespace report
