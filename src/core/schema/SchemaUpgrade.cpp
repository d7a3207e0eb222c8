#include "core/schema/SchemaUpgrade.h"

#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "core/WholePoints.h"
#include "core/schema/LiveSchema.h"
#include "core/schema/MemberSearchIndex.h"
#include "core/schema/SchemaRegistry.h"
#include "core/schema/StepProgress.h"

#include <QHash>
#include <algorithm>

namespace schema
{

namespace
{

using Say = std::function<void(const QString&)>;

// Every statement of the upgrade runs checked inside the one transaction: a
// step that cannot run stops the run, which rolls back, so the upgrade never
// reports as done what it left undone. Each step tests first and adds only
// what is missing, so none of them fails on what is already there.
QSqlQuery run(core::Transaction& tx, const QString& sql, const QVariantList& binds = {})
{
    return core::runQuery(tx.database(), sql, binds);
}

// The tables an older database may lack, in the order they are created.
struct NewTable {
    const char* name;
    const char* progress;
};

const NewTable kNewTables[] = {
    {"TaoC_ZPJL", "添加套餐充值赠品记录表"},
    {"TaoC_CZJL", "添加套餐充值记录表"},
    {"TaoC_ZB", "添加套餐主表"},
    {"TaoC_CB", "添加套餐从表"},
    {"sendSMS", "添加短信发送表"},
    {"jh", "添加进退货表"},
    {"changehycardno", "添加补卡换卡表"},
    {"tceshi", "编号表"},
    {"spfl", "分类表"},
    {"record", "添加日志表"},
    {"pass", "添加权限表"},
    {"myole", "图片表110511"},
    {"DJJF", "添加积分表"},
    {"HuiYTK", "添加会员退卡表"},
    {"TempXS", "添加临时消费主表"},
    {"tempxsc", "添加临时消费从表"},
};

// What a column step does right after adding its column: old rows get the
// value the program expects of them.
struct FillIn {
    int step;
    const char* sql;
    const char* value;    // bound to the one "?", or nullptr
    const char* progress; // a second progress line, or nullptr
};

const FillIn kFillIns[] = {
    {11, "update chongsp set XfLx=?", "按次数消费",
     "***********update chongsp set xflx=按次数消费*************"},
    {12, "update chongsp set Dq_riqi=?", "3000-01-01",
     "***********chongsp,Dq_riqi,3000-01-01*************"},
    // A line of count 0 gets no unit price (SQLite divides by 0 as NULL).
    {17, "update chongsp set danjia=round(jine/shuliang, 4)", nullptr, nullptr},
    {22, "update tempxsc set jine=round(danjia*zhekou*shuliang, 4)", nullptr, nullptr},
    {27, "update spfl set zk=1", nullptr, nullptr},
    {30, "update sp set notzk=0", nullptr, nullptr},
    {31, "update sp set zdxx=0", nullptr, nullptr},
    {33, "update spfl set bl=0", nullptr, nullptr},
    {34, "update hycard set jffs=0", nullptr, nullptr},
    {58, "update hy set state=0", nullptr, nullptr},
    {59, "update hy set temppid=0", nullptr, nullptr},
    // A kind whose two discounts are both 1 (or unset) sells at member price.
    {66, "update hycard set spdzoption=1", nullptr, nullptr},
    {66, "update hycard set spdzoption=0 where spdz<>1 or spdz_jkc<>1", nullptr, nullptr},
    {67, "update sp set jstc=0", nullptr, nullptr},
    {68, "update sp set zltc=0", nullptr, nullptr},
    {69, "update spfl set isjf=1", nullptr, nullptr},
    {70, "update sp set isjf=2", nullptr, nullptr},
    {73, "update spfl set jifenbiaozhun=0", nullptr, nullptr},
};

constexpr int kAccumulatedPointsStep = 51;

struct ColumnStep {
    const Table* table;
    const Column* column;
};

// Every column the registry marks as added later, in step order.
QList<ColumnStep> columnSteps()
{
    QList<ColumnStep> steps;
    for (const Table& table : tables())
        for (const Column& column : table.columns)
            if (column.step > 0)
                steps.append({&table, &column});
    std::sort(steps.begin(), steps.end(), [](const ColumnStep& a, const ColumnStep& b) {
        return a.column->step < b.column->step;
    });
    return steps;
}

void createMissingTables(core::Transaction& tx, const LiveSchema& live, const Say& say)
{
    for (const NewTable& wanted : kNewTables) {
        const QString name = QString::fromLatin1(wanted.name);
        if (live.hasTable(name))
            continue;
        run(tx, createTableSql(*findTable(name), ColumnSet::PreUpgrade));
        say(QString::fromUtf8(wanted.progress));
    }
}

void runFillIns(core::Transaction& tx, int step, const Say& say)
{
    for (const FillIn& fill : kFillIns) {
        if (fill.step != step)
            continue;
        QVariantList binds;
        if (fill.value)
            binds << QString::fromUtf8(fill.value);
        run(tx, QString::fromLatin1(fill.sql), binds);
    }
    for (const FillIn& fill : kFillIns)
        if (fill.step == step && fill.progress)
            say(QString::fromUtf8(fill.progress));
}

// The database remembers in its user_version which one-off fills it has had,
// so each runs once whatever the number of starts; the upgrade's transaction
// holds the mark too, so a run that rolls back leaves the fill to the next.
constexpr int kAccumulatedPointsFilled = 1;

int oneOffFillsDone(core::Transaction& tx)
{
    QSqlQuery version = run(tx, QStringLiteral("PRAGMA user_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

// Accumulated points start from each member's current points, once per
// database: when the column is added, or for a database whose column an
// earlier version filled at every start. After that the roads alone move
// them, so a total a return or a deletion brought to 0 stays 0. The column
// is INTEGER, so the points are made whole by the one rule the sale uses
// (core::wholePoints, half to even), and a member in debt of points starts
// from 0, never below.
void fillAccumulatedPoints(core::Transaction& tx)
{
    // The partial index an earlier version kept for its fill at every start
    // serves nothing now; every write of hy would still pay for it.
    run(tx, QStringLiteral("drop index if exists hy_LeiJJF_empty"));
    if (oneOffFillsDone(tx) >= kAccumulatedPointsFilled)
        return;
    QList<std::pair<qint64, qint64>> fills;
    {
        QSqlQuery empty = run(tx, QStringLiteral("select id, jifen, LeiJJF from hy "
                                                 "where (LeiJJF is null or LeiJJF=0) "
                                                 "and jifen is not null"));
        while (empty.next()) {
            const qint64 whole = core::startingAccumulated(empty.value(1).toDouble());
            if (empty.value(2).isNull() || whole != empty.value(2).toLongLong())
                fills.append({empty.value(0).toLongLong(), whole});
        }
    }
    if (!fills.isEmpty()) {
        core::Statement fill(tx.database(), QStringLiteral("update hy set LeiJJF=? where id=?"));
        for (const auto& [id, whole] : fills)
            fill.run({whole, id});
    }
    run(tx, QStringLiteral("PRAGMA user_version = %1").arg(kAccumulatedPointsFilled));
}

// A card read finds its member by the whole card number; without an index
// that reads every member. The column compares without regard to case, and
// so does its index. A card refund groups one member's count rows, which
// would otherwise read every count bought or used in the shop. The front
// desk lists the few members with an open bill; the partial index holds just
// those, so the list never reads every member.
void createLookupIndexes(core::Transaction& tx)
{
    run(tx, QStringLiteral("create index if not exists hy_cardno on hy (cardno)"));
    // The count look-ups ask for one member's item: the index holds both.
    // An older database has it on the member alone and gets it rebuilt.
    QSqlQuery countIndex =
        run(tx, QStringLiteral("select count(*) from pragma_index_info('chongsp_hybianhao')"));
    if (countIndex.next() && countIndex.value(0).toInt() != 2)
        run(tx, QStringLiteral("drop index if exists chongsp_hybianhao"));
    run(tx, QStringLiteral(
                "create index if not exists chongsp_hybianhao on chongsp (hybianhao, spbianhao)"));
    run(tx, QStringLiteral("create index if not exists hy_open_bills on hy (temppid) "
                           "where temppid <> 0"));
    // A sale's lines and its payment row are read by the sale's id whenever a
    // sale is opened, deleted or put in a report.
    run(tx, QStringLiteral("create index if not exists xsc_pid on xsc (pid)"));
    run(tx, QStringLiteral("create index if not exists xsjiezhang_xsid on xsjiezhang (xsid)"));
    // The summaries and the record lists read sales, recharges and counts by
    // date; a member's statement reads his sales and recharges before the period.
    run(tx, QStringLiteral("create index if not exists xs_buyriqi on xs (buyriqi)"));
    run(tx, QStringLiteral(
                "create index if not exists xs_hybianhao_buyriqi on xs (hybianhao, buyriqi)"));
    run(tx, QStringLiteral("create index if not exists hychongmoney_riqi on hychongmoney (riqi)"));
    run(tx, QStringLiteral("create index if not exists hychongmoney_hybianhao_riqi "
                           "on hychongmoney (hybianhao, riqi)"));
    run(tx, QStringLiteral("create index if not exists chongsp_riqi on chongsp (riqi)"));
    // The system log viewer reads a day range of a log that only grows.
    run(tx, QStringLiteral("create index if not exists record_riqi on record (riqi)"));
}

// The live schema answers for the table as it is now (tables created above
// included), without regard to case, so an ALTER runs only for a column
// that is truly missing. A base table that is missing altogether (or is a
// view) fails its step: the database is not the shop's, and saying so beats
// an upgrade that reports success over it.
void addMissingColumns(core::Transaction& tx, const LiveSchema& live, const Say& say)
{
    // The sale description was once widened to 255 characters; SQLite keeps
    // any length in a TEXT column, so there is nothing to alter.
    for (const ColumnStep& step : columnSteps()) {
        const QString& table = step.table->name;
        if (!live.hasColumn(table, step.column->name)) {
            run(tx, QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                        .arg(table, columnDeclaration(*step.column)));
            say(columnStepProgress(step.column->step, table, step.column->name));
            runFillIns(tx, step.column->step, say);
        }
        if (step.column->step == kAccumulatedPointsStep)
            fillAccumulatedPoints(tx);
    }
}

void addOwnColumns(core::Transaction& tx, const LiveSchema& live)
{
    for (const Table& table : tables())
        for (const Column& column : table.columns)
            if (column.step == ownStep && !live.hasColumn(table.name, column.name))
                run(tx, QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                            .arg(table.name, columnDeclaration(column)));
}

// Four group rows, each right under its group; a group or right is found by
// its name, so a right that exists keeps its number and group.
void completeRights(core::Transaction& tx)
{
    QHash<QString, qint64> idByName;
    {
        QSqlQuery rows = run(tx, QStringLiteral("select id, name from pass order by id"));
        while (rows.next()) {
            const QString name = rows.value(1).toString().toLower();
            if (!idByName.contains(name))
                idByName.insert(name, rows.value(0).toLongLong());
        }
    }
    for (const QString& group : rights::groups()) {
        qint64 groupId = idByName.value(group.toLower(), -1);
        if (groupId < 0) {
            QSqlQuery added =
                run(tx, QStringLiteral("insert into pass (pid, name, compass) values (0, ?, 0)"),
                    {group});
            groupId = added.lastInsertId().toLongLong();
            idByName.insert(group.toLower(), groupId);
        }
        for (const rights::Right& right : rights::catalogue()) {
            if (right.group != group || idByName.contains(right.caption.toLower()))
                continue;
            run(tx, QStringLiteral("insert into pass (pid, name, compass) values (?, ?, ?)"),
                {groupId, right.caption, right.number});
        }
    }
}

} // namespace

core::Outcome runUpgrade(Tdm& dm, const std::function<void(const QString&)>& progress)
{
    const Say say = [&progress](const QString& line) {
        if (progress)
            progress(line);
    };
    say(QStringLiteral("***********开始升级*************"));
    try {
        // One transaction: an upgrade that stops leaves the database as it
        // was, and the next start tries again from the same place.
        core::Transaction tx(dm.database());
        const LiveSchema live(dm.database());
        createMissingTables(tx, live, say);
        addMissingColumns(tx, live, say);
        addOwnColumns(tx, live);
        completeRights(tx);
        createLookupIndexes(tx);
        ensureMemberSearchIndex(tx, live);
        tx.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, e.text());
    }
    say(QStringLiteral("***********升级完成*************"));
    return core::Outcome::ok();
}

} // namespace schema
