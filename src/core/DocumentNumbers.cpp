#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace
{
// Column and table names are the program's own constants; anything else is
// refused rather than spliced into the statement.
void requireName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw core::SqlError(QStringLiteral("无效的名称：%1").arg(name));
}

int insertSerialRow(Tdm& dm)
{
    QSqlQuery query =
        core::runQuery(dm.database(), QStringLiteral("insert into tceshi (t) values ('1')"));
    return query.lastInsertId().toInt();
}
} // namespace

QString Tdm::NextDocumentNo(const QString& column, const QString& table, const QString& prefix)
{
    requireName(column);
    requireName(table);
    const QString stem = prefix + kit::clock().today().toString(QStringLiteral("yyMMdd"));
    QSqlQuery query =
        core::runQuery(m_db, QStringLiteral("select %1 from %2 where %1 like ?").arg(column, table),
                       {QStringLiteral("%") + stem + QStringLiteral("%")});
    // The sequence is read as a number, not as text, so that the 10000th
    // document of a day (five digits) still counts as the highest.
    qint64 highest = 0;
    while (query.next()) {
        const QString number = query.value(0).toString();
        const int at = number.indexOf(stem, 0, Qt::CaseInsensitive);
        bool ok = false;
        const qint64 sequence = number.mid(at + stem.size()).toLongLong(&ok);
        if (at >= 0 && ok && sequence > highest)
            highest = sequence;
    }
    return stem + QStringLiteral("%1").arg(highest + 1, 4, 10, QLatin1Char('0'));
}

QString Tdm::NewSerialText(const QString& prefix)
{
    return prefix + QString::number(insertSerialRow(*this));
}

int Tdm::NewSerialId()
{
    return insertSerialRow(*this);
}
