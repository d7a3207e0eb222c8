#include "sms/forms/TSMSFORM.h"

#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "sms/ModemTiming.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
// Received messages shown at most; older ones scroll away.
constexpr int shownMessages = 2000;

QPlainTextEdit* textBox(QWidget* parent, const QString& name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    return box;
}
} // namespace

TSMSFORM::TSMSFORM(const QString& home, QWidget* parent) : QDialog(parent), m_tool(home)
{
    setObjectName(QStringLiteral("SMSFORM"));
    setWindowTitle(QStringLiteral("短信发送工具"));

    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("RzPanel1"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setMinimumHeight(32);
    m_panel->setAlignment(Qt::AlignCenter);

    m_single = new QLineEdit(this);
    m_single->setObjectName(QStringLiteral("Edit4"));
    m_single->setMaxLength(40);
    m_text = textBox(this, QStringLiteral("Memo5"));
    m_list = textBox(this, QStringLiteral("mmo1"));
    m_received = textBox(this, QStringLiteral("Memo4"));
    m_received->setReadOnly(true);
    m_received->setMaximumBlockCount(shownMessages);

    auto* init = kit::plainButton(
        this, {.objectName = QStringLiteral("RzButton1"), .caption = QStringLiteral("初始化")});
    auto* settings = kit::plainButton(
        this, {.objectName = QStringLiteral("Button1"), .caption = QStringLiteral("系统设置")});
    auto* send = kit::plainButton(
        this, {.objectName = QStringLiteral("Button2"), .caption = QStringLiteral("发短信")});
    m_buttons = {init, settings, send};

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("单独发送的号码："), this), 0, 0);
    grid->addWidget(m_single, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("发送内容："), this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("群发号码列表："), this), 0, 2);
    grid->addWidget(m_list, 1, 2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("接收到的消息："), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_received, 2, 1, 2, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : m_buttons)
        buttons->addWidget(b);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_status->addWidget(
        new QLabel(QStringLiteral("1、点系统设置，设置端口和中心号码；2、 点击 “初始化” 进行连接 "
                                  "3、输入“发送内容”  4、“发送 短信”  进行短信发送。"),
                   m_status),
        1);
    m_sendState = new QLabel(m_status);
    m_status->addPermanentWidget(m_sendState);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(900, 560);

    m_startUp.setSingleShot(true);
    connect(&m_startUp, &QTimer::timeout, this, &TSMSFORM::startUpTimer);
    connect(init, &QPushButton::clicked, this, &TSMSFORM::RzButton1Click);
    connect(settings, &QPushButton::clicked, this, &TSMSFORM::Button1Click);
    connect(send, &QPushButton::clicked, this, &TSMSFORM::Button2Click);
    connect(&m_tool.Comm1, &sms::TComm::OnReceiveSMS, this, &TSMSFORM::received);
}

void TSMSFORM::SetPhoneListMode(const QStringList& phones)
{
    m_list->setPlainText(phones.join(QLatin1Char('\n')));
}

void TSMSFORM::setWorking(bool working)
{
    for (QPushButton* b : m_buttons)
        b->setEnabled(!working);
}

void TSMSFORM::initialise(bool applyCentre)
{
    m_startUp.stop();
    if (m_tool.settings.port.isEmpty()) {
        kit::messenger().notice(QStringLiteral("打开串口失败请检查串口"), QStringLiteral("提示"));
        return;
    }
    setWorking(true);
    const QString result = m_tool.initialise();
    if (!m_closing && applyCentre && result.contains(QStringLiteral("成功")))
        m_tool.applyCentre();
    setWorking(false);
    if (m_closing)
        return;
    m_panel->setText(result);
    if (result.contains(QStringLiteral("成功"))) {
        m_panel->setText(QStringLiteral("设备正在初始化"));
        m_startUp.start(sms::timing().startupDelay);
    }
}

void TSMSFORM::RzButton1Click()
{
    initialise(false);
}

void TSMSFORM::startUpTimer()
{
    m_startUp.stop();
    setWorking(true);
    const bool done = m_tool.startUp();
    setWorking(false);
    if (done && !m_closing)
        m_panel->setText(QStringLiteral("设备初始化操作完成,可以发信"));
}

void TSMSFORM::Button1Click()
{
    if (kit::openForm(QStringLiteral("TSet_frm"), this) != QDialog::Accepted)
        return;
    m_tool.loadSettings();
    initialise(true);
}

void TSMSFORM::Button2Click()
{
    SendAll();
}

void TSMSFORM::SendAll()
{
    m_sendState->setText(QLatin1Char('(') + m_single->text() + QStringLiteral(")开始发送"));
    setWorking(true);
    const QString message = m_tool.sendAll(
        m_single->text(), m_list->toPlainText().split(QLatin1Char('\n')), m_text->toPlainText());
    setWorking(false);
    m_sendState->clear();
    if (!message.isEmpty() && !m_closing)
        kit::messenger().show(message);
}

void TSMSFORM::received(const QString&, const QString& phone, const QString& msg, const QString&)
{
    // As plain text: a message is never read as markup.
    const QString line = sms::receivedLine(phone, msg);
    if (!line.isEmpty())
        m_received->appendPlainText(line);
}

void TSMSFORM::reject()
{
    m_closing = true;
    m_startUp.stop();
    m_tool.close();
    QDialog::reject();
}
