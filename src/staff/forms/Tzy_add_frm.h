#pragma once

#include "kit/forms/TeardownGuard.h"
#include "staff/StaffRecords.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The staff editor "增加职员" / "修改职员": adds a staff member, or changes
// row `id` from what was stored. Confirming checks and saves; the dialog
// closes only when saved.
class Tzy_add_frm : public QDialog
{
    Q_OBJECT
public:
    Tzy_add_frm(std::optional<int> id, const std::optional<staff::StaffMember>& stored,
                QWidget* parent = nullptr);

    staff::StaffMember input() const;
    // The row saved, once the dialog was accepted.
    int savedId() const { return m_savedId; }

public Q_SLOTS:
    void btnConfirmClick();
    // The initials follow the name whenever the name box is left.
    void nameLeft();

private:
    void showMember(const staff::StaffMember& member);

    std::optional<int> m_id;
    QLineEdit* m_name;
    QLineEdit* m_pinyin;
    QComboBox* m_sex;
    QComboBox* m_department;
    QLineEdit* m_mobile;
    QLineEdit* m_phone;
    QDateEdit* m_entryDate;
    QLineEdit* m_goodsRate;
    QLineEdit* m_serviceRate;
    QCheckBox* m_helper;
    int m_savedId = 0;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
