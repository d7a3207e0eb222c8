// The report hubs: which tabs an operator sees and which is active, that
// every embedded form comes up and runs its first query (hidden tabs too),
// that a reopened hub has fresh forms, and what a failing form does.

#include "core/RightsCatalogue.h"
#include "grid/ListGrid.h"
#include "hubs/HubTable.h"
#include "hubs/forms/ReportHub.h"
#include "kit/forms/Forms.h"
#include "ledger/forms/LedgerForms.h"
#include "ledger/forms/LedgerListForm.h"
#include "records/forms/SaleRecordForms.h"
#include "support/FakeMessenger.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QTabWidget>
#include <QtTest>
#include <stdexcept>

using namespace hubs;

namespace
{
QList<bool> flags(const char* pattern)
{
    QList<bool> all;
    for (const char* c = pattern; *c; ++c)
        all << (*c == '1');
    return all;
}

const HubDefinition& hub(const char* id)
{
    const HubDefinition* found = hubDefinition(QString::fromLatin1(id));
    if (!found)
        qFatal("no hub %s", id);
    return *found;
}

void failOn(const char* formId)
{
    kit::registerForm(QString::fromLatin1(formId),
                      [](QWidget*, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          throw std::runtime_error("form refused to come up");
                      });
}
} // namespace

class ReportHubsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { clearCurrentOperator(); }
    void tabsByRight_data();
    void tabsByRight();
    void hiddenTabsStillCreateAndQuery();
    void reopenedHubHasFreshForms();
    void failingForm_data();
    void failingForm();

private:
    std::unique_ptr<FakeMessenger> m_messages;
    std::unique_ptr<TestHome> m_home;
};

void ReportHubsTest::init()
{
    // The old messenger goes first: it puts the program's own back as it goes.
    m_messages.reset();
    m_messages = std::make_unique<FakeMessenger>();
    m_home.reset();
    m_home = std::make_unique<TestHome>();
    kit::setClock(&m_home->clock);
    m_home->createDatabase();
    m_home->open();
    ledger::forms::registerLedgerForms();
    records::forms::registerSaleRecordForms();
}

void ReportHubsTest::tabsByRight_data()
{
    QTest::addColumn<QString>("hubId");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QList<bool>>("visible");
    QTest::addColumn<int>("active");
    QTest::newRow("gift and exchange") << "TFrmJiFenCZJL"
                                       << "1" << QList{32, 33} << flags("11") << 1;
    QTest::newRow("gift alone") << "TFrmJiFenCZJL"
                                << "1" << QList{32} << flags("10") << 0;
    QTest::newRow("exchange alone") << "TFrmJiFenCZJL"
                                    << "1" << QList{33} << flags("01") << 1;
    QTest::newRow("administrator, consumption") << "TFrmXiaoFeiTJ"
                                                << "a" << QList<int>{} << flags("1111") << 0;
    QTest::newRow("27 alone") << "TFrmXiaoFeiTJ"
                              << "1" << QList{27} << flags("0101") << 1;
    QTest::newRow("card records, 30 alone") << "TFrmHyCardCZ_JL"
                                            << "1" << QList{30} << flags("011") << 2;
    QTest::newRow("recharge records, none tested") << "TFrmHuiYChongK"
                                                   << "1" << QList<int>{} << flags("001") << -1;
    QTest::newRow("income and expense entry") << "TFrmGongSiQTSZ"
                                              << "1" << QList{20, 21} << flags("11") << 1;
}

void ReportHubsTest::tabsByRight()
{
    QFETCH(QString, hubId);
    QFETCH(QString, level);
    QFETCH(QList<int>, granted);
    QFETCH(QList<bool>, visible);
    QFETCH(int, active);
    logInAs(level, granted);
    const TabPlan plan = planTabs(*hubDefinition(hubId));
    QCOMPARE(plan.visible, visible);
    QCOMPARE(plan.active, active);

    forms::ReportHub form(*hubDefinition(hubId));
    form.prepare();
    for (int tab = 0; tab < visible.size(); ++tab) {
        QCOMPARE(form.pages()->isTabVisible(tab), visible[tab]);
        // A hidden tab is disabled too, so no key reaches its form.
        QCOMPARE(form.pages()->widget(tab)->isEnabled(), visible[tab]);
    }
    if (active >= 0)
        QCOMPARE(form.pages()->currentIndex(), active);
}

