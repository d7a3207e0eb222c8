#pragma once

#include "core/Outcome.h"
#include "workbook/ColumnMapping.h"
#include "workbook/Sheet.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

// The four steps both imports take: choose the workbook, preview its first
// sheet, map its columns to fields, import. The pages have no tabs: only
// the wizard's own buttons move between them.
class ImportWizard : public QDialog
{
    Q_OBJECT
public:
    // What an import stores and how step four shows it: the rows of
    // `table` added, their `shownColumns` under their captions of `section`.
    struct Target {
        QString table;
        QString section;
        QStringList shownColumns;
    };

    ImportWizard(const QString& caption, QList<workbook::ImportField> fields, QStringList required,
                 Target target, QWidget* parent);
    ~ImportWizard() override;

    int step() const; // 0 to 3
    const workbook::Sheet& sheet() const { return m_sheet; }
    // The sheet's column titles, from row 0.
    QStringList titles() const { return m_titles; }

public Q_SLOTS:
    void RzBitBtn8Click(); // "下一步" of step one: read the workbook
    void RzBitBtn1Click(); // "下一步" of step two: the mapping editor
    void RzBitBtn2Click(); // "下一步" of step three: check the mapping
    void RzBitBtn7Click(); // "导入"
    void browseClick();

protected:
    // While rows are stored the wizard stays open, so its result tells
    // what happened.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    // A refusal before the file is read (empty: none).
    virtual QString refusalBeforeReading() const { return {}; }
    // Stores every row; `progress` takes the sheet rows done.
    virtual core::Result<int> runImport(const workbook::Sheet& sheet,
                                        const workbook::Mapping& mapping,
                                        const QList<workbook::ImportField>& fields,
                                        const std::function<void(int)>& progress) = 0;
    // After "数据导入成功" was shown.
    virtual void imported() {}

    void setStatusText(const QString& text);

private:
    QWidget* buildFilePage();
    QWidget* buildPreviewPage();
    QWidget* buildMappingPage();
    QWidget* buildImportPage();
    QWidget* page(const QString& title, const QString& prompt, QWidget* body, QPushButton* next);
    void fillMappingEditor();
    void showAddedRows(qint64 afterId);

    QList<workbook::ImportField> m_fields;
    QStringList m_required;
    Target m_target;
    workbook::Sheet m_sheet;
    QStringList m_titles;
    std::optional<workbook::Mapping> m_mapping;
    bool m_importing = false;

    QStackedWidget* m_pages;
    QLineEdit* m_path;
    QTableView* m_preview;
    QTableWidget* m_mappingGrid;
    QTableWidget* m_result;
    QProgressBar* m_progress;
    QPushButton* m_import;
    QLabel* m_status;
    class SheetModel;
    SheetModel* m_previewModel;
};
