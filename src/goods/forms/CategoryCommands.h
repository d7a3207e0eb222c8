#pragma once

#include "goods/Categories.h"

#include <QStringList>

class QSqlQuery;
class QTreeWidgetItem;
class QWidget;
class TmrqDBTreeView;

// The category tree as the goods list and the category picker show it, and
// the category commands both offer (the same dialog and checks; the goods
// list's variant keeps every field and logs, the picker's keeps the name).
namespace goods
{

// Empties the tree, runs the category query on `query` and builds the tree
// under the root "全部分类", expanded one level; the root becomes current.
// Throws core::SqlError.
void LoadCategoryTree(TmrqDBTreeView* tree, QSqlQuery& query);

// The key of `node` and of every node below it, the node's own first, then
// the others in tree order. Empty for the root or no node.
QStringList CategoryKeyList(TmrqDBTreeView* tree, QTreeWidgetItem* node);

// True for the root node or no node at all.
bool isRootOrNone(QTreeWidgetItem* node);

// Each command works on the tree's current node, shows its messages itself
// and returns true when it changed a category.
bool addCategoryCommand(QWidget* parent, TmrqDBTreeView* tree, CategoryVariant variant);
bool renameCategoryCommand(QWidget* parent, TmrqDBTreeView* tree, CategoryVariant variant);
bool deleteCategoryCommand(TmrqDBTreeView* tree);

} // namespace goods
