#include "core/schema/MemberSearchIndex.h"

#include "core/SqlError.h"
#include "core/Transaction.h"
#include "core/schema/LiveSchema.h"

#include <iterator>

namespace schema
{

namespace
{

// The order of the columns is the order the search reads them in.
constexpr const char* kColumns = "mingcheng, cardno, pinyin, dianhua";
constexpr const char* kNewValues = "new.id, new.mingcheng, new.cardno, new.pinyin, new.dianhua";
constexpr const char* kOldValues = "old.id, old.mingcheng, old.cardno, old.pinyin, old.dianhua";

QString sql(const char* text)
{
    return QString::fromLatin1(text)
        .replace(QLatin1String("%columns"), QLatin1String(kColumns))
        .replace(QLatin1String("%new"), QLatin1String(kNewValues))
        .replace(QLatin1String("%old"), QLatin1String(kOldValues));
}

struct Trigger {
    const char* name;
    const char* body;
};

// An external-content index forgets a row only when told the values it was
// filed under, so the delete and the update hand it the old ones. The update
// trigger names the searched columns (and the id the index files a row
// under): the balance and points every sale writes leave the index alone.
const Trigger kTriggers[] = {
    {"hy_search_ai", "create trigger hy_search_ai after insert on hy begin "
                     "insert into hy_search (rowid, %columns) values (%new); end"},
    {"hy_search_ad",
     "create trigger hy_search_ad after delete on hy begin "
     "insert into hy_search (hy_search, rowid, %columns) values ('delete', %old); end"},
    {"hy_search_au", "create trigger hy_search_au after update of id, %columns on hy begin "
                     "insert into hy_search (hy_search, rowid, %columns) values ('delete', %old); "
                     "insert into hy_search (rowid, %columns) values (%new); end"},
};

int triggersPresent(core::Transaction& tx)
{
    QSqlQuery count = core::runQuery(
        tx.database(),
        QStringLiteral("select count(*) from sqlite_master where type = 'trigger' and "
                       "tbl_name = 'hy' and name in (?, ?, ?)"),
        {QString::fromLatin1(kTriggers[0].name), QString::fromLatin1(kTriggers[1].name),
         QString::fromLatin1(kTriggers[2].name)});
    return count.next() ? count.value(0).toInt() : 0;
}

} // namespace

void ensureMemberSearchIndex(core::Transaction& tx, const LiveSchema& live)
{
    const bool hasIndex = live.hasTable(QStringLiteral("hy_search"));
    if (hasIndex && triggersPresent(tx) == int(std::size(kTriggers)))
        return;
    // Something is missing: every trigger is made anew and the index refilled
    // from hy, since members written while a trigger was absent are not in it.
    if (!hasIndex)
        core::runQuery(tx.database(),
                       sql("create virtual table hy_search using fts5(%columns, content='hy', "
                           "content_rowid='id', tokenize='trigram')"));
    for (const Trigger& trigger : kTriggers) {
        core::runQuery(
            tx.database(),
            QStringLiteral("drop trigger if exists %1").arg(QString::fromLatin1(trigger.name)));
        core::runQuery(tx.database(), sql(trigger.body));
    }
    core::runQuery(tx.database(),
                   QStringLiteral("insert into hy_search (hy_search) values ('rebuild')"));
}

} // namespace schema
