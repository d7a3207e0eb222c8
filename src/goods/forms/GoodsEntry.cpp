#include "goods/forms/GoodsEntry.h"

#include "core/RightsCatalogue.h"
#include "core/forms/OperatorChecks.h"
#include "goods/forms/Th_sp_fenlei.h"
#include "goods/forms/Tzp_dr_frm.h"
#include "goods/forms/Tzp_frm.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

namespace goods
{

namespace
{

// Keeps the row a single-pick caller asked for.
class KeepRow : public GoodsPickerClient
{
public:
    explicit KeepRow(PickerCaller caller) : m_caller(caller) {}
    PickerCaller caller() const override { return m_caller; }
    void goodsPicked(const GoodsRow& goods) override { picked = goods; }

    // Empty until the list hands over a row; a further pick replaces the earlier one.
    std::optional<GoodsRow> picked;

private:
    PickerCaller m_caller;
};

} // namespace

void openGoodsList(QWidget* parent)
{
    if (!hasRight(rights::GoodsSetup))
        return;
    Tzp_frm form(GoodsListMode::Maintenance, nullptr, parent);
    kit::runModal(form);
}

void openStockView(QWidget* parent)
{
    Tzp_frm form(GoodsListMode::StockView, nullptr, parent);
    kit::runModal(form);
}

bool openGoodsPicker(QWidget* parent, GoodsPickerClient& client)
{
    Tzp_frm form(GoodsListMode::Picker, &client, parent);
    return kit::runModal(form) == QDialog::Accepted;
}

std::optional<GoodsRow> pickGoods(QWidget* parent, PickerCaller caller)
{
    KeepRow client(caller);
    // When the list is closed without being accepted, a row kept by the client is dropped.
    if (!openGoodsPicker(parent, client))
        return std::nullopt;
    return client.picked;
}

std::optional<CategoryChoice> pickCategory(QWidget* parent, const QString& caption,
                                           std::function<void()> treeChanged)
{
    Th_sp_fenlei picker(parent);
    picker.setWindowTitle(caption);
    picker.setOnTreeChanged(std::move(treeChanged));
    if (kit::runModal(picker) != QDialog::Accepted)
        return std::nullopt;
    // Key and name are read from the picker's tree, so they must be copied out before the picker
    // goes out of scope.
    return CategoryChoice{picker.selectedKey(), picker.selectedName()};
}

bool openGoodsImport(QWidget* parent, const QString& categoryKey, const QString& categoryName)
{
    Tzp_dr_frm form(categoryKey, categoryName, parent);
    form.setProperty("formId", QStringLiteral("Tzp_dr_frm"));
    return kit::runModal(form) == QDialog::Accepted;
}

} // namespace goods
