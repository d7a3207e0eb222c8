#pragma once

#include "workbook/forms/ImportWizard.h"

// "客户导入": members from a workbook, all of the card kind chosen before.
class Tkh_dr_frm : public ImportWizard
{
    Q_OBJECT
public:
    Tkh_dr_frm(int cardKindId, const QString& cardKindName, QWidget* parent = nullptr);

protected:
    QString refusalBeforeReading() const override;
    core::Result<int> runImport(const workbook::Sheet& sheet, const workbook::Mapping& mapping,
                                const QList<workbook::ImportField>& fields,
                                const std::function<void(int)>& progress) override;

private:
    int m_cardKindId;
    QString m_cardKindName;
};
