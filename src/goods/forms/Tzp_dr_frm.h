#pragma once

#include "workbook/forms/ImportWizard.h"

// "商品导入": goods from a workbook into one category; closes with OK after
// an import.
class Tzp_dr_frm : public ImportWizard
{
    Q_OBJECT
public:
    Tzp_dr_frm(const QString& categoryKey, const QString& categoryName, QWidget* parent = nullptr);

protected:
    core::Result<int> runImport(const workbook::Sheet& sheet, const workbook::Mapping& mapping,
                                const QList<workbook::ImportField>& fields,
                                const std::function<void(int)>& progress) override;
    void imported() override { accept(); }

private:
    QString m_categoryKey;
};
