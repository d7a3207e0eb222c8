/*
 * Shows the stored card re-issues in a list of five columns, with the range of days in the base
 * form's two date boxes as the one condition.
 */
#include "cards/forms/Tbuka_ck_frm.h"

#include "cards/CardReissue.h"
#include "grid/ListGrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

Tbuka_ck_frm::Tbuka_ck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("buka_ck_frm"));
    setWindowTitle(QStringLiteral("补/换卡记录"));
    // The records are found by their day only.
    searchBox()->hide();
    searchLabel()->hide();
    grid()->setColumns({
        grid::text(QStringLiteral("hymingcheng"), QStringLiteral("会员姓名"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("cardno"), QStringLiteral("原会员卡号")),
        grid::text(QStringLiteral("newcardno"), QStringLiteral("新会员卡号")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("日期")),
        grid::text(QStringLiteral("bz"), QStringLiteral("备注")),
    });
}

grid::Statement Tbuka_ck_frm::searchQuery() const
{
    // Both boxes are read anew at each call, so a changed day counts from the next statement
    // built.
    return cards::reissueRecordsQuery(fromDate()->date(), toDate()->date());
}
