#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <memory>
#include <stdexcept>

class QSqlQuery;
class TmrqDBTreeView;

// The data a row's node carries: the row's key and parent value as text, its
// position in the dataset (the bookmark), a number (always 0) and an image
// index (-1 = none; any value below -1 counts as -1).
class TTreeData
{
public:
    TTreeData(const QString& key, int number, int imageIndex, int bookmark, const QString& parent);
    virtual ~TTreeData() = default;

    QString key;
    QString parent;
    int bookmark = -1;
    int number = 0;
    int imageIndex = -1;
};

// A node of the data-bound tree; the added root node carries no data.
class TmrqDBTreeNode : public QTreeWidgetItem
{
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 114;

    TmrqDBTreeNode();
    ~TmrqDBTreeNode() override;

    TTreeData* treeData() const { return m_data.get(); }
    static void SetTreeData(TmrqDBTreeNode* node, std::unique_ptr<TTreeData> data);
    // The node behind an item of the tree, or nullptr for an item of another kind.
    static TmrqDBTreeNode* of(QTreeWidgetItem* item);

private:
    std::unique_ptr<TTreeData> m_data;
};

// What a build refuses: no dataset, a closed one, or a field it does not hold.
class DBTreeError : public std::runtime_error
{
public:
    explicit DBTreeError(const QString& message);
    QString text() const { return QString::fromUtf8(what()); }
};

// The builder of a data-bound tree: which dataset and which of its fields
// give each row's key, caption and parent, and whether the tree is built.
class TmrqDBTreeMan
{
public:
    explicit TmrqDBTreeMan(TmrqDBTreeView* view);
    virtual ~TmrqDBTreeMan() = default;

    QSqlQuery* DataSet = nullptr;
    QString KeyField;
    QString NameField;
    QString ParentField;
    bool AddRootNode = true;
    QString RootNodeText = QStringLiteral("所有");

    QString ImageIndexField() const { return m_imageIndexField; }
    void setImageIndexField(const QString& field) { m_imageIndexField = field.trimmed(); }

    bool active() const { return m_active; }
    // Nothing when the flag is unchanged. False empties the tree; true builds
    // it from the dataset, which must be set and open, else DBTreeError with
    // "<view>.DBTreeMan 没有连接到数据或者数据没有打开！" and the tree stays empty.
    void SetActive(bool active);

private:
    void build();

    TmrqDBTreeView* m_view;
    QString m_imageIndexField;
    bool m_active = false;
};

// A tree view that builds itself from a dataset of key, caption and parent:
// each row hangs under the row whose key equals its parent value, the rows
// whose parent is the first row's parent value form the top level (under one
// added root node when asked), siblings keep the dataset's order. A row whose
// parent matches no shown row is not shown, and a row reached a second time
// (a row that is its own ancestor, or a repeated key) is not shown again, so
// broken data can never make the build run forever.
class TmrqDBTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TmrqDBTreeView(QWidget* parent = nullptr);
    ~TmrqDBTreeView() override;

    TmrqDBTreeMan* DBTreeMan() const { return m_man.get(); }

    // Sets the seven properties of the builder and builds (SetActive(true)).
    // A tree that is already built stays as it is until SetActive(false).
    void LoadFromDataSet(QSqlQuery* dataSet, const QString& keyField, const QString& rootNodeText,
                         bool addRootNode, const QString& imageIndexField, const QString& nameField,
                         const QString& parentField);

    // The added root node, or nullptr.
    TmrqDBTreeNode* rootNode() const;
    // The data of an item; nullptr for the root node or no item.
    static TTreeData* dataOf(QTreeWidgetItem* item);
    // Adds a node under `parent` (at the top for nullptr) with its data.
    TmrqDBTreeNode* addNode(QTreeWidgetItem* parent, std::unique_ptr<TTreeData> data,
                            const QString& text);
    // The first node whose key is `key`, or nullptr.
    TmrqDBTreeNode* findNode(const QString& key) const;

    // Pictures for the image indices of the data.
    void setImageList(const QList<QIcon>& images) { m_images = images; }
    QIcon image(int index) const;

private:
    std::unique_ptr<TmrqDBTreeMan> m_man;
    QList<QIcon> m_images;
};
