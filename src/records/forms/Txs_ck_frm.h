#pragma once

#include "grid/LookupForm.h"

class QPushButton;

// "会员消费查看": the sales and returns of a range of days, both today at
// first, with their member; "查看明细" opens the row's detail, "删除" puts
// the sale back, "打印" and "设计" work on the list's template.
class Txs_ck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Txs_ck_frm(QWidget* parent = nullptr);

    void showDetails();
    void deleteSale();

private:
    void buildColumns();
    void buildButtons();

    QPushButton* m_details = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_design = nullptr;
};
