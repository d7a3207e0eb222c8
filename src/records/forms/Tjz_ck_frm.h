#pragma once

#include "grid/LookupForm.h"

class QComboBox;
class QLineEdit;

// "会员结账单查看": the payment rows of the sales of a range of days, by
// payment kind (cmbJieZFS), name part and a full-text box (sEdit1);
// "查看明细" opens the bill's sale, "删除账单" deletes that sale.
class Tjz_ck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tjz_ck_frm(QWidget* parent = nullptr);

    void showDetails();
    void deleteBill();

protected:
    grid::Statement searchQuery() const override;
    void afterSearch() override;

private:
    QComboBox* m_kind;
    QLineEdit* m_fullText;
};
