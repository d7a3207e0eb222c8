#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace grid
{
class ListGrid;
}
namespace kit
{
class IniStore;
}

// Page 0 of the main window, the counter's member page: the card-number
// band, the member's data, the eight member operations and the member's
// history lists. The main window sets its captions, its card-read button and
// its grids up each time it is shown; the search, the pick list and the
// history come with the page's own work.
class MemberPage : public QWidget
{
    Q_OBJECT
public:
    explicit MemberPage(QWidget* parent = nullptr);

    // The labels from [hy] and the goods columns' titles from [sp].
    void applyCaptions(const kit::IniStore& settings);
    // Without a card reader the card-read button goes and the search and
    // clear buttons close up on the card-number box.
    void applyCardReader(bool shown);
    // The pick list stands just below the card-number band, at the left
    // edge of the card-number box.
    void placePickPanel();
    // The look and the saved layout of the five history grids.
    void setupGrids();
    void hidePickPanel();
    void clearCardState();

    QLineEdit* cardNumberBox() const { return m_sEdit1; }
    // The member of every operation: the row under the pick list's cursor;
    // 0 when there is none.
    int memberId() const;
    bool pickListShown() const;

public Q_SLOTS:
    // The search by the card-number box's text.
    void btnSecHy1Click();
    void btnHyClearClick();
    // Pick the member under the list's cursor; cancel only hides the list.
    void sBitBtn6Click();
    void sBitBtn7Click();
    void LoadMemberHistory();
    // "全文检索": only the sale lines holding the box's text in a text
    // column (literally, without regard to case); an empty box, or a text
    // no line holds, shows them all.
    void filterSaleLines();
    // Only the member's sales of those days; invalid dates show them all.
    void FilterSalesByDate(const QDate& from, const QDate& to);
    // One of the eight member operations: right, guards, member password,
    // then its form with the member; the page follows what the form did.
    void runOperation(const QString& commandId);
    // 发短信: the single-SMS form with the member's phone and name.
    void RzBmpButton50Click();
    void readCard();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutBand(bool readerShown);
    bool cardNumberKey(int key);
    void openMembers(const QString& sql, const QVariantList& binds);
    void showMember();
    void loadSaleLines(int saleId);
    void openCounts(int memberId);
    void showSpendingTotal();
    void openSales(const QDate& from = {}, const QDate& to = {});
    void showSaleDetails();
    QWidget* saleLinesPanel(grid::ListGrid* lines);

    QFrame* m_band = nullptr;
    QLineEdit* m_sEdit1 = nullptr;
    QLineEdit* m_fullText = nullptr;
    QPushButton* m_reader = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_clear = nullptr;
    QFrame* m_pickPanel = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_total = nullptr;
    QDateEdit* m_dt1 = nullptr;
    QDateEdit* m_dt2 = nullptr;
    QStackedWidget* m_history = nullptr;
    QList<grid::ListGrid*> m_grids;
    grid::ListGrid* m_members = nullptr; // the member row (the pick list's rows)
    grid::ListGrid* m_stored = nullptr;
    grid::ListGrid* m_sales = nullptr;
    grid::ListGrid* m_lines = nullptr;
    grid::ListGrid* m_purchases = nullptr;
    grid::ListGrid* m_consumption = nullptr;
};
