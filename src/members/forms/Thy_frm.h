#pragma once

#include "members/MemberList.h"

#include <QDialog>
#include <QVariantMap>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace grid
{
class ListGrid;
}

// The member list "会员信息": the members under the card-state filter, with
// adding, changing and deleting, the card's operations, the views of his
// prepaid goods, the exports and the import. Embedded as the main window's
// member page, opened as a window, or as a member picker (double-click).
class Thy_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thy_frm(members::PickMode mode = members::PickMode::None, QWidget* parent = nullptr);

    grid::ListGrid* list() const { return m_grid; }
    QComboBox* stateFilter() const { return m_state; }
    QLineEdit* searchBox() const { return m_search; }
    QMenu* operationsMenu() const { return m_operations; }
    QMenu* viewsMenu() const { return m_views; }
    QAction* startCardAction() const { return m_startCard; }
    // The member the picker closed with.
    std::optional<int> pickedMemberId() const { return m_picked; }

public Q_SLOTS:
    // Reads the list again under the chosen filter, keeping the current row.
    void ReopenQuery();
    void btnAddClick();
    void btnChangeClick();
    void btnDeleteClick();
    void btnFindClick();
    void btnReadCardClick();
    void btnImportClick();
    void btnExportClick();
    void btnOtherClick(); // "会员其它操作"
    void btnViewClick();  // "查看存储商品"

    void stopCardClick();
    void startCardClick();
    void reissueClick();
    void rechargeClick();
    void transferClick();
    void smsClick();
    void exportPhonesClick();
    void reissueRecordsClick();
    void refundClick();
    void openView(const QString& formId, bool withMemberFilter);
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar();
    void buildGrid();
    void buildMenus();
    void rowActivated(int sourceRow);
    void updateGridMenu();
    QString caption(const QString& key, const QString& fallback) const;
    // The current member's id and row, or nothing on an empty list.
    std::optional<int> currentMemberId() const;
    QVariantMap currentRow() const;
    // The current member's options for the form an operation opens.
    QVariantMap memberOptions() const;
    QStringList listedPhones() const;
    void setCurrentState(int state);
    // The list's own actions: none in a picker (it offers picking only),
    // each behind its right elsewhere (the refusal shown).
    bool mayAct(int right) const;
    bool isPicker() const { return m_mode != members::PickMode::None; }

    members::PickMode m_mode;
    grid::ListGrid* m_grid = nullptr;
    QComboBox* m_state = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_readCard = nullptr;
    QMenu* m_operations = nullptr;
    QMenu* m_views = nullptr;
    QAction* m_startCard = nullptr;
    std::optional<int> m_picked;
    bool m_shown = false;
};
