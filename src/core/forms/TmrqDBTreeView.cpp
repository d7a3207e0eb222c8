/*
 * Turns a flat query result of key, caption and parent into a tree. LoadFromDataSet sets the
 * builder's properties and calls SetActive(true), which tests the dataset and runs build; build
 * copies the rows, groups them by parent value and adds nodes from the top level down. Each row's
 * node owns its data, which rootNode and findNode read later. Properties changed while the builder
 * is active show only after SetActive(false) and SetActive(true).
 */
#include "core/forms/TmrqDBTreeView.h"

#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidgetItemIterator>
#include <QVariant>
#include <utility>
#include <vector>

namespace
{

struct Row {
    QString key;
    QString parent;
    QString name;
    int image = -1;
};

int fieldOf(const QSqlQuery& query, const QString& field, const QString& owner)
{
    const int at = query.record().indexOf(field);
    if (at < 0)
        throw DBTreeError(QStringLiteral("%1 找不到字段 %2").arg(owner, field));
    return at;
}

} // namespace

TTreeData::TTreeData(const QString& key, int number, int imageIndex, int bookmark,
                     const QString& parent)
    : key(key), parent(parent), bookmark(bookmark), number(number),
      imageIndex(imageIndex < -1 ? -1 : imageIndex)
{
}

TmrqDBTreeNode::TmrqDBTreeNode() : QTreeWidgetItem(NodeType) {}

TmrqDBTreeNode::~TmrqDBTreeNode() = default;

// Takes over the data and frees what the node held before; for a null node the data passed in is
// freed.
void TmrqDBTreeNode::SetTreeData(TmrqDBTreeNode* node, std::unique_ptr<TTreeData> data)
{
    if (node)
        node->m_data = std::move(data);
}

// The type number given to the base by the constructor is what makes the static_cast valid.
TmrqDBTreeNode* TmrqDBTreeNode::of(QTreeWidgetItem* item)
{
    return item && item->type() == NodeType ? static_cast<TmrqDBTreeNode*>(item) : nullptr;
}

// toStdString writes UTF-8 and text() reads UTF-8 back, so the Chinese messages survive the trip
// through what().
DBTreeError::DBTreeError(const QString& message) : std::runtime_error(message.toStdString()) {}

TmrqDBTreeMan::TmrqDBTreeMan(TmrqDBTreeView* view) : m_view(view) {}

void TmrqDBTreeMan::SetActive(bool active)
{
    if (active == m_active)
        return;
    if (!active) {
        m_view->clear();
    } else {
        // An executed statement that is no SELECT is refused as well, since it has no rows to
        // read.
        if (!DataSet || !DataSet->isActive() || !DataSet->isSelect())
            throw DBTreeError(QStringLiteral("%1 没有连接到数据或者数据没有打开！")
                                  .arg(m_view->objectName() + QStringLiteral(".DBTreeMan")));
        build();
    }
    // Set only after build has returned: when it throws, the flag stays false and the next
    // SetActive(true) tries again.
    m_active = active;
}

