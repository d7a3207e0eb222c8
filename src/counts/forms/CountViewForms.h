#pragma once

#include "core/Outcome.h"
#include "counts/forms/CountMember.h"

#include <QDialog>
#include <functional>

class Tdm;
namespace grid
{
class ListGrid;
struct Statement;
} // namespace grid

// One member's count views, opened from the member list: what he holds per
// item, his purchases, his consumption rows. The two record views delete a
// row from their pop-up menu and reopen at the same row.
class CountView : public QDialog
{
    Q_OBJECT
public:
    grid::ListGrid* grid() const { return m_grid; }
    void reload();

protected:
    CountView(Tdm& dm, const counts::forms::CountMember& member, const QString& caption,
              QWidget* parent);
    virtual grid::Statement query() const = 0;
    // The row's deletion through `remove`, its outcome shown.
    void deleteCurrent(const std::function<core::Outcome(Tdm&, qint64)>& remove);
    // A column title from [sp], as the goods list names it.
    QString goodsTitle(const char* key, const char* fallback) const;

    Tdm& m_dm;
    counts::forms::CountMember m_member;
    grid::ListGrid* m_grid = nullptr;
};

// "会员存储商品": the remaining counts per item, refunds left out; printed.
class Tchongsp_ck_frm : public CountView
{
    Q_OBJECT
public:
    Tchongsp_ck_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent = nullptr);
public Q_SLOTS:
    void printClick();
    void designClick();

protected:
    grid::Statement query() const override;
};

// "会员冲次记录": the member's purchases; "删除" takes one back with its stock.
class Tchongsp_xx_frm : public CountView
{
    Q_OBJECT
public:
    Tchongsp_xx_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent = nullptr);
public Q_SLOTS:
    void N1Click();

protected:
    grid::Statement query() const override;
};

// "会员冲次消费": the member's consumption rows; "删除商品" gives one back.
class Tchongsp_xsxx_frm : public CountView
{
    Q_OBJECT
public:
    Tchongsp_xsxx_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent = nullptr);
public Q_SLOTS:
    void N1Click();

protected:
    grid::Statement query() const override;
};
