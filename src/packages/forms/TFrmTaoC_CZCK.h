#pragma once

#include "grid/LookupForm.h"

// "套餐充值查看": the package sales by day, with their price sum. The card
// box narrows by name, card number or pinyin on "查找" and by the exact card
// number on Enter. The records are only looked at: undoing one would take
// back its stored value, counts, gifts and stock together.
class TFrmTaoC_CZCK : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit TFrmTaoC_CZCK(QWidget* parent = nullptr);
};
