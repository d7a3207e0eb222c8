#pragma once

#include <QDialog>

class QLineEdit;
class Tdm;

namespace grid
{
class ListGrid;
}

// "选择要转入的会员": the members a transfer may go to, searched by name,
// card number or pinyin initials. A double-click on a member who passes the
// full guard closes it with OK and the member's id in "pickedMemberId".
class Thy_selected_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thy_selected_frm(Tdm& dm, QWidget* parent = nullptr);

    grid::ListGrid* list() const { return m_grid; }

public Q_SLOTS:
    void sBitBtn1Click();
    void DBGridEh1DblClick(int sourceRow);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tdm& m_dm;
    QLineEdit* m_search;
    grid::ListGrid* m_grid;
    bool m_shown = false;
};
