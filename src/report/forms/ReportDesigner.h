#pragma once

#include "report/Report.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;

namespace report
{

// The designer: the template's text beside a live preview filled with the
// report's own variables and datasets. "保存" writes the file, but only a text
// that parses; closing with changes asks first.
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(const Report& report, QWidget* parent = nullptr);

    bool saved() const { return m_saved; }
    QString savedText() const { return m_report.templateText(); }

    void done(int result) override;

private:
    void refresh();
    bool save();

    Report m_report;
    QPrinter m_printer;
    QTimer m_timer;
    QPlainTextEdit* m_text = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_status = nullptr;
    bool m_dirty = false;
    bool m_saved = false;
};

} // namespace report
