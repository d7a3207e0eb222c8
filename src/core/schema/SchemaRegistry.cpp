#include "core/schema/SchemaRegistry.h"

#include <QStringList>

namespace schema
{

namespace
{

// Shorthands that keep the table list below readable: one line per column.
Column id()
{
    // The values follow the member order of Column: name, kind, length, step, key, defaultValue.
    // Step 0 is required here, because SQLite cannot add a primary key column with ALTER TABLE.
    return {QStringLiteral("id"), Kind::Counter, 0, 0, false, {}};
}
// Here the second argument is the length and the third the step, while the helpers without a
// length take the step second: text("CardDJ", 10, 9) is added by step 9, integer("LeiJJF", 51) by
// step 51. The length is only recorded; no declaration carries it.
Column text(const char* name, int length, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Text, length, step, false, {}};
}
Column integer(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Integer, 0, step, false, {}};
}
Column real(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Float, 0, step, false, {}};
}
// Money differs from Float in kind only. Both are stored as REAL, so the column itself neither
// rounds an amount nor limits its decimals.
Column money(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Money, 0, step, false, {}};
}
Column date(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::DateTime, 0, step, false, {}};
}
Column bit(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Bit, 0, step, false, {}};
}
Column image(const char* name, int step = 0)
{
    return {QString::fromLatin1(name), Kind::Image, 0, step, false, {}};
}
// The literal goes into the SQL unchanged, so a text must bring its own quotes: "'3000-01-01'"
// becomes DEFAULT '3000-01-01', while "1" becomes DEFAULT 1. It must be a constant, since ALTER
// TABLE accepts no computed default when adding a column.
Column withDefault(Column column, const char* literal)
{
    column.defaultValue = QString::fromLatin1(literal);
    return column;
}

// Texts whose width the old schema left open hold up to 255 characters.
constexpr int kOpenText = 255;

