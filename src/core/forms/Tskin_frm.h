#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QSlider;

// The skin form "窗体设置": the styles on offer and an empty entry for no
// skin, the hue and the saturation. Every choice shows at once; only "确定"
// writes [newskin].
class Tskin_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tskin_frm(QWidget* parent = nullptr);

public Q_SLOTS:
    void ListBox1Click();
    void TrackBarChange();
    void btnOkClick();
    void btnCancelClick();
    // Every way of cancelling (取消, Escape, the close box) writes nothing.
    void reject() override;

private:
    // Shows `name` with the bars' hue and saturation; an empty name is the plain look.
    void preview(const QString& name);

    QListWidget* m_skins;
    QLabel* m_skinName;
    QSlider* m_hue;
    QSlider* m_saturation;
    QLabel* m_hueValue;
    QLabel* m_saturationValue;
};
