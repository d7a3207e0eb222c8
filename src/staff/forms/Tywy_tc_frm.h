#pragma once

#include "staff/CommissionSettingsSave.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The staff commission settings "员工提成设置": shows the shop's commission
// values and saves them all together, so a change holds without a restart.
class Tywy_tc_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tywy_tc_frm(QWidget* parent = nullptr);

    staff::CommissionSettingsInput input() const;

public Q_SLOTS:
    // Saves, tells "修改成功" or why not, and closes unless the input was refused.
    void btnConfirmClick();

private:
    void showSettings(const staff::CommissionSettingsInput& settings);

    QLineEdit* m_intro;
    QLineEdit* m_recharge;
    QLineEdit* m_count;
    QButtonGroup* m_saleMode;
    QCheckBox* m_cardPayDeduct;
    QLineEdit* m_helper;
    QLineEdit* m_technician;
    QLineEdit* m_assistant;
};
