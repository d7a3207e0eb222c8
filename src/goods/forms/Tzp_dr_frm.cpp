/*
 * Sets up the import wizard for goods and ties it to the category chosen before it opens: the
 * sheet, mapping and fields that runImport receives go to goods::importGoods together with that
 * category's key.
 */
#include "goods/forms/Tzp_dr_frm.h"

#include "core/Tdm.h"
#include "goods/GoodsImport.h"

Tzp_dr_frm::Tzp_dr_frm(const QString& categoryKey, const QString& categoryName, QWidget* parent)
    : ImportWizard(
          QStringLiteral("商品导入"),
          workbook::importFields(dm().settings(), QStringLiteral("sp"), goods::goodsImportKeys),
          goods::goodsImportRequired,
          {QStringLiteral("sp"),
           QStringLiteral("sp"),
           {"leixing", "mingcheng", "danwei", "guige", "xinghao", "danjia", "shuliang", "pinyin",
            "xhjifen", "hyjia", "xsjia", "splx"}},
          parent),
      m_categoryKey(categoryKey)
{
    setObjectName(QStringLiteral("zp_dr_frm"));
    // Only the key takes part in the import; the name merely stays on the form as a dynamic
    // property.
    setProperty("categoryName", categoryName);
    setStatusText(QStringLiteral("数据量大的情况下，可能会出现未响应的状态，请耐心等待，不要关闭"));
}

core::Result<int> Tzp_dr_frm::runImport(const workbook::Sheet& sheet,
                                        const workbook::Mapping& mapping,
                                        const QList<workbook::ImportField>& fields,
                                        const std::function<void(int)>& progress)
{
    return goods::importGoods(dm(), {sheet, mapping, fields, m_categoryKey}, progress);
}
