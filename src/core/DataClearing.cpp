/*
 * Empties a fixed list of tables for the chosen scope, as one transaction together with its log
 * line. kind supplies the right, the texts and the table list, and clearData works through them
 * once both checks have passed.
 */
#include "core/DataClearing.h"

#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"

namespace clearing
{

namespace
{
QStringList split(const char* tables)
{
    return QString::fromLatin1(tables).split(QLatin1Char('@'));
}
} // namespace

const ClearingKind& kind(Scope scope)
{
    // Both lists include log, so either scope removes operators. The wider one adds hy, hycard,
    // sp, spfl, zy and xtsz.
    static const ClearingKind business{
        rights::ClearBusinessData, QStringLiteral("是否清除消费数据"),
        QStringLiteral("清除消费数据"),
        split("addjf@changehycardno@changehymoney@chongmoneybl@chongmoneygz@chongsp@chongspz@"
              "dhsp@gsqtsr@gsqtzc@xs@xsc@hychongmoney@jh@log@ohterhytixing@tceshi@xsjiezhang")};
    static const ClearingKind all{
        rights::ClearAllData, QStringLiteral("是否清除所有数据"), QStringLiteral("清除所有数据"),
        split("addjf@changehycardno@changehymoney@chongmoneybl@chongmoneygz@chongsp@chongspz@"
              "dhsp@gsqtsr@gsqtzc@xs@xsc@hy@hycard@hychongmoney@jh@log@ohterhytixing@sp@spfl@"
              "tceshi@zy@xtsz@xsjiezhang")};
    return scope == Scope::BusinessData ? business : all;
}

core::Outcome clearData(Tdm& dm, Scope scope)
{
    const ClearingKind& k = kind(scope);
    if (core::Outcome right = rightCheck(k.right); !right)
        return right;
    if (core::Outcome del = deleteCheck(); !del)
        return del;
    try {
        core::Transaction tx(dm.database());
        for (const QString& table : k.tables) {
            // The names are the fixed lists above, never the operator's input.
            const QString quoted = QLatin1Char('"') + table + QLatin1Char('"');
            // In SQLite "is not" also holds for a null qx, so such a row is deleted too; with "<>"
            // it would stay.
            core::runQuery(dm.database(),
                           table == QLatin1String("log")
                               ? QStringLiteral("delete from log where qx is not 'a'")
                               : QStringLiteral("delete from ") + quoted);
        }
        // Written after the deletes and before the commit, so the line is kept only if the
        // clearing is.
        dm.WriteLog(systemlog::basicOperation, k.logLine);
        tx.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, failedMessage);
    }
    return core::Outcome::ok();
}

} // namespace clearing
