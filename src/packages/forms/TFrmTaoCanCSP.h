#pragma once

#include "packages/Package.h"
#include "sales/forms/EnterDialog.h"

class QLabel;
class QLineEdit;

// "套餐商品设置": one count item (modes 0 add, 1 change) or gift (2 add, 3
// change) of the package being edited. It opens empty in every mode: a
// change replaces the current line with a newly chosen goods. The line is
// item() after OK.
class TFrmTaoCanCSP : public forms::EnterDialog
{
    Q_OBJECT
public:
    explicit TFrmTaoCanCSP(int mode, QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    bool isGift() const { return m_mode >= 2; }
    const packages::PackageItem& item() const { return m_item; }

public Q_SLOTS:
    void SpeedButton3Click();
    void RzButton6Click();

private:
    int m_mode;
    int m_spid = 0;
    QString m_danwei;
    QString m_splx;
    packages::PackageItem m_item;
    QLineEdit* m_name = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quantity = nullptr;
};
