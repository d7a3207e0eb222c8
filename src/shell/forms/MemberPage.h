#pragma once

#include <QWidget>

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBand(bool readerShown);

    QFrame* m_band = nullptr;
    QLineEdit* m_sEdit1 = nullptr;
    QPushButton* m_reader = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_clear = nullptr;
    QFrame* m_pickPanel = nullptr;
    QLabel* m_state = nullptr;
    QStackedWidget* m_history = nullptr;
    QList<grid::ListGrid*> m_grids;
};
