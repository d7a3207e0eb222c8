#pragma once

#include "counts/CountConsumption.h"
#include "counts/forms/CountMember.h"
#include "sales/forms/EnterDialog.h"

#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class Tdm;
namespace grid
{
class ListGrid;
}

// "会员计次消费": the member handed over uses counts he holds. A double-click
// on a stored-goods row asks the count and the staff, the lines collect
// below, and "确定" stores them all at once.
class Txs_chongsp_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Txs_chongsp_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent = nullptr);

    // The sale-line dialog in count mode; tests hand in their own.
    using AskCount =
        std::function<std::optional<counts::Taken>(const counts::HeldGroup&, QWidget*)>;
    void setAskCount(AskCount ask) { m_askCount = std::move(ask); }

    const counts::ConsumptionList& lines() const { return m_lines; }

public Q_SLOTS:
    void DBGridEh1DblClick();
    void N1Click();
    void sBitBtn1Click();
    void sBitBtn2Click();

private:
    QWidget* buildHeader();
    QWidget* buildButtons();
    void loadStoredGoods();
    void showLines();
    std::optional<counts::HeldGroup> currentGroup() const;
    int handlerId() const;

    Tdm& m_dm;
    counts::forms::CountMember m_member;
    AskCount m_askCount;
    counts::ConsumptionList m_lines;
    QStringList m_staffIds;

    grid::ListGrid* m_stored = nullptr;
    grid::ListGrid* m_lineGrid = nullptr;
    QDateTimeEdit* m_date = nullptr;
    QLineEdit* m_note = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_copies = nullptr;
    QCheckBox* m_print = nullptr;
};
