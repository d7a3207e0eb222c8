#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// The points-mode dialog "积分方式": points by card kind or by goods
// category, and the box "结账时优惠金额参与会员积分". "确定" writes both to
// data/sys.ini and makes the mode the program's at once.
class Tfrm_jifenfangshi : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_jifenfangshi(QWidget* parent = nullptr);

public Q_SLOTS:
    void btnOkClick();

private:
    QButtonGroup* m_mode;
    QCheckBox* m_discount;
};
