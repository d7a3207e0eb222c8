#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace grid
{

class ListGrid;

// The grid's find dialog (Ctrl+F): a text, in the current column or in all
// columns, forwards or backwards; the found cell becomes the current one.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(ListGrid* grid);

    // False (and a message) when no cell holds the text.
    bool findNext(bool backwards = false);

private:
    ListGrid* m_grid;
    QLineEdit* m_text;
    QCheckBox* m_allColumns;
};

} // namespace grid
