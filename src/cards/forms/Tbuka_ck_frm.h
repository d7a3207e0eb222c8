#pragma once

#include "grid/LookupForm.h"

// "补/换卡记录": the card re-issues of a range of days, both today at first.
class Tbuka_ck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tbuka_ck_frm(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;
};
