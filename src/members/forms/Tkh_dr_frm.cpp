/*
 * Fits the general import wizard to members. The constructor supplies the member fields, the
 * required ones and the columns of the result grid; the two overrides then refuse an import
 * without a card kind and pass the mapped sheet to members::importMembers.
 */
#include "members/forms/Tkh_dr_frm.h"

#include "core/Tdm.h"
#include "kit/Clock.h"
#include "members/MemberImport.h"

Tkh_dr_frm::Tkh_dr_frm(int cardKindId, const QString& cardKindName, QWidget* parent)
    : ImportWizard(
          QStringLiteral("客户导入"),
          workbook::importFields(dm().settings(), QStringLiteral("hy"), members::memberImportKeys),
          members::memberImportRequired,
          // The grid of the members added never shows a password.
          {QStringLiteral("hy"),
           QStringLiteral("hy"),
           {"mingcheng", "cardno", "cardkind", "jifen", "bkriqi", "dianhua", "dizhi", "area",
            "buyfirst", "ye"}},
          parent),
      m_cardKindId(cardKindId), m_cardKindName(cardKindName)
{
    setObjectName(QStringLiteral("kh_dr_frm"));
}

QString Tkh_dr_frm::refusalBeforeReading() const
{
    return m_cardKindId <= 0 ? members::noCardKindChosen : QString();
}

core::Result<int> Tkh_dr_frm::runImport(const workbook::Sheet& sheet,
                                        const workbook::Mapping& mapping,
                                        const QList<workbook::ImportField>& fields,
                                        const std::function<void(int)>& progress)
{
    // Card kind and date are handed over once for the whole run, so an import going past midnight
    // keeps its starting date.
    return members::importMembers(
        dm(), {sheet, mapping, fields, m_cardKindId, kit::clock().today()}, progress);
}
