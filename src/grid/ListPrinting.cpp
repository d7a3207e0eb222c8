/*
 * Turns a list on screen into a report: the shown rows become a dataset, the template is loaded,
 * and the filled report goes to the preview or to the designer. Both ways build a fresh report and
 * share one preparation step, so they work on the same data.
 */
#include "grid/ListPrinting.h"

#include "grid/ListGrid.h"
#include "report/Report.h"

namespace grid
{

report::Dataset listDataset(const ListModel& model, const QString& name)
{
    const RowSet& rows = model.rows();
    QStringList fields;
    for (int f = 0; f < rows.fieldCount(); ++f)
        fields << rows.fieldName(f);
    report::Dataset dataset(name, fields);
    // The row numbers index the RowSet directly, and the values go in the same field order as the
    // names above.
    for (int row : model.shownRows()) {
        QVariantList values;
        values.reserve(rows.fieldCount());
        for (int f = 0; f < rows.fieldCount(); ++f)
            values << rows.value(row, f);
        dataset.appendRow(values);
    }
    return dataset;
}

bool prepareListReport(report::Report& report, const ListGrid& grid, const ListReport& spec)
{
    if (!report.load(spec.templateName))
        return false;
    // Reached with a loaded template only; on a failed load the callers open no window.
    report.setDataset(listDataset(*grid.model(), spec.datasetName));
    FillColumnVariables(report.variables(), grid.columns(), grid.columnsInOrder(), spec.titles);
    return true;
}

void printList(const ListGrid& grid, const ListReport& spec, QWidget* parent)
{
    report::Report report;
    if (prepareListReport(report, grid, spec))
        report.preview(parent);
}

void designList(const ListGrid& grid, const ListReport& spec, QWidget* parent)
{
    report::Report report;
    if (prepareListReport(report, grid, spec))
        report.design(parent);
}

} // namespace grid
