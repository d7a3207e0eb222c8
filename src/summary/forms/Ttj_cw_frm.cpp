/*
 * Shows the takings of a range of days in panels of labels, and prints them or sends them by SMS.
 * The constructor builds the panels and enters their value labels in m_labels by object name;
 * count() computes m_figures, and showFigures() writes the texts to the labels with matching
 * names. Printing, designing and sending compute nothing: they reuse m_figures from the last
 * count, whatever the date pickers show by then. The first show starts the clock and runs a count,
 * so the form opens with figures.
 */
#include "summary/forms/Ttj_cw_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "grid/LookupForm.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "report/Report.h"
#include "sales/CustomPaymentNames.h"
#include "summary/SummarySms.h"
#include "summary/forms/SummaryReport.h"
#include "summary/forms/TFinputbox_phone.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Ttj_cw_frm::Ttj_cw_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tj_cw_frm"));
    setWindowTitle(QStringLiteral("营业汇总"));
    m_from = grid::dayPicker(QStringLiteral("DateTimePicker1"), this);
    m_to = grid::dayPicker(QStringLiteral("DateTimePicker2"), this);
    // Must be read before the panels are built, as panel() takes the captions of the custom
    // payment rows from it.
    m_customNames = sales::customPaymentCaptions(dm().settings());
    // Gives the counted range a valid start value; count() replaces it after a complete run.
    m_countedFrom = m_countedTo = m_from->date();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("从："), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("到："), this));
    top->addWidget(m_to);
    const QList<QPair<QString, QString>> buttons = {
        {QStringLiteral("btnTJ"), QStringLiteral("统计")},
        {QStringLiteral("btnPrint"), QStringLiteral("打印")},
        {QStringLiteral("btnDesign"), QStringLiteral("设计")},
        {QStringLiteral("btnSms"), QStringLiteral("发送统计短信")},
        {QStringLiteral("btnClose"), QStringLiteral("关闭")},
    };
    // The connections below pick the buttons by position, so made[0] is btnTJ and made[4] is
    // btnClose. A button inserted in the table shifts these indexes.
    QList<QPushButton*> made;
    for (const auto& [name, caption] : buttons) {
        made << kit::plainButton(this, {.objectName = name, .caption = caption});
        top->addWidget(made.last());
    }
    top->addStretch();
    connect(made[0], &QPushButton::clicked, this, &Ttj_cw_frm::count);
    connect(made[1], &QPushButton::clicked, this, &Ttj_cw_frm::print);
    connect(made[2], &QPushButton::clicked, this, &Ttj_cw_frm::design);
    connect(made[3], &QPushButton::clicked, this, &Ttj_cw_frm::sendSms);
    connect(made[4], &QPushButton::clicked, this, &QDialog::reject);

    QList<QPair<QString, QString>> salesRows;
    salesRows << qMakePair(QStringLiteral("现金消费："), QStringLiteral("lblxsxianjine"))
              << qMakePair(QStringLiteral("代金券消费："), QStringLiteral("lblxsdjq"))
              << qMakePair(QStringLiteral("会员卡消费："), QStringLiteral("lblxshyk"))
              << qMakePair(QStringLiteral("信用卡消费："), QStringLiteral("lblxsxyk"));
    // The "#" tells panel() that the text names a caption label instead of being the caption. i =
    // 2 gives the caption label lblzdingyi2 and the value label lblxszdy2.
    for (int i = 1; i <= 3; ++i)
        salesRows << qMakePair(QStringLiteral("#lblzdingyi%1").arg(i),
                               QStringLiteral("lblxszdy%1").arg(i));
    salesRows << qMakePair(QStringLiteral("预付费金额："), QStringLiteral("lblYUF"))
              << qMakePair(QStringLiteral("合计："), QStringLiteral("lblhj1"));

    auto* panels = new QHBoxLayout;
    panels->addWidget(panel(QStringLiteral("会员消费"), salesRows));
    auto* middle = new QVBoxLayout;
    middle->addWidget(panel(QStringLiteral("会员充值"),
                            {{QStringLiteral("现金充值："), QStringLiteral("lblczxianjine")},
                             {QStringLiteral("信用卡充值："), QStringLiteral("lblczxyk")},
                             {QStringLiteral("初始充值："), QStringLiteral("lblczcsje")},
                             {QStringLiteral("套餐充值："), QStringLiteral("lblczTaoC")},
                             {QStringLiteral("合计："), QStringLiteral("lblhj2")}}));
    middle->addWidget(panel(QStringLiteral("会员充次"),
                            {{QStringLiteral("金    额："), QStringLiteral("lbljine")}}));
    panels->addLayout(middle);
    auto* right = new QVBoxLayout;
    right->addWidget(panel(QStringLiteral("其它收支"),
                           {{QStringLiteral("其它收入："), QStringLiteral("lblqtsr")},
                            {QStringLiteral("其它支出："), QStringLiteral("lblqtzc")},
                            {QStringLiteral("合计："), QStringLiteral("lblhj3")}}));
    right->addWidget(
        panel(QStringLiteral("会员退卡"), {{QStringLiteral("充值余额："), QStringLiteral("lblTCZ")},
                                           {QStringLiteral("充次余额："), QStringLiteral("lblTCC")},
                                           {QStringLiteral("合计："), QStringLiteral("lblTKHJ")}}));
    panels->addLayout(right);

    QWidget* totals = panel(QStringLiteral("合计"),
                            {{QStringLiteral("总    计："), QStringLiteral("lblhj")},
                             {QStringLiteral("现金合计(含初始充值)："), QStringLiteral("lblxjhj")},
                             {QStringLiteral("信用卡合计："), QStringLiteral("lblxykhj")},
                             {QStringLiteral("统计时间："), QStringLiteral("lblbetween")}});
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("lblTime"));
    auto* week = new QLabel(QStringLiteral("week"), this);
    week->setObjectName(QStringLiteral("lblweek"));
    week->hide();
    m_labels.insert(QStringLiteral("lblweek"), week);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panels);
    layout->addWidget(totals);
    layout->addWidget(m_clock);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Ttj_cw_frm::tick);
    // Fills the clock label right away; the timer starts only when the form is first shown and
    // fires a second after that.
    tick();
}

