#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QSqlDatabase;

// The rights tree the operator forms offer, read from table pass, and the
// rights string of table log it turns into and back.
namespace operators
{

// A right (a child row of pass) with the number it grants.
struct RightNode {
    int id = 0;
    QString name;
    int compass = 0;
};

// A group row of pass (pid 0) and the rights that hang under it.
struct RightsGroup {
    int id = 0;
    QString name;
    QList<RightNode> rights;
};

struct RightsTree {
    QList<RightsGroup> groups;
    // A right pointed to a group that was not there (yet): the building
    // stopped at it, so the groups hold what came before.
    bool brokenOrder = false;
};

inline const QString brokenOrderMessage = QStringLiteral("错误的权限排序，请联系开发商。。。。");

// The add form reads the catalogue group by group, the modify form by id:
// on an old catalogue whose rights have lower ids than their group only the
// latter stops.
enum class CatalogueOrder { ByGroup, ById };

// Throws core::SqlError.
RightsTree loadRightsTree(const QSqlDatabase& db, CatalogueOrder order);

// 244 characters, "1" at the position of every right in `granted` (numbers
// outside the string are ignored), "0" elsewhere.
QString rightsString(const QSet<int>& granted);
// The rights a stored string grants, read as the login reads it (a short
// string is padded with "0").
QSet<int> grantedRights(const QString& stored);
// Every right the tree offers.
QSet<int> allRights(const RightsTree& tree);

} // namespace operators
