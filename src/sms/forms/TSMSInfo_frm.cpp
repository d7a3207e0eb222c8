#include "sms/forms/TSMSInfo_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "sms/SmsInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The events in the settings' order: the number of their controls, caption
// and what their message may name. Number 5 (booking) is kept hidden.
struct EventRow {
    int number;
    const char16_t* caption;
    const char16_t* placeholders;
};
const EventRow eventRows[] = {
    {1, u"办卡发送短信", u"[会员姓名] [会员卡号] [会员余额] [时间]"},
    {2, u"充值发送短信",
     u"[会员姓名] [会员卡号] [实际交付] [充值金额] [充值前余额] [充值后余额] [时间]"},
    {3, u"会员消费发送短信",
     u"[会员姓名] [会员卡号] [消费金额] [会员余额] [会员代金券余额] [时间]"},
    {4, u"转账发送短信",
     u"[转出会员姓名] [转出会员卡号] [转出前会员余额] [转出后会员余额] [转出金额] "
     u"[转入会员姓名] [转入会员卡号] [转入前会员余额] [转入后会员余额] [时间]"},
    {5, u"预订发送短信", u""},
    {6, u"计次消费发送短信", u"[会员姓名] [会员卡号] [商品名称] [消费次数] [剩余次数] [时间]"},
    {8, u"充次发送短信", u"[会员姓名] [会员卡号] [商品名称] [充次] [充次金额] [剩余次数] [时间]"},
    {9, u"套餐充值发送短信", u"[会员姓名] [会员卡号] [套餐名称] [套餐价格] [套餐信息] [时间]"},
};

QPlainTextEdit* memo(QWidget* parent, const QString& name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setMinimumHeight(56);
    return m;
}

QLabel* hint(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(QStringLiteral("可用：") + text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    return label;
}
} // namespace

TSMSInfo_frm::TSMSInfo_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("SMSInfo_frm"));
    setWindowTitle(QStringLiteral("短信设置"));
    const sms::SmsInfoSettings stored = sms::readSmsInfo(dm.settings());

    auto* grid = new QGridLayout;
    int shown = 0;
    for (int i = 0; i < int(std::size(eventRows)); ++i) {
        const EventRow& row = eventRows[i];
        QWidget* box = eventBox(row.number, QString::fromUtf16(row.caption),
                                QString::fromUtf16(row.placeholders));
        m_rows.last().box->setChecked(stored.events.at(i).on);
        m_rows.last().memo->setPlainText(stored.events.at(i).text);
        if (row.number == 5) {
            box->setVisible(false);
            continue;
        }
        grid->addWidget(box, shown / 2, shown % 2);
        ++shown;
    }

    m_lowCountOn = new QCheckBox(QStringLiteral("充次商品低于"), this);
    m_lowCountOn->setObjectName(QStringLiteral("RzCheckBox7"));
    m_lowCountOn->setChecked(stored.lowCountOn);
    m_lowCount = new QLineEdit(stored.lowCount, this);
    m_lowCount->setObjectName(QStringLiteral("edtChongCSP"));
    m_lowCount->setMaximumWidth(60);
    auto* lowCountRow = new QHBoxLayout;
    lowCountRow->addWidget(m_lowCountOn);
    lowCountRow->addWidget(m_lowCount);
    lowCountRow->addWidget(new QLabel(QStringLiteral("次短信息提醒 "), this));
    auto* lowCountNote = new QLabel(QStringLiteral("（提醒用计次消费的短信格式）"), this);
    lowCountNote->setStyleSheet(QStringLiteral("color: gray;"));
    lowCountRow->addWidget(lowCountNote);
    lowCountRow->addStretch(1);

    m_summary = memo(this, QStringLiteral("RzMemo7"));
    m_summary->setPlainText(stored.summary);

    QPushButton* ok = kit::plainButton(
        this, {.objectName = QStringLiteral("Button1"), .caption = QStringLiteral("确定")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(lowCountRow);
    layout->addWidget(new QLabel(QStringLiteral("统计信息短信格式"), this));
    layout->addWidget(m_summary);
    layout->addWidget(hint(this, QStringLiteral("[日期] [会员消费] [现金消费] [会员充值] "
                                                "[会员充次] [会员退卡]")));
    layout->addLayout(buttons);
    resize(900, 640);

    connect(ok, &QPushButton::clicked, this, &TSMSInfo_frm::Button1Click);
}

QWidget* TSMSInfo_frm::eventBox(int number, const QString& caption, const QString& placeholders)
{
    auto* box = new QWidget(this);
    auto* check = new QCheckBox(caption, box);
    check->setObjectName(QStringLiteral("RzCheckBox%1").arg(number));
    QPlainTextEdit* text = memo(box, QStringLiteral("RzMemo%1").arg(number));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check);
    layout->addWidget(text);
    if (!placeholders.isEmpty())
        layout->addWidget(hint(box, placeholders));
    m_rows << Row{check, text};
    return box;
}

void TSMSInfo_frm::Button1Click()
{
    sms::SmsInfoSettings chosen = sms::readSmsInfo(m_dm.settings());
    for (int i = 0; i < m_rows.size(); ++i) {
        chosen.events[i].on = m_rows.at(i).box->isChecked();
        chosen.events[i].text = m_rows.at(i).memo->toPlainText();
    }
    chosen.lowCountOn = m_lowCountOn->isChecked();
    chosen.lowCount = m_lowCount->text();
    chosen.summary = m_summary->toPlainText();
    const core::Outcome stored = sms::storeSmsInfo(m_dm.settings(), chosen);
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    kit::messenger().show(sms::smsInfoSaved);
}
