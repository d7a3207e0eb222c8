#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Tdm;

// The database upgrade wizard: a page of advice, then the page that runs the
// same upgrade the program runs at every start and lists its progress.
class Tupdata_frm : public QDialog
{
public:
    explicit Tupdata_frm(Tdm& dm, QWidget* parent = nullptr);

    void btnNextClick();
    void Button1Click();

private:
    Tdm& m_dm;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPlainTextEdit* m_mmLog = nullptr;
};