QList<Table> baseTables()
{
    return {
        {QStringLiteral("hy"),
         false,
         {id(),
          text("mingcheng", 50),
          text("pinyin", 50),
          text("cardno", 50),
          text("cardkind", 50),
          integer("cardkindno"),
          real("jifen"),
          integer("LeiJJF", 51),
          text("CardDJ", 10, 9),
          date("bkriqi"),
          date("yxriqi", 38),
          date("buyfirst"),
          text("mm", 50),
          text("dianhua", 50),
          text("dizhi", 50),
          text("area", 50),
          text("personsex", 50, 60),
          money("ye"),
          money("DaiJQ", 52),
          integer("zyid"),
          text("zyxm", 50),
          real("zytc"),
          integer("sfyinchang"),
          integer("state", 58),
          integer("temppid", 59),
          text("qt1", 50, 42),
          text("qt2", 50, 43),
          text("qt3", 50, 44),
          text("qt4", 50, 45),
          text("qt5", 50, 46),
          integer("JFFS", 8)}},
        {QStringLiteral("hycard"),
         false,
         {id(), text("kaleixing", 50), real("jifen"), text("shuoming", 50), text("bz", 50),
          integer("jifencz"), integer("spdzoption", 66), real("spdz"), real("spdz_jkc", 57),
          real("JFXX", 10), real("JFSX", 7), integer("jffs", 34)}},
        {QStringLiteral("sp"),
         false,
         {id(),
          text("mingcheng", 50),
          text("pinyin", 50),
          text("danwei", 50),
          text("guige", 50),
          text("xinghao", 50),
          money("danjia"),
          real("shuliang"),
          money("hyjia"),
          money("xsjia"),
          real("xhjifen"),
          text("splx", 50),
          text("spfl", 50, 28),
          text("leixing", 50, 29),
          real("jztc"),
          real("jstc", 67),
          real("zltc", 68),
          integer("notzk", 30),
          integer("isjf", 70),
          integer("sfyinchang"),
          integer("zdxx", 31),
          integer("sfbjf", 32)}},
        // LeiJJF, YuanKLBH and XinKLBH: what the row moved the member's
        // accumulated points by, and the card kind ids before and after when
        // it moved the kind, so that deleting it moves back exactly that.
        {QStringLiteral("xs"),
         false,
         {id(),
          integer("hybianhao"),
          text("hycardno", 50),
          text("hymingcheng", 50),
          text("state", 50),
          text("cpbianhao", 255),
          text("cpguige", 50),
          text("cpxinghao", 50),
          date("buyriqi"),
          date("instalriqi"),
          text("other1", 50),
          text("other2", 50),
          text("other3", 50),
          text("other4", 50),
          money("jine"),
          real("jifen"),
          money("yhjine"),
          integer("zyid"),
          real("zytc"),
          text("KeHZDH", 50, 63),
          integer("KeHPJ", 50),
          image("FaXPhoto", 49),
          money("YuFJinE", 61),
          text("htbh", 200, 18),
          integer("LeiJJF", ownStep),
          integer("YuanKLBH", ownStep),
          integer("XinKLBH", ownStep)}},
        {QStringLiteral("xsc"),
         false,
         {id(), integer("pid"), integer("spbianhao"), money("danjia"), real("shuliang"),
          real("zhekou"), real("Flzhekou", 19), money("jine", 78), money("avgjia"), integer("zyid"),
          real("zytc"), integer("zyid2", 40), real("zytc2", 41), integer("zyid3", 20),
          real("zytc3", 21), bit("DoubleZK", 77), integer("sfbjf", 39)}},
        {QStringLiteral("xsjiezhang"),
         false,
         {id(), integer("hybianhao"), text("hycardno", 50), integer("xsid"), text("yhkkh", 50),
          text("jzlx", 50), money("xfjine"), money("gkzhifu"), money("zhaoling"), money("chuzhika"),
          money("xianjine"), money("daijinequan"), money("xinyongka"), money("zdingyi1"),
          money("zdingyi2"), money("zdingyi3"), money("YuFJinE", 62), money("scye", 71),
          money("bcye", 72)}},
        {QStringLiteral("hychongmoney"),
         false,
         {id(), integer("hybianhao"), text("hycardno", 50), integer("cardkindno"), date("riqi"),
          money("sfmoney"), money("czmoney"), money("DaiJQ", 53), text("shuoming", 50),
          text("bz", 50), text("fkfangshi", 50), integer("zyid"), real("zytc"),
          integer("JingBR", 48), integer("CZID", 64)}},
        {QStringLiteral("changehymoney"),
         false,
         {id(), integer("fkhbh"), text("fcardno", 50), money("fjine"), money("fDaiJQ", 55),
          integer("tkhbh"), text("tcardno", 50), money("tjine"), money("tDaiJQ", 56), money("jine"),
          money("DaiJQ", 54), text("bz", 50), date("riqi")}},
        {QStringLiteral("chongmoneygz"),
         false,
         {id(), text("bianhao", 50, 2), integer("cardkindno", 1), money("xiaxian"),
          money("shangxian"), money("zengsong")}},
        {QStringLiteral("chongmoneybl"),
         false,
         {id(), text("bianhao", 50, 4), integer("cardkindno", 3), real("XiaXian", 5),
          real("ShangXian", 6), real("zsbl")}},
        {QStringLiteral("chongsp"),
         false,
         {id(),
          integer("hybianhao"),
          integer("spbianhao"),
          real("shuliang"),
          date("riqi"),
          money("jine"),
          money("danjia", 17),
          text("shuoming", 50),
          integer("pid"),
          integer("zyid"),
          real("zytc"),
          integer("zyid2", 13),
          real("zytc2", 14),
          integer("zyid3", 15),
          real("zytc3", 16),
          integer("JingBR", 47),
          integer("CZID", 65),
          date("spyxq", 79),
          text("XfLx", 50, 11),
          withDefault(date("Dq_riqi", 12), "'3000-01-01'")}},
        {QStringLiteral("chongspz"), false, {id(), text("bz", 50), date("riqi"), real("zsl")}},
        {QStringLiteral("addjf"),
         false,
         {id(), integer("hybianhao"), text("hycardno", 50), text("hymingcheng", 50), real("jifen"),
          text("bz", 200), date("riqi")}},
        {QStringLiteral("dhsp"),
         false,
         {id(), integer("hybianhao"), text("hycardno", 50), text("hymingcheng", 50),
          integer("spbianhao"), text("spmingcheng", 50), real("xhjifen"), text("bz", 200),
          date("riqi"),
          // The units of stock the exchange took (0 for a service item), so
          // its undo puts back exactly that, whatever the goods became since.
          real("KuCSL", ownStep)}},
        {QStringLiteral("zy"),
         false,
         {id(), text("mingcheng", 50), text("pinyin", 50), text("xingbie", 50), text("bumen", 50),
          text("shouji", 50), text("dianhua", 50), date("riqi"), real("ticheng"), real("zyfwtc"),
          text("xiaogong", 50, 26)}},
        {QStringLiteral("gsqtsr"),
         false,
         {id(), text("srxm", 50), text("gsmc", 50), real("jine"), text("bz", 200), integer("ywybh"),
          date("rq")}},
        {QStringLiteral("gsqtzc"),
         false,
         {id(), text("zcxm", 50), text("gsmc", 50), money("jine"), text("bz", 200),
          integer("ywybh"), date("rq")}},
        // Reminders are appended without an id, so it numbers itself here.
        {QStringLiteral("ohterhytixing"),
         false,
         {id(), text("hymc", kOpenText), text("hycard", kOpenText), text("content", kOpenText),
          text("context", kOpenText), date("riqi"), integer("fs"), text("qtriqi", kOpenText)}},
        {QStringLiteral("log"),
         false,
         {id(), text("name", kOpenText), text("password", kOpenText), text("qx", kOpenText),
          text("qxext", 250, 35), text("memo", kOpenText), integer("ywyid", 37),
          text("ywymc", 50, 36)}},
        {QStringLiteral("xtsz"), false, {text("szname", kOpenText), text("szvalue", kOpenText)}},
    };
}

