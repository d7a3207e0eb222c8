/*
 * Lists the operators and opens the add and modify forms or deletes the selected one. Each node
 * carries only a name and an id; the rights come from a row loaded by that id, so the tree never
 * decides what is allowed. Once an editor closes or a delete was tried the tree is filled again,
 * and that also sets the buttons.
 */
#include "core/forms/Tlogpass_frm.h"

#include "core/Operators.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/Tlogpass_add_frm.h"
#include "core/forms/Tlogpass_modf_frm.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Tlog operatorActing()
{
    if (hasLoggedIn())
        return currentOperator();
    Tlog nobody;
    nobody.qx = QStringLiteral("1");
    nobody.qxext = Tlog::paddedRights({}, true);
    return nobody;
}

Tlogpass_frm::Tlogpass_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("logpass_frm"));
    setWindowTitle(QStringLiteral("权限管理"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_add = kit::plainButton(
        this, {.objectName = QStringLiteral("btnAdd"), .caption = QStringLiteral("增加用户")});
    m_modify = kit::plainButton(
        this, {.objectName = QStringLiteral("btnModify"), .caption = QStringLiteral("修改用户")});
    m_delete = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除用户")});

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_modify);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(360, 300)));

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &Tlogpass_frm::selectionChanged);
    connect(m_add, &QPushButton::clicked, this, &Tlogpass_frm::btnAddClick);
    connect(m_modify, &QPushButton::clicked, this, &Tlogpass_frm::btnModifyClick);
    connect(m_delete, &QPushButton::clicked, this, &Tlogpass_frm::btnDeleteClick);
    fillTree(0);
}

void Tlogpass_frm::fillTree(int position)
{
    m_tree->clear();
    QList<operators::OperatorEntry> all;
    try {
        // When the query throws, `all` stays empty: the error is shown, the tree ends up empty and
        // both buttons go off.
        all = operators::operatorList(m_dm.database());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    for (const operators::OperatorEntry& op : all) {
        auto* node = new QTreeWidgetItem(m_tree, {op.name});
        node->setData(0, Qt::UserRole, op.id);
    }
    m_tree->setCurrentItem(m_tree->topLevelItem(position));
    // Called outright because an empty tree has no change of current item to signal, yet the
    // buttons must still be switched off.
    selectionChanged();
}

int Tlogpass_frm::selectedId() const
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // 0 means "nothing selected" to the callers, so an operator's id must not be 0.
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

void Tlogpass_frm::selectionChanged()
{
    std::optional<operators::OperatorRow> row;
    if (const int id = selectedId()) {
        try {
            row = operators::loadOperator(m_dm.database(), id);
        } catch (const core::SqlError& e) {
            qWarning().noquote() << e.text();
        }
    }
    m_modify->setEnabled(row.has_value());
    // An administrator can be opened for changes but not deleted; whether the change is allowed is
    // decided at the click by mayChange.
    m_delete->setEnabled(row && !row->isAdministrator());
}

void Tlogpass_frm::btnAddClick()
{
    Tlogpass_add_frm editor(this);
    kit::runModal(editor);
    // Runs after a cancelled form too, and selects the first operator, not the new one.
    fillTree(0);
}

void Tlogpass_frm::btnModifyClick()
{
    const int id = selectedId();
    if (!id)
        return;
    // Kept as a number because the refill destroys the items: a pointer to the current one would
    // dangle afterwards.
    const int position = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    std::optional<operators::OperatorRow> row;
    try {
        // Loaded anew at the click, so the editor starts from what the database holds now and not
        // from what the selection found earlier.
        row = operators::loadOperator(m_dm.database(), id);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    if (!row)
        return;
    // Asked before the editor opens, so a refused operator gets the message without filling in a
    // form first.
    if (const core::Outcome allowed = operators::mayChange(operatorActing(), *row); !allowed) {
        core::showOutcome(allowed);
        return;
    }
    Tlogpass_modf_frm editor(*row, this);
    kit::runModal(editor);
    fillTree(position);
}

void Tlogpass_frm::btnDeleteClick()
{
    const int id = selectedId();
    if (!id) {
        kit::messenger().show(QStringLiteral("请选择要删除的操作员"));
        return;
    }
    if (!checkDelete())
        return;
    const core::Outcome deleted = operators::deleteOperator(m_dm.database(), operatorActing(), id);
    // A delete that failed was rolled back; the refilled list still shows him.
    core::showOutcome(deleted);
    fillTree(0);
}
