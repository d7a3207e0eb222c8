/*
 * Builds the log line for one column step of the schema upgrade. A fixed table pairs step numbers
 * with the spelling the log must use, and the lookup replaces the caller's names with that
 * spelling before the line is formatted. The code only returns text, so a changed row alters the
 * log and not the schema.
 */
#include "core/schema/StepProgress.h"

namespace schema
{

namespace
{
// The pointers refer to string literals, which live as long as the program, so a row owns nothing.
struct Spelling {
    int step;
    const char* table;
    const char* column;
};

// One row per column step, in step order. The names keep the spelling of
// earlier versions' upgrade logs, case and all, so a log reads the same from
// one version to the next.
const Spelling kSpellings[] = {
    {1, "chongmoneygz", "cardkindno"},
    {2, "chongmoneygz", "bianhao"},
    {3, "chongmoneybl", "cardkindno"},
    {4, "chongmoneybl", "bianhao"},
    {5, "chongmoneybl", "XiaXian"},
    {6, "chongmoneybl", "ShangXian"},
    {7, "HYCard", "JFSX"},
    {8, "HY", "JFFS"},
    {9, "HY", "CardDJ"},
    {10, "HYCard", "JFXX"},
    {11, "chongsp", "XfLx"},
    {12, "chongsp", "Dq_riqi"},
    {13, "chongsp", "zyid2"},
    {14, "chongsp", "zytc2"},
    {15, "chongsp", "zyid3"},
    {16, "chongsp", "zytc3"},
    {17, "chongsp", "danjia"},
    {18, "xs", "htbh"},
    {19, "xsc", "Flzhekou"},
    {20, "xsc", "zyid3"},
    {21, "xsc", "zytc3"},
    {22, "tempxsc", "jine"},
    {23, "tempxsc", "zyid3"},
    {24, "tempxsc", "zytc3"},
    {25, "tempxsc", "zyxm3"},
    {26, "zy", "xiaogong"},
    {27, "spfl", "zk"},
    {28, "sp", "spfl"},
    {29, "sp", "leixing"},
    {30, "sp", "notzk"},
    {31, "sp", "zdxx"},
    {32, "sp", "sfbjf"},
    {33, "spfl", "bl"},
    {34, "hycard", "jffs"},
    {35, "log", "qxext"},
    {36, "log", "ywymc"},
    {37, "log", "ywyid"},
    {38, "hy", "yxriqi"},
    {39, "xsc", "sfbjf"},
    {40, "xsc", "zyid2"},
    {41, "xsc", "zytc2"},
    {42, "hy", "qt1"},
    {43, "hy", "qt2"},
    {44, "hy", "qt3"},
    {45, "hy", "qt4"},
    {46, "hy", "qt5"},
    {47, "chongsp", "JingBR"},
    {48, "hychongmoney", "JingBR"},
    {49, "xs", "FaXPhoto"},
    {50, "xs", "KeHPJ"},
    {51, "hy", "LeiJJF"},
    {52, "hy", "DaiJQ"},
    {53, "hychongmoney", "DaiJQ"},
    {54, "changehymoney", "DaiJQ"},
    {55, "changehymoney", "fDaiJQ"},
    {56, "changehymoney", "tDaiJQ"},
    {57, "HyCard", "spdz_jkc"},
    {58, "Hy", "state"},
    {59, "Hy", "temppid"},
    {60, "Hy", "personsex"},
    {61, "xs", "YuFJinE"},
    {62, "xsjiezhang", "YuFJinE"},
    {63, "xs", "KeHZDH"},
    {64, "hyChongMoney", "CZID"},
    {65, "chongsp", "CZID"},
    {66, "HYCard", "spdzoption"},
    {67, "sp", "jstc"},
    {68, "sp", "zltc"},
    {69, "spfl", "isjf"},
    {70, "sp", "isjf"},
    {71, "xsjiezhang", "scye"},
    {72, "xsjiezhang", "bcye"},
    {73, "spfl", "jifenbiaozhun"},
    {74, "spfl", "jifenguize"},
    {75, "tempxsc", "Flzhekou"},
    {76, "tempxsc", "DoubleZK"},
    {77, "xsc", "DoubleZK"},
    {78, "xsc", "jine"},
    {79, "chongsp", "spyxq"},
};
} // namespace

QString columnStepProgress(int step, const QString& table, const QString& column)
{
    QString spelledTable = table;
    QString spelledColumn = column;
    // The step number alone picks the row; the caller's names are not compared with it. Step 7 is
    // logged as HYCard and step 34 as hycard, so a table name could not tell which case to use.
    for (const Spelling& s : kSpellings)
        if (s.step == step) {
            // Latin-1 decoding is enough because the names in the table are plain ASCII.
            spelledTable = QString::fromLatin1(s.table);
            spelledColumn = QString::fromLatin1(s.column);
            break;
        }
    // The two-argument arg fills both places in one pass, so a percent sign inside a name is not
    // taken for a place marker. Step 7 gives HYCard,JFSX between the asterisks.
    return QStringLiteral("***********%1,%2*************").arg(spelledTable, spelledColumn);
}

} // namespace schema
