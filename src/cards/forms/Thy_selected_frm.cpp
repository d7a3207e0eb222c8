/*
 * Searches members and lets the operator pick the one a transfer goes to. The first show runs a
 * search at once; later ones come from the button or Enter in the box and fill the same grid.
 * Activating a row puts that member through the full guard, and passing it leaves his id in a
 * dynamic property, so a caller can read the choice by property name without using this class's
 * type.
 */
#include "cards/forms/Thy_selected_frm.h"

#include "cards/MemberTransfer.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "members/forms/MemberGuard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString noMemberChosen = QStringLiteral("请选择相应的会员进行操作");
}

Thy_selected_frm::Thy_selected_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("hy_selected_frm"));
    setWindowTitle(QStringLiteral("选择要转入的会员"));
    resize(900, 520);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("sEdit1"));
    QPushButton* find = kit::plainButton(
        this, {.objectName = QStringLiteral("sBitBtn1"), .caption = QStringLiteral("查找")});
    QPushButton* close = kit::plainButton(
        this, {.objectName = QStringLiteral("sBitBtn2"), .caption = QStringLiteral("关闭")});
    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({
        grid::text(QStringLiteral("cardno"), QStringLiteral("会员卡号")),
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("姓名")),
        grid::text(QStringLiteral("cardkind"), QStringLiteral("会员类别")),
        grid::text(QStringLiteral("dianhua"), QStringLiteral("电话")),
        grid::text(QStringLiteral("dizhi"), QStringLiteral("地址")),
        grid::date(QStringLiteral("bkriqi"), QStringLiteral("办卡日期")),
        grid::date(QStringLiteral("yxriqi"), QStringLiteral("失效日期")),
    });

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("请输入会员卡号或简码："), this));
    bar->addWidget(m_search, 1);
    bar->addWidget(find);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    connect(find, &QPushButton::clicked, this, &Thy_selected_frm::sBitBtn1Click);
    connect(m_search, &QLineEdit::returnPressed, this, &Thy_selected_frm::sBitBtn1Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &grid::ListGrid::rowActivated, this, &Thy_selected_frm::DBGridEh1DblClick);
    // Mouse events over the rows arrive at the view's viewport, not at the view, so the filter has
    // to sit there.
    m_grid->view()->viewport()->installEventFilter(this);
    // In a dialog Enter also presses an auto-default button. Without these two lines Enter in the
    // search box could press one of them on top of the search it already starts.
    find->setAutoDefault(false);
    close->setAutoDefault(false);
}

// The flag keeps a later show from searching again and replacing the operator's results. The
// layout is applied once the first search has run.
void Thy_selected_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    sBitBtn1Click();
    DM_pas::SetupGrid(m_grid, objectName());
}

// The text is passed on as typed, untrimmed. A failed search shows its message and leaves the form
// open for another try.
void Thy_selected_frm::sBitBtn1Click()
{
    const grid::Statement q = cards::transferTargets(m_search->text());
    try {
        m_grid->open(m_dm.database(), q.sql, q.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void Thy_selected_frm::DBGridEh1DblClick(int sourceRow)
{
    if (sourceRow < 0) {
        kit::messenger().show(noMemberChosen);
        return;
    }
    // sourceRow indexes the model's own rows, so the id is read through rows() and not by the
    // position on screen. The id is fetched with the members although no column shows it.
    const int id = m_grid->model()->rows().value(sourceRow, QStringLiteral("id")).toInt();
    // The guard shows its own message; the picker stays for another choice.
    if (!members::passesGuard(m_dm, id, members::Guard::Full))
        return;
    // Set before accept, so it is in place for whatever reacts to the dialog being accepted.
    setProperty("pickedMemberId", id);
    accept();
}

bool Thy_selected_frm::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click where no member is listed says so.
    if (watched == m_grid->view()->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        m_grid->model()->rowCount() == 0) {
        kit::messenger().show(noMemberChosen);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
