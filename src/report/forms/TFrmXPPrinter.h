#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The receipt-printer form "小票设置": the printer receipts go to, from the
// printers the system lists, and whether a sale prints its receipt at once
// ([option] pos_setting and xsprint), written on "确定" only.
class TFrmXPPrinter : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmXPPrinter(QWidget* parent = nullptr);

public Q_SLOTS:
    void btnOkClick();

private:
    QCheckBox* m_printOnSale;
    QComboBox* m_printers;
};
