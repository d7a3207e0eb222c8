#pragma once

#include "grid/LookupForm.h"

// "会员退卡记录": the card refunds of a range of days (退卡日期), a full-text
// filter over them (sEdit1 "查找条件："), "导出", and a double-click that
// opens the refund's detail "会员退卡信息".
class Thytk_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Thytk_frm(QWidget* parent = nullptr);

    void showRefund();

protected:
    grid::Statement searchQuery() const override;
    void afterSearch() override;
};
