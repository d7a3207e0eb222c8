/*
 * Builds a two-page upgrade wizard and runs the database upgrade from its second page. The
 * constructor lays out the pages and connects two buttons. One button leads from the advice to the
 * log page and then closes the dialog. The other calls schema::runUpgrade() on the Tdm passed in
 * and appends each progress line to the log. The current page index is the only state the
 * navigation reads.
 */
#include "core/forms/updata_frm.h"

#include "core/schema/SchemaUpgrade.h"
#include "kit/Messenger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tupdata_frm::Tupdata_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("updata_frm"));
    setWindowTitle(QStringLiteral("升级数据库"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(480, 340);

    auto* header = new QWidget(this);
    // A plain QWidget does not paint its palette's background by itself, so without this the white
    // set below would not show.
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    auto* title = new QLabel(QStringLiteral("数据库升级向导："), header);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(title);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setTabPosition(QTabWidget::East);

    auto* advice = new QLabel(QStringLiteral("☉本向导将前一版本的数据库升级至当前版本。\n"
                                             "☉每安装好升级版本后首先运行本向导，\n"
                                             "☉本向导只需成功执行一次即可。\n\n"
                                             "☆注意：请在升级前备份数据库文件，\n"
                                             "以做到有备无患！"));
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The page and its label start without a parent. The layout hands the label to the page and
    // addTab() takes the page, so the dialog ends up owning both.
    auto* first = new QWidget;
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(advice);
    m_pages->addTab(first, QString());

    auto* second = new QWidget;
    m_mmLog = new QPlainTextEdit(second);
    m_mmLog->setObjectName(QStringLiteral("mmLog"));
    m_mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mmLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mmLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* button1 = new QPushButton(QStringLiteral("开始升级"), second);
    button1->setObjectName(QStringLiteral("Button1"));
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(new QLabel(QStringLiteral("升级信息："), second));
    secondLayout->addWidget(m_mmLog, 1);
    secondLayout->addWidget(button1, 0, Qt::AlignRight);
    m_pages->addTab(second, QString());

    auto* bottom = new QWidget(this);
    m_btnNext = new QPushButton(QStringLiteral("下一步-->"), bottom);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_btnNext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(m_pages, 1);
    layout->addWidget(bottom);

    m_pages->setCurrentIndex(0);
    connect(m_btnNext, &QPushButton::clicked, this, &Tupdata_frm::btnNextClick);
    connect(button1, &QPushButton::clicked, this, &Tupdata_frm::Button1Click);
}

void Tupdata_frm::btnNextClick()
{
    // The page index decides, not the caption: on page 0 a click moves on, on page 1 it closes.
    if (m_pages->currentIndex() == 0) {
        m_pages->setCurrentIndex(1);
        m_btnNext->setText(QStringLiteral("关闭(&C)"));
        return;
    }
    close();
}

void Tupdata_frm::Button1Click()
{
    // The upgrade runs inside this slot and calls the lambda only before it returns, so the
    // captured this stays valid. A second run after a success finds the tables and columns present
    // and logs just the start and finish lines.
    const core::Outcome upgraded =
        schema::runUpgrade(m_dm, [this](const QString& line) { m_mmLog->appendPlainText(line); });
    // Lines logged before a failure stay visible although their steps were rolled back. The finish
    // line is missing then.
    if (!upgraded)
        kit::messenger().error(upgraded.message());
}