// Builds one group box with a row per pair of caption and value label name. Value labels start
// empty and are filled by showFigures(). The names must be unique across all panels, because
// m_labels is one map and a second insert would replace the first label: hence lblhj1, lblhj2,
// lblhj3 and lblhj for the totals.
QWidget* Ttj_cw_frm::panel(const QString& title, const QList<QPair<QString, QString>>& rows)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [caption, name] : rows) {
        auto* captionLabel = new QLabel(box);
        if (caption.startsWith(QLatin1Char('#'))) {
            // The custom payment kinds are named by the shop.
            const QString nameLabel = caption.mid(1);
            captionLabel->setObjectName(nameLabel);
            // The last digit selects the name: "lblzdingyi3" gives 3 - 1 = 2, the third entry.
            // Only one digit is read, so this scheme ends at 9. A missing entry leaves the caption
            // empty.
            captionLabel->setText(m_customNames.value(nameLabel.right(1).toInt() - 1));
            // Caption labels of custom kinds are registered too, so label() finds them.
            m_labels.insert(nameLabel, captionLabel);
        } else {
            captionLabel->setText(caption);
        }
        auto* value = new QLabel(box);
        value->setObjectName(name);
        value->setMinimumWidth(100);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_labels.insert(name, value);
        grid->addWidget(captionLabel, row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// Qt sends a show event each time the form is shown again after being hidden; m_shown keeps the
// timer start and the first count to the first one, so later shows keep the figures already there.
void Ttj_cw_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_timer->start(1000);
    count();
}

void Ttj_cw_frm::tick()
{
    m_clock->setText(QStringLiteral("当前时间：") + formats::dateTime(kit::clock().now()));
}

void Ttj_cw_frm::count()
{
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // Used without a null check: the totals panel must keep its lblbetween row. loadReport()
    // relies on the same row.
    m_labels.value(QStringLiteral("lblbetween"))->setText(summary::betweenText(from, to));
    // Filled on a copy, so a failure shows the panels it got to.
    summary::SummaryFigures figures = m_figures;
    try {
        summary::computeSummary(dm().database(), from, to, figures);
    } catch (const core::SqlError& e) {
        m_figures = figures;
        showFigures();
        core::showOutcome(core::failure(e, QStringLiteral("统计失败")));
        return;
    }
    m_figures = figures;
    // Kept apart from the pickers, which the user may change after counting; sendSms() dates its
    // message with these two.
    m_countedFrom = from;
    m_countedTo = to;
    showFigures();
}

// Goes by name: a text that has no label on the form is skipped, and a label that has no text
// keeps what it shows.
void Ttj_cw_frm::showFigures()
{
    for (const auto& [name, text] : summary::labelTexts(m_figures))
        if (QLabel* shown = m_labels.value(name))
            shown->setText(text);
}

// Shared by print() and design(). The template has to be loaded before the variables and the
// dataset are filled in; false means the load failed and nothing was filled, and both callers then
// open no window.
bool Ttj_cw_frm::loadReport(report::Report& report) const
{
    if (!report.load(summary::forms::summaryTemplateFile))
        return false;
    summary::forms::fillSummaryReport(report, {summary::labelTexts(m_figures),
                                               m_labels.value(QStringLiteral("lblbetween"))->text(),
                                               m_customNames, m_figures});
    return true;
}

// The report lives on the stack, so it is built afresh from the template and m_figures at each
// call.
void Ttj_cw_frm::print()
{
    report::Report report;
    if (loadReport(report))
        report.preview(this);
}

void Ttj_cw_frm::design()
{
    report::Report report;
    if (loadReport(report))
        report.design(this);
}

// Asks for the numbers, builds the message from the stored template and hands it to
// queueSummary(). Cancelling, or a text that yields no number, ends it without a message and
// without queuing anything.
void Ttj_cw_frm::sendSms()
{
    TFinputbox_phone box(dm().settings(), this);
    if (kit::runModal(box) != QDialog::Accepted)
        return;
    const QStringList numbers = summary::phoneNumbers(box.numbers());
    if (numbers.isEmpty())
        return;
    // The date goes with the figures it belongs to: those of the last "统计".
    const QString message = summary::summaryMessage(
        summary::summaryTemplate(dm().settings()), summary::smsDateText(m_countedFrom, m_countedTo),
        summary::labelTexts(m_figures));
    // Only a failure is shown; a successful queueing closes without notice.
    const core::Outcome queued = summary::queueSummary(dm(), numbers, message);
    if (!queued)
        core::showOutcome(queued);
}
