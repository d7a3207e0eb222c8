#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "增加临时客户": the name, car type and prepaid amount of a walk-in customer
// the front desk opens a bill for. The front desk fills the name and, on
// OK, stores the customer with his bill.
class Thy_tempadd_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thy_tempadd_frm(QWidget* parent = nullptr);

    void setCustomerName(const QString& name);
    QString customerName() const;
    QString carType() const;
    // The prepaid amount, rounded to four decimals; valid once accepted.
    double prepaid() const { return m_prepaid; }

public Q_SLOTS:
    void btnConfirmClick();

private:
    QLineEdit* m_name;
    QComboBox* m_carType;
    QLineEdit* m_prepaidEdit;
    double m_prepaid = 0;
};