// In the order the upgrade creates them.
QList<Table> upgradeTables()
{
    // text() leaves key false, so the key is marked by hand. The column compares without regard to
    // case, which makes 'a1' and 'A1' the same key to SQLite.
    Column keyid = text("keyid", 50);
    keyid.key = true;
    // Each table here also needs its entry in kNewTables of the upgrade, which is what gets it
    // created. It is created with its step 0 columns and completed by the steps: spfl starts with
    // keyid, parentid and CataName, then gains zk at 27, bl at 33, isjf at 69, jifenbiaozhun at 73
    // and jifenguize at 74.
    return {
        {QStringLiteral("TaoC_ZPJL"),
         true,
         {id(), integer("CZID"), integer("hybianhao"), date("riqi"), integer("SPID"), real("ShuL"),
          integer("JingBR"), text("shuoming", 20), text("BeiZ", 200)}},
        {QStringLiteral("TaoC_CZJL"),
         true,
         {id(), integer("TaoCID"), integer("hybianhao"), date("riqi"), money("JiaG"),
          integer("ZYId"), money("ZYTC"), integer("JingBR"), text("shuoming", 20),
          text("BeiZ", 200)}},
        {QStringLiteral("TaoC_ZB"),
         true,
         {id(), text("MingCheng", 50), bit("IsChangJ"), date("BeginDate"), date("EndDate"),
          money("JiaG"), money("TiC"), text("BeiZ", 200)}},
        {QStringLiteral("TaoC_CB"),
         true,
         {id(), integer("TCID"), text("LeiX", 10), integer("SPID"), money("DanJ"), real("ShuL"),
          text("BeiZ", 200)}},
        {QStringLiteral("sendSMS"),
         true,
         {id(), text("shouji", 50), text("info", 252), date("riqi"), text("flag", 50)}},
        {QStringLiteral("jh"),
         true,
         {id(), text("bianhao", 50), text("spmingcheng", 50), text("guige", 50),
          text("danwei", kOpenText), integer("spbianhao"), real("danjia"), real("shuliang"),
          real("jine"), integer("zyid"), text("zyxm", 50), text("jth", 50), date("riqi")}},
        {QStringLiteral("changehycardno"),
         true,
         {id(), integer("hybianhao"), text("hymingcheng", 50), text("cardno", 50),
          text("newcardno", 50), date("riqi"), text("bz", 50)}},
        // The number source for new keys: its numbers must never be reused.
        {QStringLiteral("tceshi"), true, {id(), text("t", 50)}},
        {QStringLiteral("spfl"),
         true,
         {keyid, text("parentid", 50), text("CataName", 50), withDefault(real("zk", 27), "1"),
          integer("isjf", 69), money("jifenbiaozhun", 73), integer("jifenguize", 74),
          integer("bl", 33)}},
        {QStringLiteral("record"),
         true,
         {id(), integer("zybh"), text("zymc", 50), text("content", 240), text("leixing", 50),
          date("riqi"), text("bz1", 50), text("bz2", 50)}},
        {QStringLiteral("pass"),
         true,
         {id(), integer("pid"), text("name", 50), integer("compass")}},
        {QStringLiteral("myole"), true, {text("spid", 50), image("spimage"), text("tpgs", 50)}},
        {QStringLiteral("DJJF"),
         true,
         {id(), text("HYDJ", 50), real("JFXX"), real("JFSX"), real("CZDX"), real("CZZK"),
          real("XFDX"), real("XFZK")}},
        {QStringLiteral("HuiYTK"),
         true,
         {integer("HYid"), money("KaNYE"), money("SFKaNYE"), money("SFCongCYE"), money("SFZongJE"),
          integer("JingBR"), date("TuiKRQ"), text("BZ", 50), text("BZ1", 50)}},
        {QStringLiteral("TempXS"),
         true,
         {id(), integer("PID"), money("YuFJinE"), date("XiaFRQ"), text("BZ", 50)}},
        {QStringLiteral("tempxsc"),
         true,
         {id(), integer("pid"), integer("spbianhao"), money("danjia"), real("shuliang"),
          real("zhekou"), real("Flzhekou", 75), bit("DoubleZK", 76), money("jine", 22),
          money("avgjia"), integer("zyid"), real("zytc"), text("zyxm", 50), integer("zyid2"),
          real("zytc2"), text("zyxm2", 50), integer("zyid3", 23), real("zytc3", 24),
          text("zyxm3", 50, 25)}},
    };
}

