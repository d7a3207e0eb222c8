#pragma once

#include "grid/ColumnVariables.h"

#include <QString>

class QWidget;

namespace report
{
class Dataset;
class Report;
} // namespace report

namespace grid
{

class ListGrid;
class ListModel;

// What "打印" and "设计" of a list use: the template as the form names it
// ("report\\3_会员消费查看.fr3"), the name of the dataset it reads (as a
// rule the template's base name) and the column titles it gets.
struct ListReport {
    QString templateName;
    QString datasetName;
    TitleLevels titles = TitleLevels::Whole;
};

// The list's rows as shown (filters and sort applied) with every field of
// its query, hidden ones included, under the dataset name.
report::Dataset listDataset(const ListModel& model, const QString& name);

// Loads the template (a missing one shows "表格文件不存在" and gives false),
// hands it the list's dataset and fills its column variables.
bool prepareListReport(report::Report& report, const ListGrid& grid, const ListReport& spec);

// "打印": the preview of the list, from which the operator prints.
void printList(const ListGrid& grid, const ListReport& spec, QWidget* parent = nullptr);
// "设计": the designer on the list's template, modal; saving writes the file.
void designList(const ListGrid& grid, const ListReport& spec, QWidget* parent = nullptr);

} // namespace grid
