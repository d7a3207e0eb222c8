#pragma once

#include "members/Grades.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace grid
{
class ListGrid;
}

// The grade page of the card-kind form: the grades by lower bound, the
// fields of one grade and "添加", "修改", "取消"; the pop-up menu deletes a
// grade or takes it for change.
class GradePage : public QWidget
{
    Q_OBJECT
public:
    explicit GradePage(QWidget* parent = nullptr);

    // Opens the list; throws core::SqlError.
    void open();
    grid::ListGrid* list() const { return m_grid; }

public Q_SLOTS:
    void btnAddClick();
    void btnChangeClick();
    void btnCancelClick();
    void deleteClick();
    void takeForChange();

private:
    members::GradeInput input() const;
    void clearFields();
    void showChangeButtons(bool changing);

    grid::ListGrid* m_grid;
    QLineEdit* m_name;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QLineEdit* m_minSpending;
    QLineEdit* m_spendDiscount;
    QLineEdit* m_minRecharge;
    QLineEdit* m_rechargeBonus;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_cancel;
    std::optional<members::Grade> m_editing;
};
