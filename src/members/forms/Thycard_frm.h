#pragma once

#include <QDialog>

class GradePage;
class QCheckBox;
class QTabWidget;

namespace grid
{
class ListGrid;
}

// The card-kind form "会员卡设置": the card kinds with 新增, 修改 and 删除,
// the switch of the automatic card-kind upgrade and the (hidden) grade page.
class Thycard_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thycard_frm(QWidget* parent = nullptr);

    grid::ListGrid* list() const { return m_grid; }
    GradePage* gradePage() const { return m_grades; }

    // Sizes the form, opens the lists and restores the saved layout.
    void FormShow();

public Q_SLOTS:
    void btnAddClick();
    void btnChangeClick();
    void btnDeleteClick();

    // Every way of closing keeps the upgrade switch.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_pages;
    grid::ListGrid* m_grid;
    GradePage* m_grades;
    QCheckBox* m_autoUpgrade;
    bool m_shown = false;
};

namespace members
{

// The command "会员卡设置": tests its right, then shows the form modally.
void openCardKindForm(QWidget* parent);

} // namespace members
