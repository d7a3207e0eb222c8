#pragma once

#include "sales/LinePricing.h"
#include "sales/SaleLine.h"
#include "sales/forms/EnterDialog.h"

class QLabel;
class QLineEdit;

// "客户退货选择": the price, discount and quantity of one return line. The
// total beside them (with the category discount, cut by [取整设置]) only
// shows the operator the goods' worth; the line keeps its own amount rule.
class Tkhth_xz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Tkhth_xz_frm(const sales::Rounding& rounding, QWidget* parent = nullptr);

    enum class Note { NewLine, ExistingLine, EditLine };
    void setNote(Note note);
    // Fills the boxes from `line`; the category discount box only when asked.
    void setLine(const sales::SaleLine& line, bool showCategory = true);
    // The line given to setLine() with the figures of the boxes.
    const sales::SaleLine& line() const { return m_line; }

    // The total as the dialog shows it.
    static double shownTotal(double price, double discount, double quantity, double category,
                             const sales::Rounding& rounding);

public Q_SLOTS:
    void btnConfirmClick();

private:
    void refreshTotal();

    sales::Rounding m_rounding;
    sales::SaleLine m_line;
    QLabel* m_text = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_category = nullptr;
};
