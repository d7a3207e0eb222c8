/*
 * Saves packages for the tests by the editor's own path: addPackage() passes its texts through
 * checkPackage() and hands the checked package to savePackage(), so a test starts from data both
 * have accepted.
 */
#include "PackageFixture.h"

#include "packages/PackageEditor.h"

#include <QtTest>

packages::PackageItem PackageFixture::item(int spid, double price, double quantity, bool gift)
{
    packages::PackageItem i;
    i.spid = spid;
    i.danj = price;
    i.shul = quantity;
    i.leix = gift ? packages::giftKind : packages::countKind;
    return i;
}

int PackageFixture::addPackage(const QString& name, const QString& recharge,
                               const QString& vouchers, const QList<packages::PackageItem>& counts,
                               const QList<packages::PackageItem>& gifts, const QString& price)
{
    packages::PackageEntry entry;
    entry.name = name;
    entry.price = price;
    entry.commission = QStringLiteral("10");
    entry.recharge = recharge;
    entry.vouchers = vouchers;
    entry.counts = counts;
    entry.gifts = gifts;
    const core::Result<packages::Package> checked = packages::checkPackage(entry);
    // A refusal here means the test's set-up is wrong, so qFatal() ends the whole program; value()
    // below is read only after a success.
    if (!checked)
        qFatal("package refused: %s", qPrintable(checked.message()));
    const core::Result<int> saved = packages::savePackage(dm().database(), checked.value());
    if (!saved)
        qFatal("package not saved: %s", qPrintable(saved.message()));
    return saved.value();
}

int PackageFixture::countOf(const QString& sql, const QVariantList& binds)
{
    return value(sql, binds).toInt();
}