void TmrqDBTreeMan::build()
{
    const QString owner = m_view->objectName() + QStringLiteral(".DBTreeMan");
    // The fields are looked up before the view is cleared, so a missing one throws while the tree
    // is still untouched.
    const int keyAt = fieldOf(*DataSet, KeyField, owner);
    const int nameAt = fieldOf(*DataSet, NameField, owner);
    const int parentAt = fieldOf(*DataSet, ParentField, owner);
    const int imageAt =
        m_imageIndexField.isEmpty() ? -1 : fieldOf(*DataSet, m_imageIndexField, owner);

    std::vector<Row> rows;
    // first() goes back to the start, so a query already stepped through is read whole unless it
    // is forward-only.
    if (DataSet->first()) {
        do {
            Row row;
            row.key = DataSet->value(keyAt).toString();
            row.parent = DataSet->value(parentAt).toString();
            row.name = DataSet->value(nameAt).toString();
            if (imageAt >= 0)
                row.image = DataSet->value(imageAt).toInt();
            rows.push_back(row);
        } while (DataSet->next());
    }

    // The children of each parent value, in the dataset's order. Working from
    // this map rather than from runs of neighbouring rows keeps a tree whole
    // even when a category's number is lower than its parent's.
    QHash<QString, std::vector<int>> children;
    // Rows with key and parent (1,0), (2,1), (3,0) give children["0"] = {0, 2} and children["1"] =
    // {1}; the numbers are positions in `rows`.
    for (int i = 0; i < int(rows.size()); ++i)
        children[rows[size_t(i)].parent].push_back(i);

    // Slots on the view or its selection see nothing of the half-built tree; both blockers end
    // with this method, so a build announces no change of the current item.
    const QSignalBlocker blockView(m_view);
    const QSignalBlocker blockSelection(m_view->selectionModel());
    m_view->setUpdatesEnabled(false);
    m_view->clear();

    TmrqDBTreeNode* root = nullptr;
    if (AddRootNode) {
        root = new TmrqDBTreeNode();
        root->setText(0, RootNodeText);
        m_view->addTopLevelItem(root);
    }

    if (!rows.empty()) {
        // Depth first with an explicit stack: a deep chain cannot exhaust the
        // call stack, and a row met again is skipped, so a cycle ends.
        std::vector<bool> placed(rows.size(), false);
        std::vector<std::pair<int, QTreeWidgetItem*>> pending;
        // The first row's parent value defines the top level, whatever it is. That row has put the
        // key into the map, so the lookup inserts nothing.
        const std::vector<int>& top = children[rows.front().parent];
        // Pushed last to first because the stack is popped from its end, which restores the
        // dataset's order. Without an added root the parent is nullptr, which addNode takes as the
        // top level.
        for (auto it = top.rbegin(); it != top.rend(); ++it)
            pending.emplace_back(*it, root);
        while (!pending.empty()) {
            const auto [index, parent] = pending.back();
            pending.pop_back();
            // Testing at the push is not enough: with repeated keys one row can wait under two
            // nodes at once, and the first pop places it.
            if (placed[size_t(index)])
                continue;
            placed[size_t(index)] = true;
            const Row& row = rows[size_t(index)];
            auto* node = m_view->addNode(
                parent, std::make_unique<TTreeData>(row.key, 0, row.image, index, row.parent),
                row.name);
            // Of two siblings with the same key, the first takes the children and the second stays
            // a leaf.
            const auto found = children.constFind(row.key);
            if (found == children.constEnd())
                continue;
            for (auto it = found->rbegin(); it != found->rend(); ++it)
                if (!placed[size_t(*it)])
                    pending.emplace_back(*it, node);
        }
    }

    if (root)
        root->setExpanded(true);
    m_view->setUpdatesEnabled(true);
}

TmrqDBTreeView::TmrqDBTreeView(QWidget* parent)
    : QTreeWidget(parent), m_man(std::make_unique<TmrqDBTreeMan>(this))
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

TmrqDBTreeView::~TmrqDBTreeView() = default;

void TmrqDBTreeView::LoadFromDataSet(QSqlQuery* dataSet, const QString& keyField,
                                     const QString& rootNodeText, bool addRootNode,
                                     const QString& imageIndexField, const QString& nameField,
                                     const QString& parentField)
{
    m_man->DataSet = dataSet;
    m_man->KeyField = keyField;
    m_man->RootNodeText = rootNodeText;
    m_man->AddRootNode = addRootNode;
    m_man->setImageIndexField(imageIndexField);
    m_man->NameField = nameField;
    m_man->ParentField = parentField;
    m_man->SetActive(true);
}

TmrqDBTreeNode* TmrqDBTreeView::rootNode() const
{
    if (!m_man->AddRootNode || topLevelItemCount() == 0)
        return nullptr;
    TmrqDBTreeNode* first = TmrqDBTreeNode::of(topLevelItem(0));
    // A node with data is a row, so it is not taken for the added root when AddRootNode was
    // switched on after the build.
    return first && !first->treeData() ? first : nullptr;
}

TTreeData* TmrqDBTreeView::dataOf(QTreeWidgetItem* item)
{
    TmrqDBTreeNode* node = TmrqDBTreeNode::of(item);
    return node ? node->treeData() : nullptr;
}

TmrqDBTreeNode* TmrqDBTreeView::addNode(QTreeWidgetItem* parent, std::unique_ptr<TTreeData> data,
                                        const QString& text)
{
    auto* node = new TmrqDBTreeNode();
    node->setText(0, text);
    // The image index is read before the data moves into the node, since `data` is empty
    // afterwards.
    if (data && data->imageIndex >= 0)
        node->setIcon(0, image(data->imageIndex));
    TmrqDBTreeNode::SetTreeData(node, std::move(data));
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

TmrqDBTreeNode* TmrqDBTreeView::findNode(const QString& key) const
{
    // Walks the nodes from the top, parents before their children; the const_cast is there only
    // because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<TmrqDBTreeView*>(this)); *it; ++it) {
        TTreeData* data = dataOf(*it);
        if (data && data->key == key)
            return TmrqDBTreeNode::of(*it);
    }
    return nullptr;
}

// addNode asks for the icon once, so setImageList has to come before the build; an index outside
// the list gives an empty icon.
QIcon TmrqDBTreeView::image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QIcon();
}
