// The member list's menus: the card operations, the views of the member's
// prepaid goods and the grid's "启用会员卡". The catalogue names a right
// only for the recharge (会员充值); every other action that changes or
// hands out members' data asks the members page's own right (新增会员).
#include "core/RightsCatalogue.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "members/CardState.h"
#include "members/MemberSearch.h"
#include "members/PhoneExport.h"
#include "members/forms/MemberGuard.h"
#include "members/forms/Thy_frm.h"
#include "members/forms/Thy_pass_frm.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace
{

// The menu owns the action it creates; the pointer is returned so that the caller can connect it.
QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// The operations each have their own slot, while the three views share openView() and differ only
// in the form's id and in whether the member filter is passed.
void Thy_frm::buildMenus()
{
    m_operations = new QMenu(this);
    m_operations->setObjectName(QStringLiteral("PopupMenu1"));
    connect(addItem(m_operations, "N_TingYHYK", QStringLiteral("停用会员卡")), &QAction::triggered,
            this, &Thy_frm::stopCardClick);
    connect(addItem(m_operations, "N_BuHK", QStringLiteral("补\\换卡")), &QAction::triggered, this,
            &Thy_frm::reissueClick);
    connect(addItem(m_operations, "N_ChongZ", QStringLiteral("充值")), &QAction::triggered, this,
            &Thy_frm::rechargeClick);
    connect(addItem(m_operations, "N_ZhuanZ", QStringLiteral("转账")), &QAction::triggered, this,
            &Thy_frm::transferClick);
    connect(addItem(m_operations, "N_DuanXQF", QStringLiteral("短信群发")), &QAction::triggered,
            this, &Thy_frm::smsClick);
    connect(addItem(m_operations, "N_DaoCSJH", QStringLiteral("导出手机号")), &QAction::triggered,
            this, &Thy_frm::exportPhonesClick);
    connect(addItem(m_operations, "N_BuHKJL", QStringLiteral("补\\换卡记录")), &QAction::triggered,
            this, &Thy_frm::reissueRecordsClick);
    connect(addItem(m_operations, "N_TuiK", QStringLiteral("退卡")), &QAction::triggered, this,
            &Thy_frm::refundClick);

    m_views = new QMenu(this);
    m_views->setObjectName(QStringLiteral("PopupMenu2"));
    connect(addItem(m_views, "N_CunCSP", QStringLiteral("查看存储商品")), &QAction::triggered, this,
            [this] { openView(QStringLiteral("Tchongsp_ck_frm"), false); });
    connect(addItem(m_views, "N_ChongCJL", QStringLiteral("查看充次记录")), &QAction::triggered,
            this, [this] { openView(QStringLiteral("Tchongsp_xx_frm"), true); });
    connect(addItem(m_views, "N_ChongCXF", QStringLiteral("查看充次消费")), &QAction::triggered,
            this, [this] { openView(QStringLiteral("Tchongsp_xsxx_frm"), true); });
}

void Thy_frm::btnOtherClick()
{
    // The slot is public, so hiding the button in a picker does not cover direct calls; the mode
    // is tested here as well.
    if (isPicker())
        return;
    // popup() returns at once, before an entry is chosen, so the menu has to outlive this call; it
    // is a member owned by the form.
    m_operations->popup(QCursor::pos());
}

void Thy_frm::btnViewClick()
{
    if (isPicker())
        return;
    m_views->popup(QCursor::pos());
}

void Thy_frm::updateGridMenu()
{
    // On an empty list the row is an empty map and the entry is hidden by that test alone, without
    // relying on what a missing state converts to.
    const QVariantMap row = currentRow();
    m_startCard->setVisible(!isPicker() && !row.isEmpty() &&
                            row.value(QStringLiteral("sfyinchang")).toInt() ==
                                members::cardStopped);
}

// Built from the current row, so callers make sure there is one before asking for the options.
QVariantMap Thy_frm::memberOptions() const
{
    QVariantMap options = members::operationOptions(currentRow());
    // The forms read days as the list shows them.
    for (const char* field : {"bkriqi", "buyfirst", "yxriqi"}) {
        const QString key = QString::fromLatin1(field);
        const QDate day = formats::parseDate(options.value(key).toString());
        // A value that does not parse as a day, such as an empty one, keeps what
        // operationOptions() gave it.
        if (day.isValid())
            options.insert(key, formats::date(day));
    }
    return options;
}

// Updates only the loaded row, after stopCard() or startCard() has succeeded. The source row
// number stays valid across the change, but the view position may not, so viewRow() is asked after
// setValue().
void Thy_frm::setCurrentState(int state)
{
    const int row = m_grid->currentSourceRow();
    if (row < 0)
        return;
    // The model puts its rows back after a change: the member stays current.
    m_grid->model()->setValue(row, QStringLiteral("sfyinchang"), state);
    m_grid->setCurrentViewRow(m_grid->model()->viewRow(row));
}

void Thy_frm::stopCardClick()
{
    const std::optional<int> id = currentMemberId();
    // The tests run from left to right and stop at the first that fails: no member, then no right,
    // then the guard. The question below is therefore put only when the operation may go ahead.
    if (!id || !mayAct(rights::NewMember) ||
        !members::passesGuard(dm(), *id, members::Guard::CardState))
        return;
    const QString name = m_grid->currentValue(QStringLiteral("mingcheng")).toString();
    if (!kit::messenger().confirm(QStringLiteral("是否停用") + name + QStringLiteral("的会员卡")))
        return;
    const core::Outcome stopped = members::stopCard(dm(), *id);
    if (!stopped) {
        core::showOutcome(stopped);
        // The card changed under the question: show it as it stands now.
        if (stopped.isRefused())
            ReopenQuery();
        return;
    }
    setCurrentState(members::cardStopped);
}

void Thy_frm::startCardClick()
{
    const std::optional<int> id = currentMemberId();
    if (!id || !mayAct(rights::NewMember))
        return;
    const QString name = m_grid->currentValue(QStringLiteral("mingcheng")).toString();
    if (!kit::messenger().confirm(QStringLiteral("是否启用") + name + QStringLiteral("的会员卡")))
        return;
    // The row may be out of date by the time the question is answered, so the outcome decides:
    // success marks the loaded row as normal, and a refusal reads the list again.
    const core::Outcome started = members::startCard(dm(), *id);
    if (!started) {
        core::showOutcome(started);
        if (started.isRefused())
            ReopenQuery();
        return;
    }
    setCurrentState(members::cardNormal);
}

void Thy_frm::reissueClick()
{
    const std::optional<int> id = currentMemberId();
    // The password comes last in the chain, so the member is not asked for it when the operator
    // lacks the right or the guard stops the operation.
    if (!id || !mayAct(rights::NewMember) ||
        !members::passesGuard(dm(), *id, members::Guard::Full) ||
        !members::askMemberPassword(dm(), *id, this))
        return;
    if (kit::openForm(QStringLiteral("Tbuka_frm"), this, memberOptions()) == QDialog::Accepted)
        m_grid->refresh();
}

void Thy_frm::rechargeClick()
{
    const std::optional<int> id = currentMemberId();
    // This is the one operation here that asks for MemberRecharge, so an operator may hold it
    // without being allowed to add or change members.
    if (!id || !mayAct(rights::MemberRecharge) ||
        !members::passesGuard(dm(), *id, members::Guard::Full))
        return;
    kit::openForm(QStringLiteral("Thychongmoney_frm"), this, memberOptions());
    // The form's result is not consulted: the list is read again however it was closed.
    ReopenQuery();
}

void Thy_frm::transferClick()
{
    const std::optional<int> id = currentMemberId();
    // Same chain as for reissuing a card: member, right, guard, and the member's password last.
    if (!id || !mayAct(rights::NewMember) ||
        !members::passesGuard(dm(), *id, members::Guard::Full) ||
        !members::askMemberPassword(dm(), *id, this))
        return;
    kit::openForm(QStringLiteral("Tcard_operate_frm"), this, memberOptions());
    ReopenQuery();
}

// Takes the rows the grid is showing, not all that were loaded. Members without a phone stay in as
// empty strings: three shown rows with one blank give three entries, of which exportPhonesClick()
// keeps two through nonEmptyPhones().
QStringList Thy_frm::listedPhones() const
{
    QStringList phones;
    const grid::ListModel* model = m_grid->model();
    for (int row : model->shownRows())
        phones << model->rows().value(row, QStringLiteral("dianhua")).toString();
    return phones;
}

void Thy_frm::smsClick()
{
    if (isPicker())
        return;
    kit::openForm(QStringLiteral("TSMSFORM"), this,
                  {{QStringLiteral("phoneList"), listedPhones()}});
}

void Thy_frm::exportPhonesClick()
{
    if (!mayAct(rights::NewMember))
        return;
    const core::Result<QString> written =
        members::writePhoneList(dm().home(), members::nonEmptyPhones(listedPhones()));
    if (!written) {
        core::showOutcome(written.outcome());
        return;
    }
    // Reached only after the file was written; value() holds the path that is handed to the
    // desktop to open.
    members::desktopOpener().open(written.value());
}

void Thy_frm::reissueRecordsClick()
{
    if (isPicker())
        return;
    kit::FormOptions options;
    // A current member is optional here: on an empty list the records form still opens, just
    // without a "memberId" option.
    if (const std::optional<int> id = currentMemberId())
        options.insert(QStringLiteral("memberId"), *id);
    kit::openForm(QStringLiteral("Tbuka_ck_frm"), this, options);
}

void Thy_frm::refundClick()
{
    const std::optional<int> id = currentMemberId();
    // The refund asks for the right and the full guard but for no member password. The list is
    // refreshed only if the form was accepted.
    if (!id || !mayAct(rights::NewMember) || !members::passesGuard(dm(), *id, members::Guard::Full))
        return;
    if (kit::openForm(QStringLiteral("THuiYTK_Frm"), this, memberOptions()) == QDialog::Accepted)
        m_grid->refresh();
}

// Shared by the entries of the views menu. The form gets the current member's options in each
// case; "memberFilter" with his id is added only for the two record views, not for the stored
// goods.
void Thy_frm::openView(const QString& formId, bool withMemberFilter)
{
    const std::optional<int> id = currentMemberId();
    if (!id || isPicker() || !members::passesGuard(dm(), *id, members::Guard::StopAndRefund))
        return;
    QVariantMap options = memberOptions();
    if (withMemberFilter)
        options.insert(QStringLiteral("memberFilter"), *id);
    kit::openForm(formId, this, options);
}
