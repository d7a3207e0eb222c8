#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

// "短信设置": the event switches and message templates of [SMSInfo]. "确定"
// saves them all and the form stays open.
class TSMSInfo_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TSMSInfo_frm(Tdm& dm, QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();

private:
    struct Row {
        QCheckBox* box;
        QPlainTextEdit* memo;
    };
    QWidget* eventBox(int number, const QString& caption, const QString& placeholders);

    Tdm& m_dm;
    QList<Row> m_rows; // in the order of the settings' events
    QCheckBox* m_lowCountOn = nullptr;
    QLineEdit* m_lowCount = nullptr;
    QPlainTextEdit* m_summary = nullptr;
};
