#pragma once

#include "kit/forms/Forms.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

// "会员退卡信息": one card refund, read only: the member (option "memberId")
// as he stands now, the refund's day, amounts, handler and note as the
// refund list passes them, and the counts he held with what each was refunded.
class THyTKInfo_Frm : public QDialog
{
    Q_OBJECT
public:
    explicit THyTKInfo_Frm(const kit::FormOptions& options, QWidget* parent = nullptr);

private:
    QLineEdit* box(const QString& name, const QString& text = {});
    void load(int memberId);

    QTableWidget* m_counts;
};
