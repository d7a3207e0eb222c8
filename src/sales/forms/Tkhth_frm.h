#pragma once

#include "goods/GoodsPicker.h"
#include "sales/Customer.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"
#include "sales/forms/EnterDialog.h"

#include <QList>
#include <array>

class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

namespace grid
{
class ListGrid;
}

// "客户退货": the goods a member brings back, paid back in cash. The lines
// live only here until "确定" saves the return; the goods picker adds lines
// through the return-line dialog while it stays open.
class Tkhth_frm : public forms::EnterDialog, public goods::GoodsPickerClient
{
    Q_OBJECT
public:
    Tkhth_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

    const sales::SaleMember& member() const { return m_member; }
    const QList<sales::SaleLine>& returnLines() const { return m_lines; }

    // The goods picker's client.
    goods::PickerCaller caller() const override;
    void goodsPicked(const goods::GoodsRow& goods) override;
    QList<QVariantMap> lines() const override;
    void dropLinesFrom(int count) override;

public Q_SLOTS:
    void btnConfirmClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void sEdit1Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCustomer();
    QWidget* buildLines();
    QWidget* buildReturn();
    QWidget* buildHidden();
    void refreshLines(int current = -1);
    void refreshTotals();
    void showPointsOf(double amount);
    int currentLine() const;
    // True when the return was saved.
    bool save();

    Tdm& m_dm;
    sales::SaleMember m_member;
    sales::CardKindTerms m_terms;
    sales::Rounding m_rounding;
    QList<sales::SaleLine> m_lines;
    bool m_busy = false;

    grid::ListGrid* m_grid = nullptr;
    QDateTimeEdit* m_bought = nullptr;
    QDateTimeEdit* m_installed = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_points = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_spec = nullptr;
    QLineEdit* m_model = nullptr;
    std::array<QLineEdit*, 3> m_others{};
};
