#pragma once

#include "grid/LookupForm.h"

class QComboBox;

// "会员办卡日期查询信息": the members issued in a range of days, of one
// consultant (cbb_jbr) or "所有"; stopped cards orange, refunded ones red.
class Thy_ck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Thy_ck_frm(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;

private:
    QComboBox* m_consultant;
};
