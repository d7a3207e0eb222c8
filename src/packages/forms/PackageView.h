#pragma once

#include "packages/Package.h"

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace grid
{
class ListGrid;
}

// A package as the editor shows it: name, price, commission and note, the
// stored value and vouchers it credits ("会员储值"), its count items with
// their amounts and sum ("会员充次") and its gifts ("套餐赠送"). The editor
// types into it; the package picker shows it read-only.
class PackageView : public QWidget
{
    Q_OBJECT
public:
    explicit PackageView(QWidget* parent = nullptr);

    void setReadOnly(bool readOnly);
    // The boxes and both lists from `package` (its id in the name box's hint).
    void showPackage(const packages::Package& package);
    void showItems(const QList<packages::PackageItem>& counts,
                   const QList<packages::PackageItem>& gifts);
    void clear();

    QLineEdit* name() const { return m_name; }
    QLineEdit* price() const { return m_price; }
    QLineEdit* commission() const { return m_commission; }
    QLineEdit* note() const { return m_note; }
    QLineEdit* recharge() const { return m_recharge; }
    QLineEdit* vouchers() const { return m_vouchers; }
    grid::ListGrid* countGrid() const { return m_counts; }
    grid::ListGrid* giftGrid() const { return m_gifts; }
    // Where the editor puts each list's buttons.
    QHBoxLayout* countButtons() const { return m_countButtons; }
    QHBoxLayout* giftButtons() const { return m_giftButtons; }

private:
    QLineEdit* m_name;
    QLineEdit* m_price;
    QLineEdit* m_commission;
    QLineEdit* m_note;
    QLineEdit* m_recharge;
    QLineEdit* m_vouchers;
    grid::ListGrid* m_counts;
    grid::ListGrid* m_gifts;
    QHBoxLayout* m_countButtons;
    QHBoxLayout* m_giftButtons;
};
