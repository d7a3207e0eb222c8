#pragma once

#include "grid/LookupForm.h"

// "会员卡操作": the transfers between members, two-level titles, a search
// over both members; nothing is deleted here.
class Tck_cardoperate_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tck_cardoperate_frm(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;
};

// "会员计次消费查看": the counts used, shown positive, the items of one
// consumption together; Enter in the box runs nothing.
class Tchongsp_xsck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tchongsp_xsck_frm(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;
};

// "会员充次查看": the counts bought, with their handler.
class Tchongsp_xxck_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Tchongsp_xxck_frm(QWidget* parent = nullptr);

protected:
    grid::Statement searchQuery() const override;
};
