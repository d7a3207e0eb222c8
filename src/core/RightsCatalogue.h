#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue of operator rights: right N is granted when character N
// (counted from 1) of an operator's rights string is "1". The numbers are
// fixed; table pass keeps a copy that the start-up completes.
namespace rights
{

struct Right {
    int number = 0;
    QString group;
    QString caption; // the name kept in pass.name
};

// The four groups, in the order the catalogue keeps them.
const QStringList& groups();
// Every right, group by group in catalogue order (the system-settings group
// ends with 41 after 24; 40 is not used).
const QList<Right>& catalogue();

const Right* byNumber(int number);
const Right* byCaption(const QString& caption);

} // namespace rights
