/*
 * Collects one new reminder and stores it through reminders::addReminder(). The member boxes can
 * be filled by a card look-up or typed by hand, since saving reads only the boxes. The chosen kind
 * switches the schedule page and decides which of its inputs becomes the schedule text. Combo
 * entries, stacked pages and the values of reminders::Kind share the order once, weekly, monthly,
 * and the code converts between them by index alone.
 */
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "reminders/Reminders.h"
#include "reminders/forms/ReminderForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}
} // namespace

Tother_hytixing_frm::Tother_hytixing_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("other_hytixing_frm"));
    setWindowTitle(QStringLiteral("其它事件提醒"));

    m_card = edit(this, "RzEdit1");
    auto* find = new QPushButton(QStringLiteral("查询"), this);
    find->setObjectName(QStringLiteral("RzButton3"));
    // Push buttons in a QDialog are auto-default unless told otherwise. Turning that off here and
    // on the cancel button leaves "确定" as the only one.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &Tother_hytixing_frm::lookUpCard);
    connect(m_card, &QLineEdit::returnPressed, this, &Tother_hytixing_frm::lookUpCard);
    m_memberName = edit(this, "RzEdit2");
    m_memberCard = edit(this, "RzEdit3");
    m_title = edit(this, "RzEdit4");
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("RzMemo1"));
    m_text->setMaximumHeight(80);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("RzComboBox1"));
    // save() casts the current index to reminders::Kind, so the entries must stay in the order 0
    // once, 1 weekly, 2 monthly.
    m_kind->addItems(
        {QStringLiteral("一次性提醒"), QStringLiteral("每周提醒"), QStringLiteral("每月提醒")});

    m_schedule = new QGroupBox(this);
    m_schedule->setObjectName(QStringLiteral("RzGroupBox1"));
    // The pages switch with the kind; they have no tabs of their own.
    m_pages = new QStackedWidget(m_schedule);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));

    auto* oncePage = new QWidget(m_pages);
    // Besides being the schedule of a one-off, this date is stored with every reminder, so it
    // needs a value even while its page is hidden.
    m_date = new QDateEdit(kit::clock().today(), oncePage);
    m_date->setObjectName(QStringLiteral("RzDateTimeEdit1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* onceLayout = new QHBoxLayout(oncePage);
    onceLayout->addWidget(new QLabel(QStringLiteral("提醒日期："), oncePage));
    onceLayout->addWidget(m_date);
    onceLayout->addStretch();

    auto* weekPage = new QGroupBox(QStringLiteral("请选择要提醒的日期"), m_pages);
    weekPage->setObjectName(QStringLiteral("RzCheckGroup1"));
    m_weekdays = new QButtonGroup(this);
    // A button group is exclusive by default, which would allow only one weekday to be ticked.
    m_weekdays->setExclusive(false);
    auto* weekLayout = new QGridLayout(weekPage);
    const QStringList days{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                           QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                           QStringLiteral("周七")};
    for (int i = 0; i < days.size(); ++i) {
        auto* box = new QCheckBox(days[i], weekPage);
        // The id is the weekday number, Monday 1 to Sunday 7, the same numbering as
        // QDate::dayOfWeek(), which isDue() compares with.
        m_weekdays->addButton(box, i + 1);
        // Four boxes to a row: index 5, Saturday, lands in row 1, column 1.
        weekLayout->addWidget(box, i / 4, i % 4);
    }

    auto* monthPage = new QWidget(m_pages);
    m_dayOfMonth = new QComboBox(monthPage);
    m_dayOfMonth->setObjectName(QStringLiteral("RzComboBox2"));
    // The text of the entry is stored as it stands, and isDue() reads it back as a number, so the
    // entries hold plain digits only.
    for (int d = 1; d <= 31; ++d)
        m_dayOfMonth->addItem(QString::number(d));
    auto* monthLayout = new QHBoxLayout(monthPage);
    monthLayout->addWidget(new QLabel(QStringLiteral("每月的："), monthPage));
    monthLayout->addWidget(m_dayOfMonth);
    monthLayout->addWidget(new QLabel(QStringLiteral("提醒"), monthPage));
    monthLayout->addStretch();

    // Added in the order of the combo box entries, because kindChanged() uses one index for both.
    m_pages->addWidget(oncePage);
    m_pages->addWidget(weekPage);
    m_pages->addWidget(monthPage);
    (new QVBoxLayout(m_schedule))->addWidget(m_pages);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &Tother_hytixing_frm::kindChanged);
    // Adding the items had already selected index 0 before the signal was connected, so the first
    // page and group title are set by hand.
    kindChanged(0);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("RzButton1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("RzButton2"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Tother_hytixing_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(m_card);
    cardRow->addWidget(find);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("请输入会员卡号："), cardRow);
    fields->addRow(QStringLiteral("会员名称："), m_memberName);
    fields->addRow(QStringLiteral("会员卡号："), m_memberCard);
    fields->addRow(QStringLiteral("提醒标题："), m_title);
    fields->addRow(QStringLiteral("提醒内容："), m_text);
    fields->addRow(QStringLiteral("提醒方式："), m_kind);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_schedule);
    layout->addLayout(buttons);
}

