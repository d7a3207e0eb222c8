#pragma once

#include "counts/forms/CountMember.h"
#include "goods/GoodsRow.h"
#include "sales/forms/EnterDialog.h"

#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class Tdm;

// "会员充次": the member handed over buys counts of one item. Closes with
// OK once the purchase is stored.
class Thy_chongsp_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Thy_chongsp_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent = nullptr);

    // The goods picker; tests hand in their own.
    using Picker = std::function<std::optional<goods::GoodsRow>(QWidget*)>;
    void setPicker(Picker picker) { m_picker = std::move(picker); }

public Q_SLOTS:
    void SpeedButton3Click();
    void sBitBtn1Click();
    void sBitBtn2Click();

private:
    QWidget* buildPurchase();
    QWidget* buildButtons();
    void countTyped();
    void amountTyped();
    int staffIdAt(const QComboBox* box) const;
    void finish(double remaining);

    Tdm& m_dm;
    counts::forms::CountMember m_member;
    Picker m_picker;
    std::optional<goods::GoodsRow> m_goods;
    double m_unitPrice = 0; // P: the first group's unit price
    double m_held = 0;      // R: the first group's remaining count
    double m_percent = 0;   // 会员充次员工提成
    QStringList m_staffIds;

    QDateTimeEdit* m_date = nullptr;
    QLineEdit* m_goodsName = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_commission = nullptr;
    QComboBox* m_consultant = nullptr;
    QComboBox* m_handler = nullptr;
    QCheckBox* m_useByOn = nullptr;
    QDateEdit* m_useBy = nullptr;
    QCheckBox* m_print = nullptr;
};
