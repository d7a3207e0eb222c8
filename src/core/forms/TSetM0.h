#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The rounding form "取整设置": whether sale lines are cut and to which place
// ([取整设置] 是否取整 and 取整范围), written on "确认" only.
class TSetM0 : public QDialog
{
    Q_OBJECT
public:
    explicit TSetM0(QWidget* parent = nullptr);

public Q_SLOTS:
    void btnConfirmClick();

private:
    QCheckBox* m_enabled;
    QLineEdit* m_place;
};
