#pragma once

#include <QDialog>

class QTreeWidget;

// The card-kind picker of the member import: "确认" accepts a card kind and
// leaves its id and name in the properties "cardKindId" and "cardKindName".
class Th_hy_fenlei : public QDialog
{
    Q_OBJECT
public:
    explicit Th_hy_fenlei(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    // Loads the card kinds under the root (done when built).
    void FormShow();

public Q_SLOTS:
    void RzBitBtn1Click();

private:
    QTreeWidget* m_tree;
};
