#include "core/schema/SchemaUpgrade.h"

#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "core/schema/LiveSchema.h"
#include "core/schema/SchemaRegistry.h"

#include <QHash>
#include <algorithm>

namespace schema
{

namespace
{

using Say = std::function<void(const QString&)>;

// The tables an older database may lack, in the order they are created.
// Errors of the three small ones are passed over; any other stops the upgrade.
struct NewTable {
    const char* name;
    const char* progress;
    bool errorsIgnored;
};

const NewTable kNewTables[] = {
    {"TaoC_ZPJL", "添加套餐充值赠品记录表", false},
    {"TaoC_CZJL", "添加套餐充值记录表", false},
    {"TaoC_ZB", "添加套餐主表", false},
    {"TaoC_CB", "添加套餐从表", false},
    {"sendSMS", "添加短信发送表", false},
    {"jh", "添加进退货表", false},
    {"changehycardno", "添加补卡换卡表", false},
    {"tceshi", "编号表", true},
    {"spfl", "分类表", true},
    {"record", "添加日志表", false},
    {"pass", "添加权限表", false},
    {"myole", "图片表110511", true},
    {"DJJF", "添加积分表", false},
    {"HuiYTK", "添加会员退卡表", false},
    {"TempXS", "添加临时消费主表", false},
    {"tempxsc", "添加临时消费从表", false},
};

// What a column step does right after adding its column: old rows get the
// value the program expects of them. A blocking fill-in stops the upgrade
// when it fails; the others are passed over.
struct FillIn {
    int step;
    const char* sql;
    const char* value; // bound to the one "?", or nullptr
    bool blocking;
    const char* progress; // a second progress line, or nullptr
};

const FillIn kFillIns[] = {
    {11, "update chongsp set XfLx=?", "按次数消费", true,
     "***********update chongsp set xflx=按次数消费*************"},
    {12, "update chongsp set Dq_riqi=?", "3000-01-01", true,
     "***********chongsp,Dq_riqi,3000-01-01*************"},
    // A line of count 0 gets no unit price instead of failing the rest.
    {17, "update chongsp set danjia=round(jine/shuliang, 4)", nullptr, false, nullptr},
    {22, "update tempxsc set jine=round(danjia*zhekou*shuliang, 4)", nullptr, false, nullptr},
    {27, "update spfl set zk=1", nullptr, false, nullptr},
    {30, "update sp set notzk=0", nullptr, false, nullptr},
    {31, "update sp set zdxx=0", nullptr, false, nullptr},
    {33, "update spfl set bl=0", nullptr, false, nullptr},
    {34, "update hycard set jffs=0", nullptr, false, nullptr},
    {58, "update hy set state=0", nullptr, false, nullptr},
    {59, "update hy set temppid=0", nullptr, false, nullptr},
    // A kind whose two discounts are both 1 (or unset) sells at member price.
    {66, "update hycard set spdzoption=1", nullptr, false, nullptr},
    {66, "update hycard set spdzoption=0 where spdz<>1 or spdz_jkc<>1", nullptr, false, nullptr},
    {67, "update sp set jstc=0", nullptr, false, nullptr},
    {68, "update sp set zltc=0", nullptr, false, nullptr},
    {69, "update spfl set isjf=1", nullptr, false, nullptr},
    {70, "update sp set isjf=2", nullptr, false, nullptr},
    {73, "update spfl set jifenbiaozhun=0", nullptr, false, nullptr},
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

void createMissingTables(Tdm& dm, const LiveSchema& live, const Say& say)
{
    for (const NewTable& wanted : kNewTables) {
        const QString name = QString::fromLatin1(wanted.name);
        if (live.hasTable(name))
            continue;
        const QString sql = createTableSql(*findTable(name), ColumnSet::PreUpgrade);
        if (wanted.errorsIgnored)
            dm.ExecSql(sql);
        else
            dm.OpenTempQuery(sql);
        say(QString::fromUtf8(wanted.progress));
    }
}

void runFillIns(Tdm& dm, int step, const Say& say)
{
    for (const FillIn& fill : kFillIns) {
        if (fill.step != step)
            continue;
        QVariantList binds;
        if (fill.value)
            binds << QString::fromUtf8(fill.value);
        if (fill.blocking)
            dm.OpenTempQuery(QString::fromLatin1(fill.sql), binds);
        else
            dm.ExecSql(QString::fromLatin1(fill.sql), binds);
    }
    for (const FillIn& fill : kFillIns)
        if (fill.step == step && fill.progress)
            say(QString::fromUtf8(fill.progress));
}

// Members whose accumulated points are empty take their current points, at
// every start. The column is INTEGER, so the points are rounded (half away
// from zero) rather than stored with their fraction; rows that would not
// change are left alone, and the partial index keeps the look-up from
// reading every member.
void fillAccumulatedPoints(Tdm& dm)
{
    dm.ExecSql(QStringLiteral("create index if not exists hy_LeiJJF_empty on hy (LeiJJF) "
                              "where LeiJJF is null or LeiJJF=0"));
    dm.ExecSql(QStringLiteral("update hy set LeiJJF=CAST(round(jifen) AS INTEGER) "
                              "where (LeiJJF is null or LeiJJF=0) "
                              "and CAST(round(jifen) AS INTEGER) is not LeiJJF"));
}

// A card read finds its member by the whole card number; without an index
// that reads every member. The column compares without regard to case, and
// so does its index.
void createLookupIndexes(Tdm& dm)
{
    dm.ExecSql(QStringLiteral("create index if not exists hy_cardno on hy (cardno)"));
}

void addMissingColumns(Tdm& dm, const LiveSchema& live, const Say& say)
{
    // The sale description was once widened to 255 characters; SQLite keeps
    // any length in a TEXT column, so there is nothing to alter.
    for (const ColumnStep& step : columnSteps()) {
        const QString& table = step.table->name;
        if (!live.hasColumn(table, step.column->name)) {
            dm.ExecSql(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                           .arg(table, columnDeclaration(*step.column)));
            say(QStringLiteral("***********%1,%2*************").arg(table, step.column->name));
            runFillIns(dm, step.column->step, say);
        }
        if (step.column->step == kAccumulatedPointsStep)
            fillAccumulatedPoints(dm);
    }
}

// Four group rows, each right under its group; a group or right is found by
// its name, so a right that exists keeps its number and group.
void completeRights(Tdm& dm)
{
    QHash<QString, qint64> idByName;
    {
        QSqlQuery rows = dm.OpenTempQuery(QStringLiteral("select id, name from pass order by id"));
        while (rows.next()) {
            const QString name = rows.value(1).toString().toLower();
            if (!idByName.contains(name))
                idByName.insert(name, rows.value(0).toLongLong());
        }
    }
    for (const QString& group : rights::groups()) {
        qint64 groupId = idByName.value(group.toLower(), -1);
        if (groupId < 0) {
            QSqlQuery added = dm.OpenTempQuery(
                QStringLiteral("insert into pass (pid, name, compass) values (0, ?, 0)"), {group});
            groupId = added.lastInsertId().toLongLong();
            idByName.insert(group.toLower(), groupId);
        }
        for (const rights::Right& right : rights::catalogue()) {
            if (right.group != group || idByName.contains(right.caption.toLower()))
                continue;
            dm.ExecSql(QStringLiteral("insert into pass (pid, name, compass) values (?, ?, ?)"),
                       {groupId, right.caption, right.number});
        }
    }
}

} // namespace

UpgradeResult runUpgrade(Tdm& dm, const std::function<void(const QString&)>& progress)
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
        createMissingTables(dm, live, say);
        addMissingColumns(dm, live, say);
        completeRights(dm);
        createLookupIndexes(dm);
        tx.commit();
    } catch (const core::SqlError& e) {
        return {false, e.text()};
    }
    say(QStringLiteral("***********升级完成*************"));
    return {};
}

} // namespace schema
