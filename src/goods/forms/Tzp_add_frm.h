#pragma once

#include "goods/GoodsEditor.h"
#include "kit/forms/TeardownGuard.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// The goods editor: "增加商品" adds one goods row, "修改商品" changes the
// goods row the list was on when the editor was made. It lives for one add
// or one change; "确定" checks, stores and closes, a refusal leaves it open
// as it was.
class Tzp_add_frm : public QDialog
{
    Q_OBJECT
public:
    // Made on the goods list's query as far as the editor needs it: the id of
    // its current goods row, 0 when it has none. A change is written onto
    // that goods row whatever the list shows meanwhile.
    static std::unique_ptr<Tzp_add_frm> CreateWithQuery(int currentGoodsId,
                                                        QWidget* parent = nullptr);
    // 0 adds, 1 changes the goods row: the unit list, the captions and, when
    // changing, every box from the stored row.
    void LoadGoods(int mode);

    goods::GoodsEditorEntry entry() const;
    // The goods row "确定" stored (the new one when adding), else 0.
    int savedGoodsId() const { return m_savedId; }
    // The category picker changed the category tree while the editor was open.
    bool categoriesChanged() const { return m_categoriesChanged; }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCategoryClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Tzp_add_frm(int currentGoodsId, QWidget* parent);
    void buildFields();
    void buildChoices();
    void buildButtons();
    QLineEdit* addBox(QFormLayout* form, const char* field, const QString& label);
    void showGoods(const goods::GoodsRow& row);
    void typeChanged();
    void applyCostPercent();
    void nameLeft();
    QString caption(const char* field) const;

    int m_goodsId;
    goods::GoodsEditorMode m_mode = goods::GoodsEditorMode::Adding;
    bool m_withCost;
    int m_savedId = 0;
    bool m_categoriesChanged = false;
    QString m_categoryKey;
    // The goods row as the boxes were filled from it: a save writes only what
    // the operator changed from it.
    std::optional<goods::GoodsRow> m_loaded;

    QLabel* m_title = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_pinyin = nullptr;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_guige = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_memberPrice = nullptr;
    QLineEdit* m_stock = nullptr;
    QLineEdit* m_points = nullptr;
    QLineEdit* m_baseCommission = nullptr;
    QLineEdit* m_technicianCommission = nullptr;
    QLineEdit* m_assistantCommission = nullptr;
    QCheckBox* m_costByPercent = nullptr;
    QLineEdit* m_costPercent = nullptr;
    QWidget* m_costPercentRow = nullptr;
    QButtonGroup* m_type = nullptr;
    QRadioButton* m_stockGoods = nullptr;
    QRadioButton* m_service = nullptr;
    QButtonGroup* m_pointsRule = nullptr;
    QLineEdit* m_category = nullptr;
    QCheckBox* m_noDiscount = nullptr;
    QLabel* m_status = nullptr;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
