#pragma once

#include "core/Outcome.h"
#include "report/Dataset.h"
#include "report/Filler.h"
#include "report/Layout.h"
#include "report/Template.h"
#include "report/Variables.h"

#include <QString>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace report
{

// What load() does when the template file is not there.
enum class IfMissing { Tell, Quiet };

// The full path of a template as the forms name it: "report\\提货单.fr3" is
// the file report/提货单.fr3 in the home folder; an absolute path stays as it is.
QString templatePath(const QString& fileName);

// One report: a template loaded from its file, the variables and the named
// datasets it reads, and the ways out (preview, printer, PDF, designer).
//
//     report::Report receipt;
//     if (receipt.load(QStringLiteral("report\\提货单.fr3"))) {
//         receipt.variables().set(QStringLiteral("店别"), dm().ShopMarker);
//         receipt.setDataset(report::Dataset::fromQuery(QStringLiteral("frxDBDataset2"), lines));
//         receipt.print(printerName, copies);
//     }
class Report
{
public:
    // Loads the template. A missing file shows "表格文件不存在" (IfMissing::Tell);
    // a file that is no template shows what is wrong and where. On false the
    // report keeps the file name but has no template: its preview is one empty page.
    bool load(const QString& fileName, IfMissing ifMissing = IfMissing::Tell);
    // The same, showing nothing: refused "表格文件不存在" for a missing file,
    // failed with what is wrong for one that cannot be read or is no template.
    core::Outcome tryLoad(const QString& fileName);
    bool isLoaded() const { return m_template.has_value(); }
    QString fileName() const { return m_fileName; }

    // The template as text, for the designer. setTemplateText takes a new text
    // only when it parses; `error` says what is wrong otherwise.
    QString templateText() const { return m_text; }
    bool setTemplateText(const QString& text, QString* error = nullptr);
    // Writes the template text to its file in one step; a failure is shown.
    bool save();

    Variables& variables() { return m_variables; }
    const Variables& variables() const { return m_variables; }
    // Adds a dataset, or replaces the one of the same name.
    void setDataset(const Dataset& dataset);
    const Dataset* dataset(const QString& name) const;
    void clearDatasets() { m_datasets.clear(); }

    // The filled pages, measured on the device they will be painted on.
    LaidOutReport layOut(QPaintDevice* device) const;
    // Sets the device's paper to the report's and paints every page; the
    // device must not be painting yet. False when the painter cannot begin.
    // `unknown` receives the placeholder names nothing answered.
    bool paint(QPagedPaintDevice& device, int copies = 1, QStringList* unknown = nullptr) const;

    // Writes the report to a PDF file; a file that cannot be written is shown.
    bool exportPdf(const QString& path) const;
    // Prints without a dialog on the printer of that name (a queue of that
    // name, else one so described: findPrinterQueue()), `copies` times (0 or
    // less prints nothing). A printer that does not exist, or fails, is
    // shown with a clear message and false; nothing else is touched. Without a
    // template (load() failed and said why) nothing prints.
    bool print(const QString& printerName, int copies = 1) const;
    // The same, showing nothing: refused with the reason ("找不到打印机“…”")
    // when no printer answers or there is no template, failed when the
    // printer failed. For a caller that tells the operator in its own words.
    core::Outcome tryPrint(const QString& printerName, int copies = 1) const;

    // The preview, from which the operator prints or saves a PDF (modal).
    void preview(QWidget* parent = nullptr) const;
    // The designer on this report's template (modal); true when it saved the file.
    bool design(QWidget* parent = nullptr);

private:
    QString m_fileName;
    QString m_text;
    std::optional<Template> m_template;
    Variables m_variables;
    Datasets m_datasets;
};

} // namespace report
