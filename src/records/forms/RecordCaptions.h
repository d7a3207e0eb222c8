#pragma once

#include "core/Tdm.h"
#include "grid/rules/Column.h"

#include <QList>
#include <QString>

namespace records::forms
{

// A column caption the shop renamed in data/sys.ini ([hy] cardno, [sp] mingcheng …).
inline QString iniCaption(const char* section, const char* key, const QString& fallback)
{
    return dm().settings().readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                      fallback);
}

// The two first columns of a member's records: his name over "合计：" and
// his card number over the row count, captioned as the shop named them.
inline QList<grid::Column> memberColumns(const QString& nameField)
{
    return {grid::text(nameField, iniCaption("hy", "mingcheng", QStringLiteral("会员姓名")))
                .footerLabel(QStringLiteral("合计：")),
            grid::text(QStringLiteral("hycardno"),
                       iniCaption("hy", "cardno", QStringLiteral("会员卡号")))
                .count()};
}

} // namespace records::forms
