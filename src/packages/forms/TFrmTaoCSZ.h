#pragma once

#include "packages/Package.h"

#include <QDialog>
#include <optional>

class PackageView;
class Tdm;

namespace grid
{
class ListGrid;
}

// "套餐设置": the packages on sale, with the chosen one's contents beside
// the list. OK (double-click or "确定") hands over the current package.
class TFrmTaoCSZ : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTaoCSZ(Tdm& dm, QWidget* parent = nullptr);

    grid::ListGrid* list() const { return m_list; }
    PackageView* view() const { return m_view; }
    // The current package as read when it became current.
    const std::optional<packages::Package>& chosen() const { return m_chosen; }

public Q_SLOTS:
    void DBGridEh3CellClick();
    void btnConfirmClick();

private:
    void FormShow();

    Tdm& m_dm;
    grid::ListGrid* m_list;
    PackageView* m_view;
    std::optional<packages::Package> m_chosen;
};
