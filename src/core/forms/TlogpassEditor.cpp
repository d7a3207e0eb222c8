/*
 * Builds the shared body of the operator dialogs and carries rights between the tree and plain
 * sets of numbers. fillTree makes a checkable node for each group and a leaf for each right, with
 * the right's compass value under Qt::UserRole. checkRights ticks the leaves found in a set, and
 * input() gathers the ticked ones again together with the text boxes and the level. fillTree has
 * to run before checkRights, because it clears the tree and creates its leaves unchecked.
 */
#include "core/forms/TlogpassEditor.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}
} // namespace

// Leaves the tree empty, because the catalogue order is only given to fillTree.
TlogpassEditor::TlogpassEditor(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_name = lineEdit(QStringLiteral("pname"), this);
    m_password = lineEdit(QStringLiteral("pass"), this);
    m_password->setEchoMode(QLineEdit::Password);
    m_memo = lineEdit(QStringLiteral("beizhu"), this);

    m_levelBox = new QGroupBox(this);
    m_levelBox->setObjectName(QStringLiteral("RadioGroup1"));
    m_level = new QButtonGroup(this);
    auto* levelLayout = new QVBoxLayout(m_levelBox);
    const QStringList levels{QStringLiteral("可以对数据进行删除操作"),
                             QStringLiteral("不可以对数据进行删除操作")};
    // The button id is the level itself: the first text has id 0, the second id 1, and input()
    // returns that id. Changing the order of the texts would change what a level means.
    for (int i = 0; i < levels.size(); ++i) {
        auto* radio = new QRadioButton(levels[i], m_levelBox);
        radio->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        m_level->addButton(radio, i);
        levelLayout->addWidget(radio);
    }
    // One button is checked from the start, so checkedId() in input() does not give -1. The
    // constant must be one of the ids above, as button() returns null for another.
    m_level->button(operators::mayDeleteLevel)->setChecked(true);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("rightsTree"));
    m_tree->setHeaderHidden(true);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    // An auto-default button that has the focus takes Enter as a click, and keyPressEvent would
    // never get to move the focus on.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密码："), this), 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("备注："), this), 2, 0);
    grid->addWidget(m_memo, 2, 1);
    grid->addWidget(m_levelBox, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(m_tree, 1);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The slot is virtual, so a click runs the override of the derived form.
    connect(ok, &QPushButton::clicked, this, &TlogpassEditor::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TlogpassEditor::fillTree(operators::CatalogueOrder order)
{
    // Cleared before loading, so after a database error the tree is empty and does not show old
    // rights.
    m_tree->clear();
    operators::RightsTree tree;
    try {
        tree = operators::loadRightsTree(dm().database(), order);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    for (const operators::RightsGroup& group : tree.groups) {
        auto* node = new QTreeWidgetItem(m_tree, {group.name});
        node->setData(0, Qt::UserRole, 0);
        // With ItemIsAutoTristate Qt works out the group's box from its children and passes a
        // click on it down to them: one of three rights ticked shows the group as partly checked.
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        // Qt draws a check box only for an item with a check state; a group without rights has no
        // children to take one from.
        node->setCheckState(0, Qt::Unchecked);
        node->setChildIndicatorPolicy(group.rights.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                             : QTreeWidgetItem::ShowIndicator);
        for (const operators::RightNode& right : group.rights) {
            auto* leaf = new QTreeWidgetItem(node, {right.name});
            leaf->setData(0, Qt::UserRole, right.compass);
            leaf->setFlags(leaf->flags() | Qt::ItemIsUserCheckable);
            leaf->setCheckState(0, Qt::Unchecked);
        }
    }
    // Told after the loop, when the groups that did load are already in the tree.
    if (tree.brokenOrder)
        kit::messenger().show(operators::brokenOrderMessage);
}

void TlogpassEditor::checkRights(const QSet<int>& granted)
{
    // Only the rights are set: each group follows its children by itself.
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r) {
            QTreeWidgetItem* right = group->child(r);
            // Leaves are cleared as well as ticked, so a second call replaces the first. With {3,
            // 7} granted, the leaf holding 7 is checked and the one holding 8 unchecked.
            right->setCheckState(0, granted.contains(right->data(0, Qt::UserRole).toInt())
                                        ? Qt::Checked
                                        : Qt::Unchecked);
        }
    }
}

// Takes the boxes as they stand, with no trimming or checking.
operators::OperatorInput TlogpassEditor::input() const
{
    operators::OperatorInput in;
    in.name = m_name->text();
    in.password = m_password->text();
    in.memo = m_memo->text();
    in.level = m_level->checkedId();
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        // Only leaves are read: a partly checked group counts through its ticked rights, and the 0
        // kept on group nodes never enters the set.
        for (int r = 0; r < group->childCount(); ++r)
            if (group->child(r)->checkState(0) == Qt::Checked)
                in.rights.insert(group->child(r)->data(0, Qt::UserRole).toInt());
    }
    return in;
}

void TlogpassEditor::keyPressEvent(QKeyEvent* event)
{
    // Enter, on the main keys or the keypad, moves to the next field. Passed on to QDialog it
    // could press the default button; other keys do go there, so Esc still cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
