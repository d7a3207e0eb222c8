#pragma once

#include "desk/Checkout.h"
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
class QPushButton;
class Tdm;

// "结账": the checkout of one open front-desk bill. It shows the customer
// and the bill's figures, takes a discount, the points and the payment, and
// on "确定" saves the sale and clears the bill in one go; the receipt and
// the message follow, and whatever befalls them the dialog closes, so the
// bill cannot be checked out twice. The bill's lines are read, never written.
class Tpos_jz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    // `billNumber` is hy.temppid of customer `memberId`.
    Tpos_jz_frm(Tdm& dm, int memberId, int billNumber, QWidget* parent = nullptr);

    // The bill as the dialog found it; nothing when it could not be checked out.
    const std::optional<desk::OpenBill>& bill() const { return m_bill; }

    // "本次发型": false (shown) when the file is no picture.
    bool loadPicture(const QString& path) { return m_pictureBox->load(path); }
    bool hasPicture() const { return m_pictureBox->hasPicture(); }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

private:
    QWidget* buildCustomer();
    QWidget* buildPicture();
    QWidget* buildSale();
    void FormShow();
    // 实收 and 积分 from the discount as it stands.
    void discountChanged();
    QString paymentKindCaption() const;
    // True when the sale was saved.
    bool save();

    Tdm& m_dm;
    std::optional<desk::OpenBill> m_bill;
    QStringList m_staffIds;
    bool m_busy = false;

    QLineEdit* m_due = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_prepaid = nullptr;
    QLineEdit* m_toCollect = nullptr;
    QLineEdit* m_points = nullptr;
    QDateTimeEdit* m_bought = nullptr;
    QComboBox* m_rating = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_billNo = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QButtonGroup* m_paymentKinds = nullptr;
    QLineEdit* m_copies = nullptr;
    sales::forms::PictureBox* m_pictureBox = nullptr;
    QPushButton* m_confirm = nullptr;
};
