#pragma once

#include "goods/GoodsRow.h"
#include "kit/forms/TeardownGuard.h"
#include "sales/CommissionReduction.h"
#include "sales/LineCommission.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"
#include "sales/forms/EnterDialog.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class Tdm;

// The "销售选择" dialog in which the operator confirms or edits one sale
// line: price, quantity, the two discounts and "折上折", the amount, and up to
// three staff with their shares. The member-consumption and the front-desk
// variants differ only in what the constructor sets up.
class SaleLineDialog : public forms::EnterDialog
{
    Q_OBJECT
public:
    enum class Note { NewLine, ExistingLine, EditLine };

    void setNote(Note note);
    // The line's values into the boxes and the pickers at its staff (the
    // empty entry for an id not in the list). Without the helper, his picker
    // and share are neither shown nor given back.
    void setLine(const sales::SaleLine& line, bool withHelper = true);
    // The goods picker's current row: its goods earn the shares, and its
    // type and stock decide the stock question.
    void setPickedGoods(const goods::GoodsRow& goods);
    // Editing a line of the caller's list: the stock is read again on "确定".
    void setEditing(bool editing);
    void setReduction(const sales::CommissionReduction& reduction);
    void setRounding(const sales::Rounding& rounding);
    // [取整设置] as read when the dialog was made, unless set.
    const sales::Rounding& rounding() const { return m_rounding; }

    // The line as confirmed; the shares carry the reduction set.
    sales::SaleLine line() const;
    // "累计": rewrite the goods' existing line rather than add a second one.
    bool accumulate() const;

    // The share of a staff member in role 0, 1 or 2 from the dialog's
    // values at this moment; called when a picker changes, and for the
    // technician and assistant already chosen when a figure of the line does.
    double CalcCommission(const QString& staffId, const QString& goodsId, int role);

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void recalcAmount();

protected:
    SaleLineDialog(Tdm& dm, sales::LineDialogKind kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Count mode of the member-consumption dialog.
    void setCountGoods(int goodsId);

private:
    void build();
    void pickerChanged(int role);
    void figuresChanged();
    void discountLeft(QLineEdit* box);
    sales::LineFigures figures() const;
    double shownAmount() const;
    QString goodsIdText() const;
    bool confirmStock();
    bool readHelper(double& value);
    void setHelperValue(double value);
    void selectStaff(QComboBox* picker, int staffId);
    int staffIdAt(const QComboBox* picker) const;

    Tdm& m_dm;
    sales::LineDialogKind m_kind;
    sales::SaleLine m_line;
    goods::GoodsRow m_goods;
    bool m_hasPickedGoods = false;
    bool m_editing = false;
    bool m_withHelper = true;
    bool m_countMode = false;
    int m_countGoodsId = 0;
    sales::CommissionReduction m_reduction;
    sales::Rounding m_rounding;
    QStringList m_staffIds;
    QStringList m_staffNames;
    std::array<double, 2> m_base{0, 0};
    double m_helper = 0;

    QLabel* m_note = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_categoryDiscount = nullptr;
    QLineEdit* m_memberDiscount = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_amount = nullptr;
    std::array<QComboBox*, 3> m_pickers{};
    QLineEdit* m_helperText = nullptr;        // the member-consumption variant
    QDoubleSpinBox* m_helperNumber = nullptr; // the front-desk variant
    QList<QWidget*> m_helperWidgets;
    QCheckBox* m_doubleDiscount = nullptr;
    QCheckBox* m_accumulate = nullptr;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
