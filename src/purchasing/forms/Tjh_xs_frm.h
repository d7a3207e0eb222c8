#pragma once

#include "purchasing/StockDocument.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class Tdm;

namespace grid
{
class ListGrid;
}

// "进退货": one purchase or return document built from the stock goods; its
// lines live here until "确定" stores them and starts the next document.
class Tjh_xs_frm : public QDialog
{
    Q_OBJECT
public:
    Tjh_xs_frm(Tdm& dm, QWidget* parent = nullptr);

    const purchasing::StockDocument& document() const { return m_document; }
    grid::ListGrid* goodsList() const { return m_goods; }

    // Double-click on a goods row: the line dialog, then a new line.
    void addLineFromGoods();
    void deleteLine();
    void btnConfirmClick();

private:
    void newDocument();
    void showLines();
    purchasing::StockDocument entered() const;

    Tdm& m_dm;
    purchasing::StockDocument m_document;
    QStringList m_staffIds;
    grid::ListGrid* m_goods = nullptr;
    grid::ListGrid* m_lines = nullptr;
    QLineEdit* m_find = nullptr;
    QComboBox* m_staff = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_kind = nullptr;
};
