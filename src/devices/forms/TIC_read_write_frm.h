#pragma once

#include "devices/forms/CardWriterLayout.h"

#include <QDialog>

// "读写IC卡": issues SLE4442 cards on the reader its set-up form opened. It
// holds that reader's handle and the shop's code text, and closes the reader
// when it goes.
class TIC_read_write_frm : public QDialog
{
    Q_OBJECT
public:
    TIC_read_write_frm(int handle, const QString& codeText, QWidget* parent = nullptr);
    ~TIC_read_write_frm() override;

public Q_SLOTS:
    void Button2Click();
    void Button3Click();

private:
    int m_handle;
    QString m_code;
    devices::forms::CardWriterControls m_controls;
};
