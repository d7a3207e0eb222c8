/*
 * Builds the member list dialog and runs its main actions, either as a list to work in or as a
 * picker that closes with one member's id. Nothing is read from the database at construction: the
 * first show runs ReopenQuery, and a change of the state box runs it again. The buttons start from
 * currentMemberId() and mayAct(), so an empty list or a missing right ends an action before any
 * form opens or any row changes. After a form closes, the list is read again or refreshed, while a
 * deletion takes its row out of the loaded rows directly. In picker mode the tool buttons are
 * hidden, mayAct() refuses silently, and rowActivated() stores the answer before accepting.
 */
#include "members/forms/Thy_frm.h"

#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "devices/forms/CardReadButton.h"
#include "grid/FormSizing.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/Guards.h"
#include "members/MemberDeletion.h"
#include "members/forms/CardStateDelegate.h"
#include "members/forms/Controls.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

const QString layoutSection = QStringLiteral("hy_frm");

} // namespace

// The grid has to exist before buildToolBar() runs, because that method puts m_grid into the
// dialog's layout. The menus are free-standing popups and take no place in it.
Thy_frm::Thy_frm(members::PickMode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("hy_frm"));
    setWindowTitle(QStringLiteral("会员信息"));
    buildGrid();
    buildMenus();
    buildToolBar();
}

QString Thy_frm::caption(const QString& key, const QString& fallback) const
{
    return dm().settings().readString(QStringLiteral("hy"), key, fallback);
}

// Most captions go through caption(), so the settings can rename them; the last four are fixed.
// The row's "id" has no column here, yet currentMemberId() and rowActivated() read it by field
// name, so the list query has to keep supplying it.
void Thy_frm::buildGrid()
{
    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({
        grid::text(QStringLiteral("cardno"),
                   caption(QStringLiteral("cardno"), QStringLiteral("会员卡号")))
            .footerLabel(QStringLiteral("合计：")),
        grid::text(QStringLiteral("mingcheng"),
                   caption(QStringLiteral("mingcheng"), QStringLiteral("会员姓名")))
            .count(),
        grid::text(QStringLiteral("cardkind"),
                   caption(QStringLiteral("cardkind"), QStringLiteral("卡类型"))),
        grid::number(QStringLiteral("jifen"),
                     caption(QStringLiteral("jifen"), QStringLiteral("积分")))
            .sum(),
        grid::dateTime(QStringLiteral("bkriqi"),
                       caption(QStringLiteral("bkriqi"), QStringLiteral("办卡日期"))),
        grid::text(QStringLiteral("dianhua"),
                   caption(QStringLiteral("dianhua"), QStringLiteral("电话"))),
        grid::text(QStringLiteral("dizhi"),
                   caption(QStringLiteral("dizhi"), QStringLiteral("地址"))),
        grid::text(QStringLiteral("area"), caption(QStringLiteral("area"), QStringLiteral("描述"))),
        grid::date(QStringLiteral("buyfirst"),
                   caption(QStringLiteral("buyfirst"), QStringLiteral("会员生日"))),
        grid::money(QStringLiteral("ye"),
                    caption(QStringLiteral("ye"), QStringLiteral("会员卡初始金额")))
            .sum(),
        grid::money(QStringLiteral("DaiJQ"), QStringLiteral("代金券余额")).sum(),
        grid::date(QStringLiteral("yxriqi"), QStringLiteral("有效期至")),
        grid::integer(QStringLiteral("sfyinchang"), QStringLiteral("卡状态")).hidden(),
        grid::integer(QStringLiteral("temppid"), QStringLiteral("消费单")).hidden(),
    });
    m_grid->setMenuItems(grid::MenuItem::SaveLayout);
    // A view does not take ownership of its item delegate, so the grid is given as the parent that
    // deletes it.
    m_grid->view()->setItemDelegate(new members::forms::CardStateDelegate(m_grid, Qt::blue));
    m_startCard = m_grid->addMenuAction(QStringLiteral("启用会员卡"));
    m_startCard->setObjectName(QStringLiteral("N_QiYHYK"));
    connect(m_startCard, &QAction::triggered, this, &Thy_frm::startCardClick);
    // Whether the start-card entry applies depends on the row that is current when the menu opens,
    // so it is decided anew at each opening.
    connect(m_grid->popupMenu(), &QMenu::aboutToShow, this, &Thy_frm::updateGridMenu);
    connect(m_grid, &grid::ListGrid::rowActivated, this, &Thy_frm::rowActivated);
}