// Quoting makes SQLite read the name as an identifier even where it is a keyword. Quotes inside a
// name are not doubled, so registry names must not contain any.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

// Returns a pointer into this table's own list, or nullptr for an unknown name. The first match
// wins, so two columns of a table must differ by more than case, as SQLite requires too.
const Column* Table::column(const QString& wanted) const
{
    // The loop variable must stay a reference: the address of a copy would be invalid after the
    // return.
    for (const Column& c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Built on the first call and constant from then on. That is why findTable() and the upgrade's
// column steps can keep plain pointers into it.
const QList<Table>& tables()
{
    static const QList<Table> all = baseTables() + upgradeTables();
    return all;
}

// Returns nullptr when no table has the name. The upgrade dereferences the result unchecked, so a
// name in kNewTables must be spelled as it is here, apart from case.
const Table* findTable(const QString& name)
{
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString storageType(Kind kind)
{
    // Counter has to map to exactly INTEGER, because SQLite allows AUTOINCREMENT only on an
    // INTEGER PRIMARY KEY.
    switch (kind) {
    case Kind::Counter:
    case Kind::Integer:
    case Kind::Bit:
        return QStringLiteral("INTEGER");
    case Kind::Float:
    case Kind::Money:
        return QStringLiteral("REAL");
    case Kind::DateTime:
    case Kind::Text:
        return QStringLiteral("TEXT");
    case Kind::Image:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enumeration. With no default label above, a compiler can
    // still warn when a new kind has no case.
    return QStringLiteral("TEXT");
}

// A Counter returns early, so its key flag and default value are ignored. Other kinds collect
// their clauses in turn: zk of spfl becomes "zk" REAL DEFAULT 1, and keyid becomes "keyid" TEXT
// COLLATE NOCASE NOT NULL PRIMARY KEY.
QString columnDeclaration(const Column& column)
{
    QString sql = quoted(column.name) + QLatin1Char(' ') + storageType(column.kind);
    // Only AUTOINCREMENT keeps numbers of deleted rows from coming back,
    // which the new-key source and the bill numbers depend on.
    if (column.kind == Kind::Counter)
        return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    // Names, card numbers and settings keys compare without regard to case.
    if (column.kind == Kind::Text)
        sql += QStringLiteral(" COLLATE NOCASE");
    // SQLite lets a primary key that is not INTEGER hold NULL, so NOT NULL is spelled out. A key
    // column must have step 0, as ALTER TABLE cannot add it.
    if (column.key)
        sql += QStringLiteral(" NOT NULL PRIMARY KEY");
    // When the column is added by ALTER TABLE, existing rows read this default at once.
    if (!column.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultValue;
    return sql;
}

// The statement has no IF NOT EXISTS and fails on a table that is already there, so callers make
// sure of that first. The selection must leave at least one column: tempxsc has 19 with Full and
// 13 with PreUpgrade.
QString createTableSql(const Table& table, ColumnSet set)
{
    QStringList declarations;
    // Columns with a step are left out of PreUpgrade so that the upgrade finds them missing. Were
    // they created here, the upgrade would skip their steps, and with them the fill-ins and
    // progress lines.
    for (const Column& column : table.columns)
        if (set == ColumnSet::Full || column.step == 0)
            declarations << columnDeclaration(column);
    return QStringLiteral("CREATE TABLE ") + quoted(table.name) + QStringLiteral(" (") +
           declarations.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace schema
