/*
 * Shows the report in Qt's print preview dialog, which requests its pages by a signal that paint()
 * answers, and adds a PDF export to its toolbar. The handlers capture this and the local dialog,
 * which is sound because the dialog runs modally inside the call.
 */
#include "kit/forms/FileDialogs.h"
#include "kit/forms/Forms.h"
#include "report/Report.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace report
{

void Report::preview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(QStringLiteral("预览"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { paint(*target); });
    // The dialog offers no accessor for its toolbar, so it is looked up by type; without one the
    // preview just lacks the export.
    if (QToolBar* toolbar = dialog.findChild<QToolBar*>()) {
        QAction* pdf = toolbar->addAction(QStringLiteral("导出PDF"));
        pdf->setObjectName(QStringLiteral("actExportPdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [this, &dialog] {
            const kit::FileChoice choice = kit::fileDialogs().saveFile(
                &dialog, QStringLiteral("导出PDF"), QString(), {QStringLiteral("PDF (*.pdf)")});
            if (choice.cancelled())
                return;
            // "a" becomes "a.pdf", while "A.PDF" stays as it is.
            const bool named = choice.path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
            exportPdf(named ? choice.path : choice.path + QStringLiteral(".pdf"));
        });
    }
    dialog.resize(900, 700);
    kit::runModal(dialog);
}

} // namespace report
