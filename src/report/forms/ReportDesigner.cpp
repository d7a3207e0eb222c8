/*
 * Edits a template as text beside a preview, on the dialog's own copy of the report. Each change
 * marks the text dirty and restarts a timer; when it fires, the text is parsed into the copy and
 * the preview repainted. Saving parses first and writes only what parsed. Closing goes through
 * done(), which asks about unsaved changes.
 */
#include "report/forms/ReportDesigner.h"

#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace report
{

ReportDesigner::ReportDesigner(const Report& report, QWidget* parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - %1").arg(QFileInfo(report.fileName()).fileName()));
    // With full page on, the painter's origin is the corner of the paper, not of the printable
    // area.
    m_printer.setFullPage(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memTemplate"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A template that is not there yet starts from an empty page to design on.
    m_text->setPlainText(report.isLoaded() ? report.templateText()
                                           : QStringLiteral("<report>\n  <page size=\"A4\"/>\n"
                                                            "  <title>\n    <text></text>\n"
                                                            "  </title>\n</report>\n"));

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewPane"));
    // The handler uses m_status, which is created further down; that works because the preview
    // asks for pages only once it is shown or updated.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QStringList unknown;
        m_report.paint(*printer, 1, &unknown);
        if (!unknown.isEmpty())
            m_status->setText(
                QStringLiteral("没有值的名称：%1").arg(unknown.join(QStringLiteral("、"))));
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_text);
    splitter->addWidget(m_preview);
    splitter->setSizes({550, 550});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    auto* saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    connect(saveButton, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(closeButton, &QPushButton::clicked, this, &ReportDesigner::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // The preview follows the text once typing pauses.
    m_timer.setSingleShot(true);
    // Each change restarts the 400 ms, so a burst of typing is parsed once, after its last key.
    m_timer.setInterval(400);
    connect(&m_timer, &QTimer::timeout, this, &ReportDesigner::refresh);
    // Connected after the first setPlainText, so loading the template does not count as a change.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        m_dirty = true;
        m_timer.start();
    });
    resize(1100, 720);
}

void ReportDesigner::refresh()
{
    QString error;
    if (!m_report.setTemplateText(m_text->toPlainText(), &error)) {
        // The preview is not repainted here and goes on showing its last pages while the text is
        // half typed.
        m_status->setText(error);
        return;
    }
    // Cleared before the repaint, because painting may put the list of names without a value here.
    m_status->clear();
    m_preview->updatePreview();
}

bool ReportDesigner::save()
{
    // A refresh still pending would clear the "已保存" note shortly after it appears.
    m_timer.stop();
    QString error;
    if (!m_report.setTemplateText(m_text->toPlainText(), &error)) {
        kit::messenger().error(QStringLiteral("表格文件格式错误，没有保存。%1").arg(error));
        return false;
    }
    // A failed write leaves m_dirty set, so closing still asks.
    if (!m_report.save())
        return false;
    m_dirty = false;
    m_saved = true;
    m_status->setText(QStringLiteral("已保存"));
    m_preview->updatePreview();
    return true;
}

// Accepting, rejecting, Esc and the window's close button all end here. Cancel, or Yes with a save
// that fails, keeps the dialog open; No drops the changes.
void ReportDesigner::done(int result)
{
    if (m_dirty) {
        const kit::Answer answer =
            kit::messenger().ask(QStringLiteral("表格已修改，是否保存？"), QStringLiteral("提示"),
                                 kit::Buttons::YesNoCancel, kit::Severity::Question);
        if (answer == kit::Answer::Cancel || (answer == kit::Answer::Yes && !save()))
            return;
    }
    QDialog::done(result);
}

bool Report::design(QWidget* parent)
{
    ReportDesigner designer(*this, parent);
    kit::runModal(designer);
    if (designer.saved())
        setTemplateText(designer.savedText());
    return designer.saved();
}

} // namespace report
