/*
 * Creates and opens the home's database before settings are written, then stores the shop's code
 * and key, the same values the card helpers issue with, so a card from them is accepted by
 * default.
 */
#include "ReaderFixture.h"

#include "devices/CardBytes.h"

ReaderFixture::ReaderFixture()
{
    home.createDatabase();
    home.open();
    set(QStringLiteral("IC_setting"), QStringLiteral("mm"), shopCode());
    set(QStringLiteral("M1_setting"), QStringLiteral("mm"), shopKey());
}

void ReaderFixture::set(const QString& section, const QString& key, const QString& value)
{
    home.dm().settings().writeString(section, key, value);
}

devices::Sle4442Card ReaderFixture::sle4442Card(const QString& number)
{
    return devices::Sle4442Card::issued(number, devices::securityCodeBytes(shopCode()));
}

devices::M1Card ReaderFixture::m1Card(const QString& number, int sector)
{
    return devices::M1Card::issued(number, shopKey(), sector);
}
