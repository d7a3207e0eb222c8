#pragma once

#include "core/Outcome.h"

namespace kit
{
class IniStore;
}

// The points mode of the shop, [option] JiFenFangShi: 0 points by card kind
// ("按会员类型积分"), 1 by goods category ("按商品分类积分"), and the box
// "结账时优惠金额参与会员积分", [option] YouHuiJiFen, which is kept and shown only.
namespace goods
{

struct PointsModeChoice {
    int mode = 1;
    bool discountEarnsPoints = false;
};

// The mode the category dialog works in: a missing key counts as 0.
int categoryPointsMode(const kit::IniStore& settings);

// What the points-mode dialog starts from: a missing mode shows 1, a missing
// box is not ticked.
PointsModeChoice readPointsModeChoice(const kit::IniStore& settings);

// Writes both keys and, once they are saved, makes the mode the one the sale
// forms apply (DM_pas::PointsMode). When the settings file could not be
// written it fails with "积分方式保存失败，请检查数据文件夹是否可写" and the
// program keeps the mode it had.
core::Outcome savePointsModeChoice(kit::IniStore& settings, const PointsModeChoice& choice);

} // namespace goods
