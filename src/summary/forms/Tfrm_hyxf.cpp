/*
 * Fits grid::LookupForm out as the member consumption search: it adds a heading and the columns,
 * and builds the query from the base form's dates and search box.
 */
#include "summary/forms/Tfrm_hyxf.h"

#include "grid/ListGrid.h"
#include "summary/MemberStatement.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_hyxf::Tfrm_hyxf(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("frm_hyxf"));
    setWindowTitle(QStringLiteral("会员消费统计"));
    searchLabel()->setText(QStringLiteral("会员卡号："));
    setSearchOnShow(false);
    auto* heading = new QLabel(QStringLiteral("----会员消费统计----"), this);
    heading->setObjectName(QStringLiteral("lblTitle"));
    heading->setAlignment(Qt::AlignCenter);
    // Index 0 puts the heading above the base form's own rows; without a QVBoxLayout it would stay
    // unplaced.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(0, heading);
    grid()->setColumns(summary::memberStatementColumns());
}

grid::Statement Tfrm_hyxf::searchQuery() const
{
    return summary::memberStatement(fromDate()->date(), toDate()->date(), searchBox()->text());
}
