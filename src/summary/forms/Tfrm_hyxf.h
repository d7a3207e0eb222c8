#pragma once

#include "grid/LookupForm.h"

// "会员消费统计": per member who paid for a sale in the period, his balances
// at its start and end, what he spent by kind and what came in. Read only,
// no printing; empty until "查找". The consumption hub embeds it.
class Tfrm_hyxf : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tfrm_hyxf(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;
};
