#pragma once

#include "cards/RechargeFixture.h"
#include "packages/Package.h"

#include <QList>
#include <QString>

// The recharge shop (RechargeFixture) with packages saved the editor's way.
class PackageFixture : public RechargeFixture
{
public:
    // A count item or gift of goods `spid`.
    static packages::PackageItem item(int spid, double price, double quantity, bool gift);
    // Saves a package through the editor's save and gives its id.
    int addPackage(const QString& name, const QString& recharge, const QString& vouchers,
                   const QList<packages::PackageItem>& counts = {},
                   const QList<packages::PackageItem>& gifts = {}, const QString& price = "998");
    int countOf(const QString& sql, const QVariantList& binds = {});
};
