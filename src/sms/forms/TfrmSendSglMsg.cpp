#include "sms/forms/TfrmSendSglMsg.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/forms/PlainButton.h"
#include "sms/SmsInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSendSglMsg::TfrmSendSglMsg(Tdm& dm, const QString& phone, const QString& name, QWidget* parent)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmSendSglMsg"));
    setWindowTitle(QStringLiteral("发送短信"));
    m_phone = new QLineEdit(phone, this);
    m_phone->setObjectName(QStringLiteral("edtShouJ"));
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("edtMingCheng"));
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("mmMsg"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("手机号："), m_phone);
    fields->addRow(QStringLiteral("客户名称："), m_name);
    fields->addRow(QStringLiteral("短信内容："), m_message);

    QPushButton* send = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton50"), .caption = QStringLiteral("发送")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton1"), .caption = QStringLiteral("取消")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(send);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(send, &QPushButton::clicked, this, &TfrmSendSglMsg::RzBmpButton50Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSendSglMsg::RzBmpButton50Click()
{
    const core::Outcome queued =
        sms::queueSingleSms(m_dm, m_phone->text(), m_message->toPlainText());
    if (!queued) {
        core::showOutcome(queued);
        return;
    }
    accept();
}
