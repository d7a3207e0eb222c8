#pragma once

#include "cards/MemberRecharge.h"
#include "packages/PackageSale.h"
#include "sales/forms/EnterDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class Tdm;

// "套餐充值": sells a service package to the member chosen by the caller,
// who has passed the member guards. The stock questions come before the
// save; the save is one transaction; the message follows it.
class TFrmTaoCan_CZ : public forms::EnterDialog
{
    Q_OBJECT
public:
    TFrmTaoCan_CZ(Tdm& dm, int memberId, QWidget* parent = nullptr);

    // The chosen package (as the picker would hand it over).
    void choosePackage(const packages::Package& package);

public Q_SLOTS:
    void SpeedButton3Click();
    void sBitBtn1Click();
    void sBitBtn3Click();

private:
    QWidget* buildSale();
    // True when the package was sold.
    bool save();

    Tdm& m_dm;
    cards::RechargeMember m_member;
    QStringList m_staffIds;
    int m_packageId = 0;
    bool m_busy = false;

    QDateTimeEdit* m_date = nullptr;
    QLineEdit* m_package = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_commission = nullptr;
    QComboBox* m_consultant = nullptr;
    QComboBox* m_handler = nullptr;
    QCheckBox* m_print = nullptr;
};
