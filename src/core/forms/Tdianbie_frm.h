#pragma once

#include <QDialog>

class QLineEdit;

// The shop-marker form "店别": [dianbie] dianbie, which receipts print as
// "店别". "确定" writes it and the next receipt prints it.
class Tdianbie_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tdianbie_frm(QWidget* parent = nullptr);

public Q_SLOTS:
    void btnOkClick();

private:
    QLineEdit* m_marker;
};
