#pragma once

#include "report/Dataset.h"
#include "report/Template.h"
#include "report/Variables.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace report
{

// Datasets of a report by their case-folded name.
using Datasets = QHash<QString, Dataset>;
QString datasetKey(const QString& name);

// What a placeholder can read while a text is filled: the variables, the
// datasets with the row each one stands on (the first row outside its own
// data band), and the page numbers.
struct FillContext {
    const Variables* variables = nullptr;
    const Datasets* datasets = nullptr;
    QHash<QString, int> currentRow; // by dataset key
    int page = 0;
    int pages = 0;
    QSet<QString>* unknown = nullptr; // collects the names nothing answered
};

// Replaces every placeholder of `text` in one pass from left to right: a value
// is written as it is and never searched for placeholders again. Placeholders:
// [variable], [dataset."field"], [sum(dataset."field")], [count(dataset)],
// [#page], [#pages]. A name that nothing answers prints nothing.
QString fillText(const QString& text, const FillContext& context, TextFormat format);

// One value as a template writes it.
QString formatValue(const QVariant& value, TextFormat format);

// The sum of a field over all rows of a dataset, in whole ten-thousandths
// (a value that is not a number counts as 0).
double sumField(const Dataset& dataset, const QString& field);

} // namespace report
