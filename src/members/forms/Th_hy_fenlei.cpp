/*
 * Shows the card kinds as a tree of one root with children and hands the chosen one back in two
 * dynamic properties. A row's key is stored as text in its user role; the confirm slot turns it
 * back into a number and accepts only an id above 0. The caller reads the properties once the
 * dialog has been accepted.
 */
#include "members/forms/Th_hy_fenlei.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QTreeWidgetItem* node(QTreeWidgetItem* parent, const QString& text, const QString& data)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, data);
    item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    return item;
}

} // namespace

Th_hy_fenlei::Th_hy_fenlei(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("h_hy_fenlei"));
    setWindowTitle(QStringLiteral("会员卡类型"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tv"));
    m_tree->header()->hide();
    QPushButton* confirm = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn1"), .caption = QStringLiteral("确认")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn2"), .caption = QStringLiteral("放弃")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(300, 400);
    connect(confirm, &QPushButton::clicked, this, &Th_hy_fenlei::RzBitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void Th_hy_fenlei::FormShow()
{
    // Emptying the tree first lets the list be loaded again without doubled rows.
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("卡类型")});
    root->setData(0, Qt::UserRole, QStringLiteral("全部卡类型"));
    root->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    // This row carries key 0, so it can be selected but the confirm slot refuses it.
    node(root, QStringLiteral("非会员散客"), QStringLiteral("0"));
    try {
        core::Statement kinds(dm().database(),
                              QStringLiteral("select id, kaleixing from hycard order by id"));
        kinds.run();
        while (kinds.query().next())
            node(root, kinds.query().value(1).toString(), kinds.query().value(0).toString());
    } catch (const core::SqlError& error) {
        // After a failed read the dialog still opens, with the root and the rows added so far.
        kit::messenger().error(error.text());
    }
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
}

void Th_hy_fenlei::RzBitBtn1Click()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    // The root has no parent, so it is refused even when it has no children.
    if (!selected || !selected->parent() || selected->childCount() > 0) {
        kit::messenger().show(
            QStringLiteral("不能选择\"全部分类\"或者有下层的分类，请选择其中的一类"));
        return;
    }
    bool isNumber = false;
    const int id = selected->data(0, Qt::UserRole).toString().toInt(&isNumber);
    if (!isNumber || id <= 0) {
        kit::messenger().show(QStringLiteral("出现未知数据异常错误"));
        return;
    }
    // Set before accept, so that they are in place when the caller's modal run returns.
    setProperty("cardKindId", id);
    setProperty("cardKindName", selected->text(0));
    accept();
}
