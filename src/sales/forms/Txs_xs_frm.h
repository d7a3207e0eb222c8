#pragma once

#include "goods/GoodsPicker.h"
#include "sales/MemberSaleDraft.h"
#include "sales/MemberSaleInput.h"
#include "sales/SaleMember.h"
#include "sales/forms/EnterDialog.h"
#include "sales/forms/PictureBox.h"

#include <QStringList>
#include <array>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

namespace grid
{
class ListGrid;
}

// "会员消费": the sale of goods and services to the member chosen on the
// member page. The lines live only here until "确定" takes the payment and
// saves the sale; the goods picker adds lines through the sale-line dialog
// while it stays open.
class Txs_xs_frm : public forms::EnterDialog, public goods::GoodsPickerClient
{
    Q_OBJECT
public:
    Txs_xs_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

    const sales::SaleMember& member() const { return m_member; }
    const sales::MemberSaleDraft& draft() const { return m_draft; }

    // The goods picker's client.
    goods::PickerCaller caller() const override;
    void goodsPicked(const goods::GoodsRow& goods) override;
    QList<QVariantMap> lines() const override;
    void dropLinesFrom(int count) override;

    // "本次发型": the picture kept with the sale; false (shown) when the file
    // is no picture.
    bool loadPicture(const QString& path) { return m_pictureBox->load(path); }
    bool hasPicture() const { return m_pictureBox->hasPicture(); }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnDesignClick();
    void sEdit1Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCustomer();
    QWidget* buildLines();
    QWidget* buildSale();
    QWidget* buildHidden();
    QWidget* buildPicture();
    void FormShow();
    void fillHandlerPicker();
    void refreshLines(int current = -1);
    void refreshTotals();
    void showPoints();
    void showTypedPoints();
    void paymentKindChanged();
    QString paymentKindCaption() const;
    int currentLine() const;
    // What the operator entered, with the amount as saleAmount() read it.
    sales::MemberSaleInput input(double amount, double points) const;
    // True when the sale was saved.
    bool save();

    Tdm& m_dm;
    sales::SaleMember m_member;
    sales::MemberSaleDraft m_draft;
    QList<double> m_linePoints;
    QStringList m_staffIds;
    bool m_busy = false;

    std::array<QLineEdit*, 8> m_customer{};
    grid::ListGrid* m_grid = nullptr;
    QDateTimeEdit* m_bought = nullptr;
    QDateTimeEdit* m_installed = nullptr;
    QLineEdit* m_barcode = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_points = nullptr;
    QLineEdit* m_commission = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QComboBox* m_rating = nullptr;
    QLineEdit* m_billNo = nullptr;
    QButtonGroup* m_paymentKinds = nullptr;
    QLineEdit* m_copies = nullptr;
    QLineEdit* m_spec = nullptr;
    QLineEdit* m_model = nullptr;
    std::array<QLineEdit*, 4> m_others{};
    sales::forms::PictureBox* m_pictureBox = nullptr;
};
