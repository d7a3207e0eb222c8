#pragma once

#include "report/Filler.h"
#include "report/Template.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;
class QPainter;

namespace report
{

// A filled text at its place on the page, in millimetres from the paper's corner.
struct PlacedText {
    QRectF rect;
    QString text;
    QFont font;
    Align align = Align::Left;
};

struct PlacedPage {
    QList<PlacedText> texts;
    QList<QLineF> rules; // millimetres
};

// The template filled with its data and cut into pages.
struct LaidOutReport {
    QSizeF pageSize; // millimetres; a receipt roll's height follows its content
    QList<PlacedPage> pages;
    QStringList unknown; // placeholder names nothing answered, sorted
};

// Fills and places every band. Text is measured on `device` (the printer, the
// PDF writer or the preview's printer), which is also where it will be painted.
LaidOutReport layOut(const Template& tpl, const Variables& variables, const Datasets& datasets,
                     QPaintDevice* device);

// Measures and draws a text wrapped to its width, the same way for both.
double textHeight(const QString& text, const QFont& font, double widthMm, QPaintDevice* device);
void drawText(QPainter& painter, const PlacedText& text);

} // namespace report
