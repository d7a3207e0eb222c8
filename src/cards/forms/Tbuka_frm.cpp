/*
 * Runs the dialog that gives a member a new card number and password. The constructor builds the
 * boxes, and loadMember then fills the three read-only ones. On confirm the entries go as typed to
 * cards::reissueCard, and its outcome either closes the dialog or decides which box gets the
 * focus.
 */
#include "cards/forms/Tbuka_frm.h"

#include "cards/CardReissue.h"
#include "core/SqlError.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "members/MemberEditorSave.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
QLineEdit* box(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

Tbuka_frm::Tbuka_frm(Tdm& dm, int memberId, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_memberId(memberId)
{
    setObjectName(QStringLiteral("buka_frm"));
    setWindowTitle(QStringLiteral("补/换卡"));
    m_cardNo = box("edthycardno", this, true);
    m_name = box("edthymingcheng", this, true);
    m_issued = box("edthybkriqi", this, true);
    m_newCardNo = box("edtcardno", this);
    m_password = box("edtmm", this);
    // Only the display is masked; text() still returns what was typed.
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation = box("edtsure", this);
    m_confirmation->setEchoMode(QLineEdit::Password);
    m_note = box("sEdit1", this);
    m_day = new QDateTimeEdit(kit::clock().now(), this);
    m_day->setObjectName(QStringLiteral("DateTimePicker1"));
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_day->setCalendarPopup(true);
    const auto [confirm, cancel] = kit::confirmAndCancel(
        this, {.confirm = QStringLiteral("sBitBtn1"), .cancel = QStringLiteral("sBitBtn2")});

    auto* grid = new QGridLayout(this);
    const QList<std::pair<QString, QWidget*>> rows = {
        {QStringLiteral("会员卡号："), m_cardNo}, {QStringLiteral("会员姓名："), m_name},
        {QStringLiteral("办卡日期："), m_issued}, {QStringLiteral("新会员卡号："), m_newCardNo},
        {QStringLiteral("密码："), m_password},   {QStringLiteral("确认密码："), m_confirmation},
        {QStringLiteral("日期："), m_day},        {QStringLiteral("备注："), m_note}};
    int row = 0;
    // Fields take one grid row each, and the control spans two columns so that the two buttons fit
    // side by side beneath it. `row` moves on inside the second addWidget, after the caption has
    // used it; eight fields leave the buttons in row 8.
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(control, row++, 1, 1, 2);
    }
    grid->addWidget(confirm, row, 1);
    grid->addWidget(cancel, row, 2);
    connect(confirm, &QPushButton::clicked, this, &Tbuka_frm::sBitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    loadMember();
}

// When no member is found or the query fails, the boxes stay empty and the dialog still opens.
void Tbuka_frm::loadMember()
{
    try {
        if (const auto member = cards::loadReissueMember(m_dm, m_memberId)) {
            m_cardNo->setText(member->cardNo);
            // The ids show on hover only: the card kind's on the number, the member's on the name.
            m_cardNo->setToolTip(QString::number(member->cardKindId));
            m_name->setText(member->name);
            m_name->setToolTip(QString::number(member->id));
            // An invalid issue date leaves the box empty.
            if (member->issued.isValid())
                m_issued->setText(formats::date(member->issued));
        }
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void Tbuka_frm::sBitBtn1Click()
{
    // Nothing is checked or trimmed here: both password texts go along, and a difference between
    // them comes back as a message. Of the day box only the date is used, not the time it was
    // created with.
    const cards::Reissue reissue{.memberId = m_memberId,
                                 .newCardNo = m_newCardNo->text(),
                                 .password = m_password->text(),
                                 .confirmation = m_confirmation->text(),
                                 .day = m_day->date(),
                                 .note = m_note->text()};
    const core::Outcome outcome = cards::reissueCard(m_dm, reissue);
    if (outcome) {
        accept();
        return;
    }
    core::showOutcome(outcome);
    // The reason is recognised by its message text, so these constants must stay the very ones
    // cards::reissueCard returns. Both passwords are cleared because the masked boxes do not show
    // which one was mistyped. Other reasons leave the focus alone.
    if (outcome.message() == members::passwordsDiffer) {
        m_password->clear();
        m_confirmation->clear();
        m_password->setFocus();
    } else if (outcome.message() == cards::cardNoMissing ||
               outcome.message() == members::cardNoTaken) {
        // The typed number is kept so that it can be corrected.
        m_newCardNo->setFocus();
    }
}
