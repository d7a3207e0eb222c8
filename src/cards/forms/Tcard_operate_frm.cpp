/*
 * Runs the dialog that transfers card balance and vouchers from one member to another. m_source is
 * loaded once in the constructor; m_target stays empty until the find button picks a member. The
 * two radio buttons help fill the amounts, and leaving an amount box only warns. On confirm,
 * cards::checkTransfer turns the entries into a record, cards::saveTransfer stores it, and the
 * messages are queued last. From the check onwards the steps use that record, not the boxes.
 */
#include "cards/forms/Tcard_operate_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "sales/NumberText.h"
#include "sales/WriteContext.h"
#include "sales/forms/AfterCommit.h"
#include "sales/forms/AmountBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const QString messageNotQueued = QStringLiteral("转账短信没有加入发送队列");
// The note column holds 50 characters.
constexpr int noteLength = 50;

QLineEdit* shownBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// The controls arrive as children of the dialog; adding them to the group's grid makes the group
// their parent.
QGroupBox* memberGroup(const QString& title, const QList<std::pair<QString, QWidget*>>& rows,
                       QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        grid->addWidget(control, row++, 1);
    }
    return group;
}
} // namespace

Tcard_operate_frm::Tcard_operate_frm(Tdm& dm, int memberId, QWidget* parent)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("card_operate_frm"));
    setWindowTitle(QStringLiteral("会员卡转账"));
    m_fkhmc = shownBox("fkhmc", this);
    m_fcardno = shownBox("fcardno", this);
    m_fjine = shownBox("fjine", this);
    m_fdaijq = shownBox("fdaijq", this);
    m_tkhmc = shownBox("tkhmc", this);
    m_tcardno = shownBox("tcardno", this);
    m_tjine = shownBox("tjine", this);
    m_tdaijq = shownBox("tdaijq", this);
    QPushButton* find = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn1"), .caption = QStringLiteral("查找")});
    m_all = new QRadioButton(QStringLiteral("全部转入"), this);
    m_all->setObjectName(QStringLiteral("RzRadioButton1"));
    m_part = new QRadioButton(QStringLiteral("部分转入"), this);
    m_part->setObjectName(QStringLiteral("RzRadioButton2"));
    m_amount = forms::amountBox(this, "RzEdit2", 4);
    m_vouchers = forms::amountBox(this, "edtdaijq", 4);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("edtbz"));
    // Stops typing and pasting at the column's limit, so the note is not found too long only when
    // saving.
    m_note->setMaxLength(noteLength);
    m_date = new QDateTimeEdit(kit::clock().now(), this);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    const auto [confirm, cancel] = kit::confirmAndCancel(
        this, {.confirm = QStringLiteral("RzBitBtn2"), .cancel = QStringLiteral("RzBitBtn3")});

    QGroupBox* source = memberGroup(QStringLiteral("会员卡信息"),
                                    {{QStringLiteral("会员姓名："), m_fkhmc},
                                     {QStringLiteral("会员卡号："), m_fcardno},
                                     {QStringLiteral("卡内余额："), m_fjine},
                                     {QStringLiteral("代金券余额："), m_fdaijq}},
                                    this);
    QGroupBox* target = memberGroup(QStringLiteral("转入卡信息"),
                                    {{QStringLiteral("会员姓名："), m_tkhmc},
                                     {QStringLiteral("会员卡号："), m_tcardno},
                                     {QStringLiteral("卡内余额："), m_tjine},
                                     {QStringLiteral("代金券余额："), m_tdaijq}},
                                    this);
    // The cast holds only as long as memberGroup gives its box a QGridLayout. Column 2 is free
    // because captions and boxes take columns 0 and 1.
    static_cast<QGridLayout*>(target->layout())->addWidget(find, 0, 2);
    auto* members = new QHBoxLayout;
    members->addWidget(source);
    members->addWidget(target);
    auto* entry = new QGridLayout;
    entry->addWidget(m_all, 0, 0);
    entry->addWidget(m_part, 0, 1);
    const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("金  额："), m_amount},
                                                   {QStringLiteral("代金券："), m_vouchers},
                                                   {QStringLiteral("备注："), m_note},
                                                   {QStringLiteral("日期："), m_date}};
    // Row 0 holds the radio buttons, so the four entries take rows 1 to 4.
    int row = 1;
    for (const auto& [caption, control] : rows) {
        entry->addWidget(new QLabel(caption, this), row, 0);
        entry->addWidget(control, row++, 1, 1, 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(members);
    layout->addLayout(entry);
    layout->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &Tcard_operate_frm::RzBitBtn1Click);
    // clicked, not toggled: pressing the option again when it is already chosen still copies the
    // full amounts anew, for instance after they were edited.
    connect(m_all, &QRadioButton::clicked, this, &Tcard_operate_frm::RzRadioButton1Click);
    connect(m_part, &QRadioButton::clicked, this, &Tcard_operate_frm::RzRadioButton2Click);
    connect(m_amount, &QLineEdit::editingFinished, this, &Tcard_operate_frm::RzEdit2Exit);
    connect(m_vouchers, &QLineEdit::editingFinished, this, &Tcard_operate_frm::edtdaijqExit);
    connect(confirm, &QPushButton::clicked, this, &Tcard_operate_frm::RzBitBtn2Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Push buttons in a QDialog are auto-default, so Enter in an amount box could press one of
    // them. With that off, Enter by itself no longer picks one of these buttons.
    for (QPushButton* button : {find, confirm, cancel})
        button->setAutoDefault(false);

    // If the member is not found or the query fails, m_source keeps its initial values, and the
    // boxes below are filled from those.
    try {
        if (const auto member = cards::loadTransferMember(m_dm.database(), memberId))
            m_source = *member;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    m_fkhmc->setText(m_source.mingcheng);
    m_fkhmc->setToolTip(QString::number(m_source.id));
    m_fcardno->setText(m_source.cardno);
    // This text and the next are what the "全部转入" option copies into the entry boxes, so they must
    // read back as plain numbers.
    m_fjine->setText(sales::plainNumber(m_source.ye));
    m_fdaijq->setText(sales::plainNumber(m_source.DaiJQ));
    showTarget();
}

void Tcard_operate_frm::showTarget()
{
    // An empty member stands in when there is no target, so the same lines both show and clear the
    // boxes. `none` must be declared before `t`, which may refer to it.
    const cards::TransferMember none;
    const cards::TransferMember& t = m_target ? *m_target : none;
    m_tkhmc->setText(t.mingcheng);
    // Without a target the tooltip is cleared, so the empty member's id is not shown as if it were
    // real.
    m_tkhmc->setToolTip(m_target ? QString::number(t.id) : QString());
    m_tcardno->setText(t.cardno);
    m_tjine->setText(sales::plainNumber(t.ye));
    m_tdaijq->setText(sales::plainNumber(t.DaiJQ));
}

void Tcard_operate_frm::RzBitBtn1Click()
{
    const QString formId = QStringLiteral("Thy_selected_frm");
    std::unique_ptr<QWidget> form = kit::createForm(formId, this);
    // The cast gives null both for a missing form and for one that is not a dialog. Returning here
    // leaves an earlier target in place.
    auto* picker = qobject_cast<QDialog*>(form.get());
    if (!picker)
        return;
    picker->setProperty("formId", formId);
    // Dropped before the picker runs, so cancelling it or failing to load the picked member ends
    // with no target, not with the previous one. showTarget at the end then brings the boxes into
    // line.
    m_target.reset();
    if (kit::runModal(*picker) == QDialog::Accepted) {
        // The picker hands its choice over as a dynamic property; an invalid variant means it set
        // none. `form` owns the picker, so this has to be read before the function ends.
        const QVariant picked = picker->property("pickedMemberId");
        try {
            if (picked.isValid())
                m_target = cards::loadTransferMember(m_dm.database(), picked.toInt());
        } catch (const core::SqlError& e) {
            kit::messenger().error(e.text());
        }
    }
    showTarget();
}

// Copies the texts as shown, so the entries match the balances on screen digit for digit. They are
// read when the option is clicked and can still be edited afterwards.
void Tcard_operate_frm::RzRadioButton1Click()
{
    m_amount->setText(m_fjine->text());
    m_vouchers->setText(m_fdaijq->text());
}

// Changes no amount; the selected text is simply replaced by the first key typed.
void Tcard_operate_frm::RzRadioButton2Click()
{
    m_amount->setFocus();
    m_amount->selectAll();
}

// A warning does not hold the focus or alter the text. The confirm button passes the same text and
// source through cards::checkTransfer, so an entry left as it is gets examined again there.
void Tcard_operate_frm::RzEdit2Exit()
{
    if (const QString warning = cards::amountWarning(m_amount->text(), m_source);
        !warning.isEmpty())
        kit::messenger().warn(warning);
}

void Tcard_operate_frm::edtdaijqExit()
{
    if (const QString warning = cards::vouchersWarning(m_vouchers->text(), m_source);
        !warning.isEmpty())
        kit::messenger().warn(warning);
}

void Tcard_operate_frm::RzBitBtn2Click()
{
    // A second press while the transfer runs does nothing.
    if (m_busy)
        return;
    // m_target may still be empty here; it is passed on as it is, and a refusal comes back as the
    // message to show.
    const core::Result<cards::TransferRecord> record = cards::checkTransfer(
        m_source, m_target, {m_amount->text(), m_vouchers->text(), m_note->text(), m_date->date()});
    if (!record) {
        kit::messenger().show(record.message());
        return;
    }
    // Set only after the check has passed, so a refused check has no flag to clear. It is cleared
    // again only when the save is refused, since the other ways out close the dialog.
    m_busy = true;
    const core::Result<cards::SavedTransfer> saved =
        cards::saveTransfer(sales::writeContext(m_dm), record.value());
    // Refusal is tested before general failure because the two end differently: a refusal keeps
    // the dialog open, while the test below closes it.
    if (saved.outcome().isRefused()) {
        // Nothing was written: the form stays for another try.
        m_busy = false;
        kit::messenger().show(saved.message());
        return;
    }
    if (!saved) {
        // The dialog closes as rejected, so a further attempt starts from a new one that loads the
        // source member afresh.
        kit::messenger().error(saved.message());
        reject();
        return;
    }
    // Saved is saved: a message that could not be queued is only a warning.
    const QString queued = sales::guardedStep(
        [&] {
            // Runs after the save and works from its result. The empty text returned below means
            // there is nothing to warn about.
            cards::queueTransferMessages(m_dm, record.value(), saved.value());
            return QString();
        },
        messageNotQueued);
    if (const QString warning = sales::savedButWarning(QStringLiteral("转账"), {queued});
        !warning.isEmpty())
        kit::messenger().warn(warning);
    // The success notice follows the warning, if there was one. The dialog is accepted either way,
    // since the transfer itself is stored.
    kit::messenger().show(cards::transferSaved);
    accept();
}
