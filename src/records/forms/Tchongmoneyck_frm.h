#pragma once

#include "grid/LookupForm.h"

// "会员充值查询": the recharges of a range of days; "查找" leaves out refunds
// and package recharges, Enter matches the card number; "删除" takes a
// recharge back from its member.
class Tchongmoneyck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tchongmoneyck_frm(QWidget* parent = nullptr);

    void deleteRecharge();

protected:
    grid::Statement searchQuery() const override;
    grid::Statement cardQuery() const override;
};
