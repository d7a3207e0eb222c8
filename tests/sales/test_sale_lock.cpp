// Another program holding the database's write lock while a sale is saved:
// the save waits out a short lock and succeeds; a long one fails with the
// busy message, writes nothing, and leaves the sale form ready for the
// operator to press "确定" again.

#include "Controls.h"
#include "SaleFixture.h"
#include "core/SqlError.h"
#include "kit/Clock.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"
#include "sales/forms/Txs_xs_frm.h"

#include <QtTest>
#include <chrono>
#include <future>
#include <sqlite3.h>
#include <thread>

namespace
{
// A second connection, on a thread of its own because the save blocks the
// GUI thread while it waits: BEGIN IMMEDIATE, hold, COMMIT.
class WriteLock
{
public:
    WriteLock(const QString& databaseFile, std::chrono::milliseconds held)
    {
        std::promise<bool> taken;
        std::future<bool> ready = taken.get_future();
        m_thread = std::thread([file = databaseFile.toStdString(), held,
                                taken = std::move(taken)]() mutable {
            sqlite3* db = nullptr;
            const bool locked =
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(locked);
            if (locked) {
                std::this_thread::sleep_for(held);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
        });
        m_taken = ready.get();
    }
    ~WriteLock() { release(); }
    bool taken() const { return m_taken; }
    void release()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    bool m_taken = false;
};

QString databaseFile(SaleFixture& fixture)
{
    return fixture.home.file(QStringLiteral("data/dravolenhydb.db"));
}

constexpr std::chrono::seconds shortLock{1};
// Beyond the connection's busy wait of five seconds.
constexpr std::chrono::seconds longLock{8};
} // namespace

class TestSaleLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortLockIsWaitedOut()
    {
        SaleFixture fixture;
        const sales::MemberSaleRecord sale = cardSale(fixture);
        WriteLock lock(databaseFile(fixture), shortLock);
        QVERIFY(lock.taken());
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        QVERIFY2(saved, qPrintable(saved.outcome().detail()));
        QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
        QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 128.0);
    }

    void longLockFailsAsBusyAndWritesNothing()
    {
        SaleFixture fixture;
        const sales::MemberSaleRecord sale = cardSale(fixture);
        const QByteArray before = fixture.databaseBytes();
        WriteLock lock(databaseFile(fixture), longLock);
        QVERIFY(lock.taken());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved")));
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        lock.release();
        QVERIFY(saved.outcome().isFailed());
        QCOMPARE(saved.message(), core::databaseBusy);
        QVERIFY(!saved.outcome().detail().isEmpty());
        QCOMPARE(fixture.databaseBytes(), before);
    }

    void formTriesAgainAfterTheLock()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        scan(form, QStringLiteral("1001")); // 72 from stored value: no dialog
        {
            WriteLock lock(databaseFile(fixture), longLock);
            QVERIFY(lock.taken());
            fixture.messages.clear();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved")));
            click(form, "btnConfirm");
        }
        QCOMPARE(fixture.messages.texts(), QStringList{core::databaseBusy});
        QCOMPARE(fixture.count(QStringLiteral("xs")), 0);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.draft().lines().size(), 1);

        click(form, "btnConfirm");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
        QCOMPARE(fixture.count(QStringLiteral("xsc")), 1);
        QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 128.0);
    }

    // The database may grow by no page: what a full disk does to the save.
    void fullDiskIsToldAsSuch()
    {
        SaleFixture fixture;
        const sales::MemberSaleRecord sale = cardSale(fixture);
        const int pages = fixture.value(QStringLiteral("pragma page_count")).toInt();
        fixture.home.exec(QStringLiteral("pragma max_page_count = %1").arg(pages));
        const QByteArray before = fixture.databaseBytes();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved")));
        sales::MemberSaleRecord big = sale;
        // Enough rows that the file must grow.
        for (int i = 0; i < 400; ++i)
            big.lines << sale.lines.first();
        big.amount = 72 * 401;
        big.payment = sales::cashBreakdown(big.amount, big.amount, big.amount);
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), big);
        QVERIFY(saved.outcome().isFailed());
        QCOMPARE(saved.message(), core::diskFull);
        QCOMPARE(fixture.databaseBytes(), before);
    }
};

QTEST_MAIN(TestSaleLock)
#include "test_sale_lock.moc"