void ReportHubsTest::hiddenTabsStillCreateAndQuery()
{
    logInAs(QStringLiteral("1"), {rights::MemberSalesReport});
    {
        forms::ReportHub consumption(hub("TFrmXiaoFeiTJ"));
        consumption.prepare();
        for (int tab = 0; tab < 4; ++tab)
            QVERIFY(consumption.formOf(tab));
        auto* sales = qobject_cast<grid::LookupForm*>(consumption.formOf(1));
        QVERIFY(sales);
        QVERIFY(sales->grid()->isOpen());
    }

    logInAs(QStringLiteral("1"), {rights::OtherIncomeList});
    m_home->exec(
        QStringLiteral("insert into gsqtzc (zcxm, jine, rq) values ('工资', 5, '2026-12-18')"));
    forms::ReportHub lists(hub("TFrmGongSiQTSZ_CK"));
    lists.prepare();
    QVERIFY(!lists.pages()->isTabVisible(1));
    auto* expenses = qobject_cast<LedgerListForm*>(lists.formOf(1));
    QVERIFY(expenses);
    QCOMPARE(expenses->grid()->model()->rowCount(), 1);
    QCOMPARE(expenses->parentWidget(), lists.pages()->widget(1));
    QVERIFY(m_messages->texts().isEmpty());
}

void ReportHubsTest::reopenedHubHasFreshForms()
{
    logInAs(QStringLiteral("a"));
    const QString id = QStringLiteral("Tgsqtsrlb_frm");
    {
        forms::ReportHub first(hub("TFrmGongSiQTSZ_CK"));
        first.prepare();
        QCOMPARE(forms::liveForm(id), first.formOf(0));
        QCOMPARE(qobject_cast<LedgerListForm*>(first.formOf(0))->grid()->model()->rowCount(), 0);
    }
    QVERIFY(!forms::liveForm(id));
    m_home->exec(
        QStringLiteral("insert into gsqtsr (srxm, jine, rq) values ('房租', 5, '2026-12-18')"));
    forms::ReportHub second(hub("TFrmGongSiQTSZ_CK"));
    second.prepare();
    QCOMPARE(forms::liveForm(id), second.formOf(0));
    QCOMPARE(qobject_cast<LedgerListForm*>(second.formOf(0))->grid()->model()->rowCount(), 1);
}

void ReportHubsTest::failingForm_data()
{
    QTest::addColumn<QString>("hubId");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QList<bool>>("created"); // per tab
    QTest::addColumn<QStringList>("messages");
    // Consumption: created Txs_ck_frm, then the count sales fail; quietly.
    QTest::newRow("consumption hub") << "TFrmXiaoFeiTJ"
                                     << "Tchongsp_xsck_frm" << flags("0100") << QStringList{};
    QTest::newRow("other hub") << "TFrmGongSiQTSZ_CK"
                               << "Tgsqtzclb_frm" << flags("10")
                               << QStringList{QStringLiteral("form refused to come up")};
}

void ReportHubsTest::failingForm()
{
    QFETCH(QString, hubId);
    QFETCH(QString, failing);
    QFETCH(QList<bool>, created);
    QFETCH(QStringList, messages);
    logInAs(QStringLiteral("a"));
    failOn(failing.toLatin1().constData());
    forms::ReportHub form(*hubDefinition(hubId));
    form.prepare();
    for (int tab = 0; tab < created.size(); ++tab)
        QCOMPARE(form.formOf(tab) != nullptr, created[tab]);
    QCOMPARE(m_messages->texts(), messages);
    kit::registerForm(failing, {});
}

QTEST_MAIN(ReportHubsTest)
#include "test_report_hubs.moc"
