#pragma once

#include "goods/Categories.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The category dialog "商品分类": name, discount and the points rule of one
// category. The opener sets the caption ("产品分类" to add, "修改产品分类" to
// rename) and the boxes, shows it modally and reads the boxes on OK.
class Tspfl_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tspfl_frm(QWidget* parent = nullptr);

    void setInput(const goods::CategoryInput& input);
    goods::CategoryInput input() const;
    // The category's current name, shown while renaming.
    void setCurrentName(const QString& name);
    // The points mode the dialog works in ([option] JiFenFangShi, missing = 0).
    int pointsMode() const { return m_pointsMode; }

    // Shown: an empty or "0" points standard starts at "100".
    void FormShow();

public Q_SLOTS:
    void btnOkClick();
    void btnPointsModeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readPointsMode();

    QLineEdit* m_name;
    QLineEdit* m_discount;
    QLineEdit* m_standard;
    QLabel* m_standardLabel;
    QLabel* m_currentName;
    QGroupBox* m_rules;
    QButtonGroup* m_ruleGroup;
    QCheckBox* m_earnsPoints;
    int m_pointsMode = 0;
};
