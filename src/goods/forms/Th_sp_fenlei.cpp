/*
 * Shows the category tree with a right-click menu to add, rename and delete, and lets the user
 * confirm one category that has no children. The tree loads on the first showing, and the chosen
 * key and name are read from its current item, also after closing. Successful commands raise a
 * flag through changed(); confirming and cancelling both pass through notifyIfChanged(), which
 * tells the opener once.
 */
#include "goods/forms/Th_sp_fenlei.h"

#include "core/SqlError.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/forms/CategoryCommands.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

Th_sp_fenlei::Th_sp_fenlei(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("h_sp_fenlei"));
    setWindowTitle(QStringLiteral("商品分类"));

    m_tree = new TmrqDBTreeView(this);
    m_tree->setObjectName(QStringLiteral("categoryTree"));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("   新增分类")), &QAction::triggered, this,
            &Th_sp_fenlei::addClick);
    connect(menu->addAction(QStringLiteral("   修改分类")), &QAction::triggered, this,
            &Th_sp_fenlei::renameClick);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("   删除分类")), &QAction::triggered, this,
            &Th_sp_fenlei::deleteClick);
    // The position arrives in viewport coordinates for a scrolling widget, so it is mapped from
    // the viewport and not from the tree itself.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    auto* hint = new QLabel(QStringLiteral("鼠标右键新增，点“确认”选择。"), this);
    hint->setObjectName(QStringLiteral("hintPanel"));
    QPushButton* confirm = kit::plainButton(
        this, {.objectName = QStringLiteral("btnConfirm"), .caption = QStringLiteral("确认")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("btnCancel"), .caption = QStringLiteral("放弃")});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(320, 420);

    connect(confirm, &QPushButton::clicked, this, &Th_sp_fenlei::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &Th_sp_fenlei::reject);
}

QString Th_sp_fenlei::selectedKey() const
{
    TTreeData* data = TmrqDBTreeView::dataOf(m_tree->currentItem());
    return data ? data->key : QString();
}

QString Th_sp_fenlei::selectedName() const
{
    return m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString();
}

void Th_sp_fenlei::FormShow()
{
    // Set before loading, so a failed load is not repeated at the next showing, and a direct call
    // before the dialog is shown does not lead to a second load.
    m_loaded = true;
    try {
        goods::LoadCategoryTree(m_tree, m_query);
    } catch (const core::SqlError& error) {
        kit::messenger().error(error.text());
    }
    applyIcons();
    m_tree->setFocus();
}

void Th_sp_fenlei::btnConfirmClick()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    // The root check comes first because it also covers a missing selection, for which
    // childCount() could not be called. With A1 below A, A1 is accepted and A is refused.
    if (goods::isRootOrNone(selected) || selected->childCount() > 0) {
        kit::messenger().show(
            QStringLiteral("不能选择\"全部分类\"或者有下层的分类，请选择其中的一类"));
        return;
    }
    // accept() does not pass through reject(), so this way out has to notify by itself.
    notifyIfChanged();
    accept();
}

// Overridden because QDialog also comes here for Escape and for closing the window, not just for
// the cancel button. Categories changed before cancelling are changed all the same, so the opener
// is told here too.
void Th_sp_fenlei::reject()
{
    notifyIfChanged();
    QDialog::reject();
}

void Th_sp_fenlei::addClick()
{
    changed(goods::addCategoryCommand(this, m_tree, goods::CategoryVariant::Picker));
}

void Th_sp_fenlei::renameClick()
{
    changed(goods::renameCategoryCommand(this, m_tree, goods::CategoryVariant::Picker));
}

void Th_sp_fenlei::deleteClick()
{
    changed(goods::deleteCategoryCommand(m_tree));
}

void Th_sp_fenlei::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events, such as after minimising, keep the tree and its selection.
    if (!m_loaded)
        FormShow();
}

// Receives the result of each command. A cancelled or refused one leaves flag and icons alone;
// after a successful one the icons are set again, since a newly added node has none yet.
void Th_sp_fenlei::changed(bool done)
{
    if (!done)
        return;
    m_treeChanged = true;
    applyIcons();
}

void Th_sp_fenlei::notifyIfChanged()
{
    if (!m_treeChanged || !m_onTreeChanged)
        return;
    // Lowered before the call, so the callback runs once per change even if it throws. Without a
    // callback the flag stays up and treeChanged() still reports it.
    m_treeChanged = false;
    try {
        m_onTreeChanged();
    } catch (...) {
        // The goods list reloads as a courtesy; the choice stands without it.
    }
}

// Sets the icon on each item of the tree, the root included, so it has to run after loading and
// after adding.
void Th_sp_fenlei::applyIcons()
{
    // Image 0 for a node, image 1 while it is selected.
    QIcon icon;
    QStyle* style = QApplication::style();
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setIcon(0, icon);
}
