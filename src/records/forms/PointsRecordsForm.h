#pragma once

#include "grid/LookupForm.h"
#include "records/PointsRecords.h"

// The base of "兑换积分查看" (Tdhsp_ck_frm) and "赠送积分查看"
// (Taddjf_ck_frm): "查找" over name, card and initials, Enter on the whole
// card, "删除" undoing the record.
class PointsRecordsForm : public grid::LookupForm
{
    Q_OBJECT
public:
    void deleteRecord();

protected:
    PointsRecordsForm(records::PointsRecords list, QWidget* parent);
    grid::Statement searchQuery() const override;
    grid::Statement cardQuery() const override;

private:
    records::PointsRecords m_list;
};

class Tdhsp_ck_frm : public PointsRecordsForm
{
    Q_OBJECT
public:
    explicit Tdhsp_ck_frm(QWidget* parent = nullptr);
};

class Taddjf_ck_frm : public PointsRecordsForm
{
    Q_OBJECT
public:
    explicit Taddjf_ck_frm(QWidget* parent = nullptr);
};
