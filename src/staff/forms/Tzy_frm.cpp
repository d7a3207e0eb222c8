/*
 * Shows the staff list in a grid and starts adding, changing, deleting and searching from it. The
 * first show opens the query and then restores the layout. Changing and deleting take the id of
 * the grid's current row; adding and changing meet in openEditor. A successful save or delete ends
 * in refreshAt, which reloads the list and tries to put the cursor on a given id. SQL errors while
 * opening, loading or refreshing are shown and end that step.
 */
#include "staff/forms/Tzy_frm.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/FormSizing.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "staff/StaffDeletion.h"
#include "staff/StaffRecords.h"
#include "staff/forms/Tzy_add_frm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace
{
// Names this list to SetupGrid, so it has to stay the same for a layout kept under it to be found
// again.
const QString layoutSection = QStringLiteral("zy_frm");
} // namespace

Tzy_frm::Tzy_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zy_frm"));
    setWindowTitle(QStringLiteral("职员信息"));

    QPushButton* add = kit::plainButton(
        this, {.objectName = QStringLiteral("btnAdd"), .caption = QStringLiteral("新增")});
    QPushButton* change = kit::plainButton(
        this, {.objectName = QStringLiteral("btnChange"), .caption = QStringLiteral("修改")});
    QPushButton* remove = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除")});
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("sEdit2"));
    QPushButton* search = kit::plainButton(
        this, {.objectName = QStringLiteral("btnSearch"), .caption = QStringLiteral("查找")});

    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // The field names tie the columns to the result of staff::staffSelect. The id has no column
    // here, yet the query must deliver it, because changing, deleting and refreshAt look it up by
    // that name.
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("姓名")),
        grid::text(QStringLiteral("pinyin"), QStringLiteral("简拼")),
        grid::text(QStringLiteral("xingbie"), QStringLiteral("性别")),
        grid::text(QStringLiteral("bumen"), QStringLiteral("部门")),
        grid::text(QStringLiteral("shouji"), QStringLiteral("手机")),
        grid::text(QStringLiteral("dianhua"), QStringLiteral("电话")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("入职日期")),
        grid::number(QStringLiteral("ticheng"), QStringLiteral("计库存商品提成")),
        grid::number(QStringLiteral("zyfwtc"), QStringLiteral("不计库存商品提成")),
        grid::text(QStringLiteral("xiaogong"), QStringLiteral("是否小工")),
    });
    m_grid->setFilterMenuVisible(false);
    keepOrderOnUnsortedColumns();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addSpacing(16);
    buttons->addWidget(m_search);
    buttons->addWidget(search);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    connect(add, &QPushButton::clicked, this, &Tzy_frm::btnAddClick);
    connect(change, &QPushButton::clicked, this, &Tzy_frm::btnChangeClick);
    connect(remove, &QPushButton::clicked, this, &Tzy_frm::btnDeleteClick);
    connect(search, &QPushButton::clicked, this, &Tzy_frm::btnSearchClick);
    connect(m_search, &QLineEdit::returnPressed, this, &Tzy_frm::btnSearchClick);
}

void Tzy_frm::keepOrderOnUnsortedColumns()
{
    // These names repeat fields given to setColumns; a field renamed there must be renamed here
    // too, or its column becomes sortable.
    static const QSet<QString> unsorted = {QStringLiteral("riqi"), QStringLiteral("zyfwtc"),
                                           QStringLiteral("xiaogong")};
    QHeaderView* header = m_grid->view()->horizontalHeader();
    // The grid sorts on every title click; a click on one of these columns
    // puts the previous order back at once.
    auto previous = std::make_shared<std::pair<int, Qt::SortOrder>>(-1, Qt::AscendingOrder);
    // Example: after sorting by column 0 ascending, previous is (0, ascending). A click on riqi,
    // column 6, is answered by setting (0, ascending) again. That emits this signal once more, and
    // the nested call stores the same pair and ends. Before any sort, previous holds -1, which
    // means no sorted column and passes the range check below. The pair is shared because the
    // lambda runs long after this function has returned.
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this, header, previous](int logical, Qt::SortOrder order) {
                const QList<grid::Column>& columns = m_grid->columns();
                if (logical >= 0 && logical < columns.size() &&
                    unsorted.contains(columns[logical].field)) {
                    header->setSortIndicator(previous->first, previous->second);
                    return;
                }
                *previous = {logical, order};
            });
}

void Tzy_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog appears, but the list is opened and laid out just
    // once.
    if (m_shown)
        return;
    // Set before FormShow, so a show event that arrives while it is still running cannot start it
    // again.
    m_shown = true;
    FormShow();
}

void Tzy_frm::FormShow()
{
    grid::sizeToWorkArea(this);
    try {
        // If the query fails, the return below skips SetupGrid, so the layout is applied to an
        // opened list.
        m_grid->open(dm().database(), staff::staffSelect);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    DM_pas::SetupGrid(m_grid, layoutSection);
}

void Tzy_frm::refreshAt(int id)
{
    try {
        m_grid->refresh();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // The row is searched after the reload, since positions may have moved. A negative result
    // means the id is not in the view, and the cursor is then left alone.
    const int row = m_grid->model()->findViewRow(QStringLiteral("id"), id);
    if (row >= 0)
        m_grid->setCurrentViewRow(row);
}

void Tzy_frm::openEditor(std::optional<int> id)
{
    // Stays empty when adding. When changing, the member is read from the database instead of the
    // grid, so the editor starts from the present values.
    std::optional<staff::StaffMember> stored;
    if (id) {
        try {
            stored = staff::loadStaffMember(dm(), *id);
        } catch (const core::SqlError& e) {
            kit::messenger().error(e.text());
            return;
        }
        // The row has gone since the list was loaded, so there is nothing to edit.
        if (!stored)
            return;
    }
    // The editor lives on the stack beyond its modal run, so savedId can still be read after it
    // has closed.
    Tzy_add_frm editor(id, stored, this);
    if (kit::runModal(editor) == QDialog::Accepted)
        refreshAt(editor.savedId());
}

void Tzy_frm::btnAddClick()
{
    openEditor(std::nullopt);
}

void Tzy_frm::btnChangeClick()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    // Without a current row the value is invalid, and toInt would turn it into id 0.
    if (id.isValid())
        openEditor(id.toInt());
}

void Tzy_frm::btnDeleteClick()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    // The row is tested first, so checkDelete is not run when there is nothing to delete.
    if (!id.isValid() || !checkDelete())
        return;
    const core::Outcome deleted =
        staff::deleteStaffMember(dm(), currentOperator(), id.toInt(),
                                 m_grid->currentValue(QStringLiteral("mingcheng")).toString());
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    // The deleted row cannot be selected again. With no member of id 0, refreshAt reloads the list
    // and leaves the cursor alone.
    refreshAt(0);
}

void Tzy_frm::btnSearchClick()
{
    DM_pas::FilterAllStringFields(m_grid, m_search->text());
}