void Tother_hytixing_frm::kindChanged(int index)
{
    m_pages->setCurrentIndex(index);
    m_schedule->setTitle(m_kind->itemText(index));
}

void Tother_hytixing_frm::lookUpCard()
{
    // An empty box is passed over without a message; other input is trimmed by memberOfCard().
    if (m_card->text().trimmed().isEmpty())
        return;
    const auto member = reminders::memberOfCard(dm().database(), m_card->text());
    if (!member) {
        // After a failed look-up the name and card number boxes keep what they held.
        core::showOutcome(member.outcome());
        return;
    }
    // Both boxes stay editable, and what they contain at the time of saving is what gets stored.
    m_memberName->setText(member->name);
    m_memberCard->setText(member->cardNo);
}

void Tother_hytixing_frm::save()
{
    reminders::NewReminder r;
    r.memberName = m_memberName->text().trimmed();
    r.cardNo = m_memberCard->text().trimmed();
    // Trimmed here, so a title of blanks becomes empty and addReminder() refuses it.
    r.title = m_title->text().trimmed();
    r.text = m_text->toPlainText();
    r.date = m_date->date();
    r.kind = reminders::Kind(m_kind->currentIndex());
    switch (r.kind) {
    case reminders::Kind::Once:
        // Uses the same formatting as isDue(), which compares the two dates as text.
        r.when = formats::date(m_date->date());
        break;
    case reminders::Kind::Weekly: {
        QList<int> ticked;
        // The order of the buttons does not matter, because weekdayDigits() sorts by day:
        // Wednesday and Monday ticked give "13".
        for (QAbstractButton* b : m_weekdays->buttons())
            if (b->isChecked())
                ticked << m_weekdays->id(b);
        r.when = reminders::weekdayDigits(ticked);
        break;
    }
    case reminders::Kind::Monthly:
        r.when = m_dayOfMonth->currentText();
        break;
    }
    const core::Result<int> saved = reminders::addReminder(dm(), r);
    // The dialog stays open on any failure, so the input is kept for another try. A refusal means
    // the title is missing, so the cursor goes there.
    if (!saved) {
        core::showOutcome(saved.outcome());
        if (saved.outcome().isRefused())
            m_title->setFocus();
        return;
    }
    // Closes only once the reminder is stored.
    accept();
}

namespace reminders::forms
{
// Makes both dialogs available by name. Thytixing_frm::addReminder() opens the second one by
// exactly this string, so this has to run before that.
void registerReminderForms()
{
    kit::registerPlainForm<Thytixing_frm>(QStringLiteral("Thytixing_frm"));
    kit::registerPlainForm<Tother_hytixing_frm>(QStringLiteral("Tother_hytixing_frm"));
}
} // namespace reminders::forms
