#pragma once

#include "records/SaleDetail.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace grid
{
class ListGrid;
}

namespace report
{
class Report;
}

// "销售明细": one sale, its lines as charged, the picture taken of it and
// the customer's rating. It changes nothing; "打印" hands the sale to its
// slip template. Opened by id with the sale's key as option "id".
class Txs_xx_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Txs_xx_frm(int saleId, QWidget* parent = nullptr);

    grid::ListGrid* linesGrid() const { return m_lines; }
    const records::SaleHeader& header() const { return m_header; }
    // The box "本次发型": its picture is null when the sale has none (or
    // what is stored is no JPEG).
    QLabel* photoBox() const { return m_photo; }

    // The slip template with the header (frxDBDataset1), the lines
    // (frxDBDataset2) and the figures it asks for; false without a template.
    bool prepareSlip(report::Report& slip) const;

public Q_SLOTS:
    void btnPrintClick();
    void btnDesignClick();

protected:
    Txs_xx_frm(int saleId, records::DetailKind kind, QWidget* parent);

private:
    QWidget* buildHeader();
    QWidget* buildSaleExtras();
    QWidget* buildButtons();
    void addBox(QFormLayout* form, QLineEdit*& box, const char* objectName, const QString& caption);
    void load();
    void showHeader();
    void showPhoto();

    const int m_saleId;
    const records::DetailKind m_kind;
    records::SaleHeader m_header;
    QLineEdit* m_cardNo = nullptr;
    QLineEdit* m_memberName = nullptr;
    QLineEdit* m_cardDate = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_area = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_points = nullptr;
    QLineEdit* m_billNumber = nullptr;
    QComboBox* m_rating = nullptr;
    QLabel* m_photo = nullptr;
    QDateEdit* m_boughtOn = nullptr;
    grid::ListGrid* m_lines = nullptr;
};
