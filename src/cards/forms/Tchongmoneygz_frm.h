#pragma once

#include "cards/RechargeBonus.h"

#include <QDialog>
#include <functional>

class QRadioButton;
class QTabWidget;
class QTimer;

namespace grid
{
class ListGrid;
}

// The settings form "充值规则设置": the shop's recharge mode, its two lists
// of bonus rules (fixed amounts and ratios) and the list of service packages.
class Tchongmoneygz_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tchongmoneygz_frm(QWidget* parent = nullptr);

    grid::ListGrid* fixedList() const { return m_fixed; }
    grid::ListGrid* ratioList() const { return m_ratio; }
    grid::ListGrid* packageList() const { return m_packages; }
    QTimer* refreshTimer() const { return m_timer; }

    // Opens the lists, restores their layouts and starts the refresh.
    void FormShow();

public Q_SLOTS:
    void btnOkClick();
    void addRule(cards::BonusTable table);
    void changeRule(cards::BonusTable table);
    void deleteRule(cards::BonusTable table);
    void addPackage();
    void changePackage();
    void deletePackage();
    // The timer's work: both rule lists read again, each on the rule it was
    // on (on its row number when that rule is gone).
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildRulesPage();
    QWidget* buildRuleList(cards::BonusTable table, const QString& note);
    QWidget* buildPackagePage();
    grid::ListGrid* listOf(cards::BonusTable table) const;
    // Runs a rule or package dialog with the refresh held off, so the lists
    // do not move under it.
    int runHeld(const std::function<int()>& dialog);

    QTabWidget* m_pages;
    QRadioButton* m_byAmount;
    QRadioButton* m_byRatio;
    grid::ListGrid* m_fixed = nullptr;
    grid::ListGrid* m_ratio = nullptr;
    grid::ListGrid* m_packages = nullptr;
    QTimer* m_timer;
    bool m_held = false;
    bool m_shown = false;
};
