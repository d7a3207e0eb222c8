#pragma once

#include "desk/BillLines.h"
#include "desk/BillList.h"
#include "goods/GoodsPicker.h"

#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QItemSelectionModel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTreeView;
class Tdm;

namespace grid
{
class ListGrid;
}

// "营业前台": the customers being served at the desk, one open bill each,
// shown by car type; the selected bill's lines below. The main window embeds
// it and keeps it between visits.
class Tmain_pos_frm : public QWidget, public goods::GoodsPickerClient
{
    Q_OBJECT
public:
    explicit Tmain_pos_frm(Tdm& dm, QWidget* parent = nullptr);

    // What the picker, the line dialog and the checkout read of the
    // selected bill (0 and a walk-in customer's terms without one).
    int selectedBill() const { return m_billNumber; }
    int selectedMember() const { return m_memberId; }
    const desk::BillTerms& billTerms() const { return m_terms; }
    const QList<desk::BillLine>& billLines() const { return m_lines; }
    // The car type of the selected tab; empty for "全部".
    QString tabCarType() const;
    // Selects the bill of `memberId` in the list; false when it is not listed.
    bool selectBillOf(int memberId);

    // The goods picker's client: each pick becomes a line of the bill at once.
    goods::PickerCaller caller() const override;
    void goodsPicked(const goods::GoodsRow& goods) override;
    QList<QVariantMap> lines() const override;

public Q_SLOTS:
    // A revisit from the main window: every car type, "全部" selected.
    void RefreshBillList();
    void RefreshBillList(const QString& carType);
    void LoadBillLines();

    void btnSecHy1Click();
    void RzRapidFireButton1Click();
    void sBitBtn1Click();
    void btnRefreshClick();
    void sBitBtn6Click();
    void sBitBtn7Click();
    void N1Click();
    void N3Click();
    void N5Click();
    void N6Click();
    void MenuItem1Click();
    void N4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a bill list item keeps its customer and bill.
    static constexpr int memberIdRole = Qt::UserRole + 1;
    static constexpr int billNumberRole = Qt::UserRole + 2;

    QWidget* buildToolbar();
    QWidget* buildBillList();
    QWidget* buildLines();
    void buildPickPanel();
    void buildBillMenu();
    void applyViewStyle(int style);
    void hidePickPanel();
    void appendBill(const desk::Bill& bill);
    // Lists the bill a committed write just opened for the customer; a read
    // that fails is told, the bill is saved and shows after a refresh.
    void listNewBill(int memberId);
    int selectedRow() const;
    // Attaches a member and lists his bill; true unless it was refused.
    bool attach(int memberId);
    void showPickPanel(const QList<desk::FoundMember>& found);
    int currentLineIndex() const;
    void prepareBillMenu();

    Tdm& m_dm;
    int m_billNumber = 0;
    int m_memberId = 0;
    desk::BillTerms m_terms;
    QList<desk::BillLine> m_lines;
    QPoint m_dragStart;

    QLineEdit* m_search = nullptr;
    QPushButton* m_readCard = nullptr;
    QComboBox* m_viewStyle = nullptr;
    QTabBar* m_tabs = nullptr;
    QStandardItemModel* m_bills = nullptr;
    QStackedWidget* m_billViews = nullptr;
    QListView* m_iconView = nullptr;
    QTreeView* m_detailView = nullptr;
    QMenu* m_billMenu = nullptr;
    QAction* m_newSale = nullptr;
    QAction* m_menuSeparator = nullptr;
    QAction* m_checkout = nullptr;
    QAction* m_cancel = nullptr;
    QFrame* m_pickPanel = nullptr;
    QWidget* m_pickTitle = nullptr;
    grid::ListGrid* m_pickGrid = nullptr;
    grid::ListGrid* m_lineGrid = nullptr;
};
