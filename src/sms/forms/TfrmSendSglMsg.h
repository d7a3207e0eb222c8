#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class Tdm;

// "发送短信": one typed message for a member, queued as typed ("phone" and
// "name" are the member's, handed by the member page).
class TfrmSendSglMsg : public QDialog
{
    Q_OBJECT
public:
    TfrmSendSglMsg(Tdm& dm, const QString& phone, const QString& name, QWidget* parent = nullptr);

public Q_SLOTS:
    void RzBmpButton50Click();

private:
    Tdm& m_dm;
    QLineEdit* m_phone;
    QLineEdit* m_name;
    QPlainTextEdit* m_message;
};
