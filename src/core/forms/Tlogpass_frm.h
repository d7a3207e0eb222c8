#pragma once

#include "core/Operator.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class Tdm;

// "权限管理": the operators who may log in, with 增加用户, 修改用户 and 删除用户.
class Tlogpass_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tlogpass_frm(Tdm& dm, QWidget* parent = nullptr);

    QTreeWidget* operatorsTree() const { return m_tree; }

public Q_SLOTS:
    void btnAddClick();
    void btnModifyClick();
    void btnDeleteClick();

private:
    // Fills the tree again and selects the node at `position` (none when the
    // tree is shorter).
    void fillTree(int position);
    void selectionChanged();
    int selectedId() const;

    Tdm& m_dm;
    QTreeWidget* m_tree;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
};

// The operator on whose behalf the forms change operators; with nobody logged
// in, one who may neither delete nor touch an administrator.
Tlog operatorActing();
