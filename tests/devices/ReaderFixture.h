#pragma once

#include "devices/ReaderDrivers.h"
#include "devices/SimulatedM1Reader.h"
#include "devices/SimulatedSle4442Reader.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

// A home with its data module, a messenger that records, and both simulated
// readers over cards held in memory, installed as the readers in use.
struct ReaderFixture {
    ReaderFixture();

    void set(const QString& section, const QString& key, const QString& value);
    // The shop's code and key, as the set-up forms store them.
    static QString shopCode() { return QStringLiteral("A1B2C3"); }
    static QString shopKey() { return QStringLiteral("112233445566"); }
    // Cards as the shop issues them with its code and key.
    static devices::Sle4442Card sle4442Card(const QString& number);
    static devices::M1Card m1Card(const QString& number, int sector = 1);

    TestHome home;
    FakeMessenger messages;
    devices::MemoryCardSlot sle4442Slot;
    devices::MemoryCardSlot m1Slot;
    devices::SimulatedSle4442Reader sle4442{sle4442Slot};
    devices::SimulatedM1Reader m1{m1Slot};
    devices::ScopedDrivers drivers{&sle4442, &m1};
};
