/*
 * Builds the tree of rights from table pass and converts between sets of right numbers and the
 * stored string of "0" and "1". A row with pid 0 opens a group, and other rows join the group
 * whose id is their pid. The numbers in the sets are the compass values of the rights, not their
 * row ids.
 */
#include "core/OperatorRights.h"

#include "core/Operator.h"
#include "core/SqlError.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace operators
{

RightsTree loadRightsTree(const QSqlDatabase& db, CatalogueOrder order)
{
    const QString sql =
        order == CatalogueOrder::ByGroup
            ? QStringLiteral("select id, pid, name, compass from pass order by pid, id")
            : QStringLiteral("select id, pid, name, compass from pass order by id");
    QSqlQuery rows = core::runQuery(db, sql);
    RightsTree tree;
    QHash<int, int> groupAt; // pass.id of a group -> its index in tree.groups
    while (rows.next()) {
        const int id = rows.value(0).toInt();
        const int pid = rows.value(1).toInt();
        const QString name = rows.value(2).toString();
        if (pid == 0) {
            groupAt.insert(id, int(tree.groups.size()));
            tree.groups.append({id, name, {}});
            continue;
        }
        const auto group = groupAt.constFind(pid);
        // A right must come after its group. One read earlier, or without a group, ends the
        // loading, and the tree keeps only what came before it.
        if (group == groupAt.constEnd()) {
            tree.brokenOrder = true;
            break;
        }
        tree.groups[*group].rights.append({id, name, rows.value(3).toInt()});
    }
    return tree;
}

QString rightsString(const QSet<int>& granted)
{
    QString text(Tlog::rightsLength, QLatin1Char('0'));
    // Numbers outside the string's length are dropped. The set {1, 3} gives "101" followed by 241
    // zeros.
    for (int number : granted)
        if (number >= 1 && number <= Tlog::rightsLength)
            text[number - 1] = QLatin1Char('1');
    return text;
}

QSet<int> grantedRights(const QString& stored)
{
    const QString padded = Tlog::paddedRights(stored, true);
    QSet<int> granted;
    for (int i = 0; i < padded.size(); ++i)
        if (padded.at(i) == QLatin1Char('1'))
            granted.insert(i + 1);
    return granted;
}

QSet<int> allRights(const RightsTree& tree)
{
    QSet<int> all;
    for (const RightsGroup& group : tree.groups)
        for (const RightNode& right : group.rights)
            all.insert(right.compass);
    return all;
}

} // namespace operators
