#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QTabWidget;

// "导航界面": the set-up guide of a new shop. One tab per basic setting,
// each with buttons that run the registry's commands (their rights and
// refusals included), the receipt printer, and whether the guide opens at
// start ([tishi] tishi, written at once).
class Tdaohang_frm : public QDialog
{
public:
    explicit Tdaohang_frm(QWidget* parent = nullptr);

    // "确定" on "小票设置": [option] pos_setting and xsprint, then "修改成功".
    void storeReceiptPrinter();
    // A click on "启动软件时候，自动启动".
    void storeOpenAtStart(bool open);

private:
    QTabWidget* m_pages;
    QComboBox* m_printer;
    QCheckBox* m_printOnSale;
    QCheckBox* m_openAtStart;
};
