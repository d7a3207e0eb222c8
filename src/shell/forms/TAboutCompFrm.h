#pragma once

#include <QDialog>

// The about box "关于. . .": the software name and the vendor's contact
// details from softini.ini, under the captions that are their keys.
class TAboutCompFrm : public QDialog
{
public:
    explicit TAboutCompFrm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};
