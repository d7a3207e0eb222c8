/*
 * Loads the category tree and runs the add, rename and delete commands on its current node. Data
 * hangs on the nodes as TTreeData; a node without it, like the root, counts as no category. The
 * commands read the selection, ask the user, call the database function and touch the tree only
 * after that call succeeded, so a refused change leaves the tree as it was. The variant decides
 * what the dialog starts with and is passed on to the add and rename calls.
 */
#include "goods/forms/CategoryCommands.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/forms/Tspfl_frm.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

#include <QSignalBlocker>
#include <QSqlQuery>

namespace goods
{

namespace
{

// "0", "100", "0.85": the number as the boxes show it, without trailing zeros.
QString plainNumber(double value)
{
    // Four decimals guarantee a point in the text, so the loop stops there and zeros before it
    // survive: 100 gives "100.0000", then "100.", then "100"; 0.85 gives "0.8500", then "0.85".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is cut down to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Turns a stored row into box texts. A null discount stays an empty box instead of becoming 0, so
// the user can tell "not set" from a number.
CategoryInput startOfRename(const CategoryRow& row)
{
    CategoryInput input;
    input.name = row.CataName;
    input.discount = row.zk.isNull() ? QString() : plainNumber(row.zk.toDouble());
    // Categories added through the picker have no points flag yet; like every
    // new category they take part in points.
    input.earnsPoints = row.isjf.isNull() || row.isjf.toInt() != 0;
    input.pointsStandard = row.jifenbiaozhun.isNull() ? QStringLiteral("0.00")
                                                      : plainNumber(row.jifenbiaozhun.toDouble());
    // No radio button has the id -1, so the dialog opens with no rule chosen.
    input.rule = row.jifenguize.isNull() ? -1 : row.jifenguize.toInt();
    return input;
}

void showError(const core::SqlError& error)
{
    kit::messenger().error(error.text());
}

} // namespace

// A failing query throws before LoadFromDataSet runs, so the caller has to catch it.
void LoadCategoryTree(TmrqDBTreeView* tree, QSqlQuery& query)
{
    tree->DBTreeMan()->SetActive(false);
    query.finish();
    query = core::runQuery(dm().database(), categoryTreeSql());
    tree->LoadFromDataSet(&query, QStringLiteral("keyID"), categoryRootText, true, QString(),
                          QStringLiteral("CataName"), QStringLiteral("ParentID"));
    if (QTreeWidgetItem* root = tree->rootNode()) {
        root->setExpanded(true);
        // Making the root current would otherwise signal a selection change to the tree's
        // listeners in the middle of loading. The blocker ends with this block.
        const QSignalBlocker blocker(tree);
        tree->setCurrentItem(root);
    }
}

// Walks with a stack of its own. Children are pushed last to first so that takeLast yields the
// first one: for A with children B and C, and D below B, the stack holds C, B; B is taken, D is
// pushed, and the result is A, B, D, C.
QStringList CategoryKeyList(TmrqDBTreeView* tree, QTreeWidgetItem* node)
{
    QStringList keys;
    TTreeData* data = TmrqDBTreeView::dataOf(node);
    if (!data)
        return keys;
    keys << data->key;
    // Depth first, children in their order: the order of the tree.
    QList<QTreeWidgetItem*> pending;
    for (int i = node->childCount() - 1; i >= 0; --i)
        pending << node->child(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        // An item without data adds no key, but its children are still visited.
        if (TTreeData* below = TmrqDBTreeView::dataOf(item))
            keys << below->key;
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending << item->child(i);
    }
    return keys;
}

bool isRootOrNone(QTreeWidgetItem* node)
{
    return TmrqDBTreeView::dataOf(node) == nullptr;
}

bool addCategoryCommand(QWidget* parent, TmrqDBTreeView* tree, CategoryVariant variant)
{
    QTreeWidgetItem* selected = tree->currentItem();
    if (!selected)
        return false;
    // With the root selected there is no data, and the empty parent key puts the new category at
    // the top level.
    TTreeData* data = TmrqDBTreeView::dataOf(selected);
    const QString parentKey = data ? data->key : QString();
    // Asked before the dialog opens, so nobody fills in boxes for a place that takes no category.
    const core::Outcome allowed = checkAddUnder(dm(), parentKey);
    if (!allowed) {
        core::showOutcome(allowed);
        return false;
    }
    Tspfl_frm dialog(parent);
    dialog.setWindowTitle(QStringLiteral("产品分类"));
    if (variant == CategoryVariant::GoodsList) {
        // Starts from the dialog's own defaults and clears just two boxes, so the points standard,
        // rule and flag stay as the constructor set them. The picker variant keeps the default
        // discount "1".
        CategoryInput start = dialog.input();
        start.name.clear();
        start.discount.clear();
        dialog.setInput(start);
    }
    if (kit::runModal(dialog) != QDialog::Accepted)
        return false;
    const CategoryInput input = dialog.input();
    // The points mode is read after the dialog closed, because the user can change it from inside
    // the dialog.
    const CategoryResult added =
        addCategory(dm(), currentOperator(), parentKey, input, variant, dialog.pointsMode());
    if (!added) {
        core::showOutcome(added.outcome());
        return false;
    }
    // The key comes from the result of the insert; later commands on this node depend on it.
    tree->addNode(selected, std::make_unique<TTreeData>(added->key, 0, -1, -1, parentKey),
                  input.name);
    selected->setExpanded(true);
    return true;
}

bool renameCategoryCommand(QWidget* parent, TmrqDBTreeView* tree, CategoryVariant variant)
{
    // No selection and the root both end at the data check below, without a message.
    QTreeWidgetItem* selected = tree->currentItem();
    TTreeData* data = TmrqDBTreeView::dataOf(selected);
    if (!data)
        return false;
    // The row is read afresh instead of trusting the tree. If it is gone by now, the command ends
    // without opening the dialog.
    std::optional<CategoryRow> row;
    try {
        row = findCategory(dm(), data->key);
    } catch (const core::SqlError& error) {
        showError(error);
        return false;
    }
    if (!row)
        return false;
    Tspfl_frm dialog(parent);
    dialog.setWindowTitle(QStringLiteral("修改产品分类"));
    dialog.setCurrentName(selected->text(0));
    // The goods list starts with the stored values; the picker starts with an empty name and
    // leaves the other boxes at their defaults.
    if (variant == CategoryVariant::GoodsList) {
        dialog.setInput(startOfRename(*row));
    } else {
        CategoryInput start = dialog.input();
        start.name.clear();
        dialog.setInput(start);
    }
    if (kit::runModal(dialog) != QDialog::Accepted)
        return false;
    const CategoryResult renamed =
        renameCategory(dm(), currentOperator(), data->key, dialog.input(), variant);
    if (!renamed) {
        core::showOutcome(renamed.outcome());
        return false;
    }
    // Takes the name from the result, not from the box, so the node shows what the rename
    // reported.
    selected->setText(0, renamed->name);
    return true;
}

bool deleteCategoryCommand(TmrqDBTreeView* tree)
{
    QTreeWidgetItem* selected = tree->currentItem();
    if (!selected)
        return false;
    if (!checkDelete())
        return false;
    if (kit::messenger().ask(QStringLiteral("分类名称：") + selected->text(0),
                             QStringLiteral("询问：真的要删除此分类名称吗？"),
                             kit::Buttons::OkCancel, kit::Severity::Question) != kit::Answer::Ok)
        return false;
    // The root has no key and goes on as an empty one; the outcome of deleteCategory decides, and
    // its message is shown.
    TTreeData* data = TmrqDBTreeView::dataOf(selected);
    const core::Outcome deleted =
        deleteCategory(dm(), currentOperator(), data ? data->key : QString());
    if (!deleted) {
        core::showOutcome(deleted);
        return false;
    }
    // Deleting the item takes it and everything below it out of the tree, so neither `selected`
    // nor `data` may be used from here on.
    delete selected;
    kit::messenger().show(QStringLiteral("删除分类，成功!"));
    return true;
}

} // namespace goods
