#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class Tdm;

namespace grid
{
class ListGrid;
}

// "进货查看": the stock documents of a day range and kind, one row each, with
// the lines of the current one; "删除" takes a document back out.
class Tjh_ck_frm : public QDialog
{
    Q_OBJECT
public:
    Tjh_ck_frm(Tdm& dm, QWidget* parent = nullptr);

    grid::ListGrid* documents() const { return m_documents; }
    grid::ListGrid* lines() const { return m_lines; }
    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QComboBox* kind() const { return m_kind; }

    void search();
    void showLines();
    void deleteDocument();

private:
    Tdm& m_dm;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QComboBox* m_kind;
    grid::ListGrid* m_documents;
    grid::ListGrid* m_lines;
};
