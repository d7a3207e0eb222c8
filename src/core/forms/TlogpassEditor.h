#pragma once

#include "core/OperatorRights.h"
#include "core/Operators.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QTreeWidget;

// What the add and the modify form of an operator share: the name, password
// and remark boxes, the level group and the rights tree with check boxes (a
// group checks all its rights and shows whether some of them are checked).
class TlogpassEditor : public QDialog
{
    Q_OBJECT
public:
    operators::OperatorInput input() const;
    QTreeWidget* rightsTree() const { return m_tree; }

public Q_SLOTS:
    virtual void btnOkClick() = 0;

protected:
    TlogpassEditor(const QString& objectName, const QString& title, QWidget* parent);
    // Builds the tree from the catalogue; a right without its group says so
    // and the tree keeps what was built before it.
    void fillTree(operators::CatalogueOrder order);
    void checkRights(const QSet<int>& granted);
    void keyPressEvent(QKeyEvent* event) override;

    QLineEdit* m_name;
    QLineEdit* m_password;
    QLineEdit* m_memo;
    QGroupBox* m_levelBox;
    QButtonGroup* m_level;
    QTreeWidget* m_tree;
};