void Thy_frm::buildToolBar()
{
    auto button = [this](const char* name, const QString& text) {
        return kit::plainButton(this, {.objectName = QString::fromLatin1(name), .caption = text});
    };
    QPushButton* add = button("btnAdd", QStringLiteral("新增"));
    QPushButton* change = button("btnChange", QStringLiteral("修改"));
    QPushButton* remove = button("btnDelete", QStringLiteral("删除"));
    QPushButton* other = button("btnOther", QStringLiteral("会员其它操作"));
    QPushButton* views = button("btnView", QStringLiteral("查看存储商品"));
    QPushButton* import = button("btnImport", QStringLiteral("导入"));
    QPushButton* exportList = button("btnExport", QStringLiteral("导出"));
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cbState"));
    // ReopenQuery casts the box's index straight to StateFilter, so these names must stay in the
    // order of that enum's values.
    m_state->addItems(members::stateFilterNames());
    auto* stateLabel = new QLabel(QStringLiteral("会员卡状态"), this);
    m_search = members::forms::lineEdit(QStringLiteral("sEdit1"), {}, this);
    auto* searchLabel = new QLabel(QStringLiteral("查找条件"), this);
    QPushButton* find = button("btnFind", QStringLiteral("查找"));
    find->setToolTip(QStringLiteral("查找"));
    m_readCard = button("btnReadCard", QStringLiteral("读卡"));
    const kit::IniStore& settings = dm().settings();
    // One enabled reader kind is enough to show the button; with neither setting present both
    // reads fall back to false and it stays hidden.
    m_readCard->setVisible(
        settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false) ||
        settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false));

    auto* tools = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(add), static_cast<QWidget*>(change), static_cast<QWidget*>(remove),
          static_cast<QWidget*>(other), static_cast<QWidget*>(views), static_cast<QWidget*>(import),
          static_cast<QWidget*>(exportList)}) {
        tools->addWidget(widget);
        // A picker offers picking only: whoever may pick need not be one
        // who may add, refund or export.
        widget->setVisible(!isPicker());
    }
    tools->addStretch(1);
    auto* search = new QHBoxLayout;
    search->addWidget(stateLabel);
    search->addWidget(m_state);
    search->addWidget(searchLabel);
    search->addWidget(m_search, 1);
    search->addWidget(find);
    search->addWidget(m_readCard);
    auto* note =
        new QLabel(QStringLiteral("红色表示该会员已退卡，橙色字表示该会员卡暂时停用"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(search);
    layout->addWidget(m_grid, 1);
    layout->addWidget(note);

    connect(add, &QPushButton::clicked, this, &Thy_frm::btnAddClick);
    connect(change, &QPushButton::clicked, this, &Thy_frm::btnChangeClick);
    connect(remove, &QPushButton::clicked, this, &Thy_frm::btnDeleteClick);
    connect(other, &QPushButton::clicked, this, &Thy_frm::btnOtherClick);
    connect(views, &QPushButton::clicked, this, &Thy_frm::btnViewClick);
    connect(import, &QPushButton::clicked, this, &Thy_frm::btnImportClick);
    connect(exportList, &QPushButton::clicked, this, &Thy_frm::btnExportClick);
    connect(find, &QPushButton::clicked, this, &Thy_frm::btnFindClick);
    connect(m_search, &QLineEdit::returnPressed, this, &Thy_frm::btnFindClick);
    connect(m_readCard, &QPushButton::clicked, this, &Thy_frm::btnReadCardClick);
    // Connected only after the box is filled: adding the first items moves the index from -1 to 0,
    // which would otherwise run the query while the dialog is still being built.
    connect(m_state, &QComboBox::currentIndexChanged, this, &Thy_frm::ReopenQuery);
}

// The first show does the sizing, the query and the grid setup; m_shown keeps later shows, such as
// returning to the embedded page, from repeating them. Only a top-level window is sized to the
// work area, since an embedded page gets its size from its container.
void Thy_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (isWindow())
        grid::sizeToWorkArea(this);
    ReopenQuery();
    DM_pas::SetupGrid(m_grid, layoutSection);
}

void Thy_frm::reject()
{
    // Embedded as the member page, Esc must not hide the page.
    if (isWindow())
        QDialog::reject();
}

