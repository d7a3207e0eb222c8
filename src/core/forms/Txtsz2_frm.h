#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class Tdm;

// The automatic backup settings "自动备份设置" on [autobak]: only "确定"
// writes them.
class Txtsz2_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Txtsz2_frm(Tdm& dm, QWidget* parent = nullptr);

public Q_SLOTS:
    void chkEnabledClick();
    void btnBrowseClick();
    void btnOkClick();

private:
    Tdm& m_dm;
    QCheckBox* m_enabled;
    QWidget* m_panel;
    QLineEdit* m_path;
    QSpinBox* m_fileCount;
};
