#pragma once

#include <QDialog>
#include <QSqlQuery>
#include <functional>

class TmrqDBTreeView;

// The category picker: the category tree with the picker's own category
// commands (name only, no log lines). "确认" accepts a category without
// children; the opener then reads its key and name.
class Th_sp_fenlei : public QDialog
{
    Q_OBJECT
public:
    explicit Th_sp_fenlei(QWidget* parent = nullptr);

    // Runs when the picker closes after one of its commands changed the tree,
    // so that an open goods list shows the categories anew; what it throws is
    // ignored.
    void setOnTreeChanged(std::function<void()> reload) { m_onTreeChanged = std::move(reload); }
    bool treeChanged() const { return m_treeChanged; }

    TmrqDBTreeView* tree() const { return m_tree; }
    QString selectedKey() const;
    QString selectedName() const;

    // Loads the tree (done when first shown).
    void FormShow();

public Q_SLOTS:
    void btnConfirmClick();
    void reject() override;
    void addClick();
    void renameClick();
    void deleteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed(bool done);
    void notifyIfChanged();
    void applyIcons();

    TmrqDBTreeView* m_tree;
    QSqlQuery m_query;
    std::function<void()> m_onTreeChanged;
    bool m_treeChanged = false;
    bool m_loaded = false;
};