void Thy_frm::ReopenQuery()
{
    // A combo box without a selection reports -1, which is raised to 0 and so gives the first
    // filter instead of a value outside the enum.
    const grid::Statement query = members::memberListQuery(
        members::StateFilter(std::max(0, m_state->currentIndex())), kit::clock().today());
    // Taken before open() replaces the rows. The member is remembered by id, as his row number may
    // differ in the new result.
    const std::optional<int> current = currentMemberId();
    try {
        m_grid->open(dm().database(), query.sql, query.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    if (current) {
        // A negative row means the member is not in the new result, for example after switching to
        // a state he is not in; the current row is then left as open() set it.
        const int row = m_grid->model()->findViewRow(QStringLiteral("id"), *current);
        if (row >= 0)
            m_grid->setCurrentViewRow(row);
    }
}

// Returns nothing for a missing or null id, because toInt() would turn either into 0 and pass it
// on as a member's id.
std::optional<int> Thy_frm::currentMemberId() const
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

// An empty map stands for "no current member", which updateGridMenu() tests with isEmpty().
QVariantMap Thy_frm::currentRow() const
{
    QVariantMap row;
    if (!currentMemberId())
        return row;
    for (const QString& field : members::memberListFields())
        row.insert(field, m_grid->currentValue(field));
    return row;
}

// Besides answering, this shows the refusal, so callers simply return on false. They test the
// current member first, which keeps a click on an empty list from raising a message about rights.
// For NewMember the page's own wording replaces the one from the check.
bool Thy_frm::mayAct(int right) const
{
    if (isPicker())
        return false;
    const core::Outcome allowed = rightCheck(right);
    if (!allowed)
        kit::messenger().show(right == rights::NewMember ? rights::newMemberRefusal
                                                         : allowed.message());
    return allowed.isOk();
}

void Thy_frm::btnAddClick()
{
    if (!mayAct(rights::NewMember))
        return;
    // Added members have no row in the loaded list yet, so the query runs again; a cancelled
    // editor leaves the list alone.
    if (kit::openForm(QStringLiteral("Thy_add_frm"), this) == QDialog::Accepted)
        ReopenQuery();
}

void Thy_frm::btnChangeClick()
{
    const std::optional<int> id = currentMemberId();
    if (!id || !mayAct(rights::NewMember))
        return;
    if (kit::openForm(QStringLiteral("Thy_add_frm"), this, {{QStringLiteral("memberId"), *id}}) ==
        QDialog::Accepted)
        m_grid->refresh();
}

// Both a refused and a failed deletion show their outcome and leave the row in place; the row is
// removed only once deleteMember() has succeeded.
void Thy_frm::btnDeleteClick()
{
    const std::optional<int> id = currentMemberId();
    if (!id || !mayAct(rights::NewMember))
        return;
    const core::Outcome deleted = members::deleteMember(dm(), *id);
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    // The view position has to be read before the removal, while the source row still exists.
    const int viewRow = m_grid->model()->viewRow(m_grid->currentSourceRow());
    m_grid->model()->removeSourceRow(m_grid->currentSourceRow());
    // The row that moves up becomes current. Deleting the last of 5 rows gives min(4, 3) = 3, the
    // new last row; deleting the only row gives min(0, -1) = -1, so no row is chosen.
    m_grid->setCurrentViewRow(std::min(viewRow, m_grid->model()->rowCount() - 1));
}

// Works on the grid with the text of the search box; the member query is not run again.
void Thy_frm::btnFindClick()
{
    DM_pas::FilterAllStringFields(m_grid, m_search->text());
}

void Thy_frm::btnReadCardClick()
{
    devices::ReadMemberCard(devices::MemberCardCaller::MemberList, m_search);
}

// Runs in two steps: a card kind is picked, then the import form opens with that kind's id and
// name. Cancelling the first step ends the import.
void Thy_frm::btnImportClick()
{
    if (!mayAct(rights::NewMember))
        return;
    // The card-kind picker answers with the chosen kind in its properties.
    std::unique_ptr<QWidget> form = kit::createForm(QStringLiteral("Th_hy_fenlei"), this);
    // The cast gives null both when no form was created and when the form is not a dialog, so one
    // test covers the two cases.
    auto* picker = qobject_cast<QDialog*>(form.get());
    if (!picker)
        return;
    picker->setProperty("formId", QStringLiteral("Th_hy_fenlei"));
    if (kit::runModal(*picker) != QDialog::Accepted)
        return;
    // The picker's properties are read here, so it must still be alive; the unique_ptr keeps it
    // until the method ends, and deleting it then also detaches it from its parent. The import
    // form's result is ignored and the list is read again in either case.
    kit::openForm(QStringLiteral("Tkh_dr_frm"), this,
                  {{QStringLiteral("cardKindId"), picker->property("cardKindId")},
                   {QStringLiteral("cardKindName"), picker->property("cardKindName")}});
    ReopenQuery();
}

void Thy_frm::btnExportClick()
{
    if (!mayAct(rights::NewMember))
        return;
    grid::exportList(*m_grid, this);
}

// Does nothing outside picker mode. A member refused for this mode gets a message and the dialog
// stays open, so another row can be chosen.
void Thy_frm::rowActivated(int sourceRow)
{
    if (m_mode == members::PickMode::None || sourceRow < 0)
        return;
    const grid::RowSet& rows = m_grid->model()->rows();
    const QString refusal =
        members::pickRefusal(m_mode, rows.value(sourceRow, QStringLiteral("temppid")).toInt());
    if (!refusal.isEmpty()) {
        kit::messenger().show(refusal);
        return;
    }
    m_picked = rows.value(sourceRow, QStringLiteral("id")).toInt();
    // The id is also left as a property, so code that holds the picker only as a QDialog can read
    // it. Both copies are set before accept() ends the dialog.
    setProperty("pickedMemberId", *m_picked);
    accept();
}
