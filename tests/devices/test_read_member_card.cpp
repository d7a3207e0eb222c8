/*
 * Checks how a card read hands the member number to the caller's box, for each mix of switched-on
 * readers. Settings say which readers run, the fixture's slots hold the cards, and both must be in
 * place before ReadMemberCard is called. The SLE4442 reader goes first and its failure ends the
 * read, so the M1 reader is reached only when the first one is off or has succeeded. The caller
 * decides whether the number is also submitted and whether the SLE4442 code is read back.
 */
#include "ReaderFixture.h"
#include "devices/ReadMemberCard.h"
#include "devices/forms/CardReadButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using devices::CardImage;
using devices::MemberCardCaller;

namespace
{
// Records what the read does to the caller's box.
class FakeBox : public devices::CardNumberBox
{
public:
    // Both calls append to one list, so a test checks their order as well as their content.
    void setText(const QString& number) override { steps << QStringLiteral("text:") + number; }
    void submit() override { steps << QStringLiteral("submit"); }
    QStringList steps;
};

// Takes the text columns of the test table; an empty string leaves that slot without a card.
void putCards(ReaderFixture& f, const QString& sle4442, const QString& m1)
{
    if (sle4442 == QLatin1String("card"))
        f.sle4442Slot.put(CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("111"))));
    if (m1 == QLatin1String("card"))
        f.m1Slot.put(CardImage::of(ReaderFixture::m1Card(QStringLiteral("222"))));
    // Issued under a different key, this card is present but fails its authentication, which keeps
    // a failed read apart from a missing card.
    if (m1 == QLatin1String("foreign card"))
        f.m1Slot.put(
            CardImage::of(devices::M1Card::issued(QStringLiteral("9"), "0F0F0F0F0F0F", 1)));
}

void switchOn(ReaderFixture& f, bool isIC, bool isM1)
{
    f.set(QStringLiteral("IC_setting"), QStringLiteral("isIC"), isIC ? "1" : "0");
    f.set(QStringLiteral("M1_setting"), QStringLiteral("isM1"), isM1 ? "1" : "0");
}

// The two kinds pad differently: 111 on the SLE4442 card comes back as 15 digits, 222 on the M1
// card as 16.
const QString ic = QStringLiteral("text:000000000000111");
const QString m1 = QStringLiteral("text:0000000000000222");
const QString submit = QStringLiteral("submit");
const QString emptied = QStringLiteral("text:");
} // namespace

class TestReadMemberCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachSwitchAndCaller_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("isIC");
        QTest::addColumn<bool>("isM1");
        QTest::addColumn<QString>("sle4442");
        QTest::addColumn<QString>("m1");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        // The callers travel as int, which Qt's test tables take without the enum being registered
        // as a metatype.
        const int editor = int(MemberCardCaller::MemberEditor);
        const int list = int(MemberCardCaller::MemberList);
        const int desk = int(MemberCardCaller::FrontDesk);
        const int main = int(MemberCardCaller::MainWindow);
        const QStringList quiet;

        // Both slots hold a card here, so the empty result comes from the switches alone.
        QTest::newRow("neither reader: nothing") << main << false << false << "card"
                                                 << "card" << QStringList() << quiet;
        QTest::newRow("SLE4442, member editor: box only") << editor << true << false << "card"
                                                          << "" << QStringList{ic} << quiet;
        QTest::newRow("SLE4442, member list: box and Enter")
            << list << true << false << "card"
            << "" << QStringList{ic, submit} << quiet;
        QTest::newRow("SLE4442, front desk: box and search")
            << desk << true << false << "card"
            << "" << QStringList{ic, submit} << quiet;
        QTest::newRow("SLE4442, main window: box and Enter")
            << main << true << false << "card"
            << "" << QStringList{ic, submit} << quiet;
        // The M1 slot holds a good card, so nothing but the SLE4442 failure can explain the empty
        // steps.
        QTest::newRow("SLE4442 fails: M1 not tried")
            << main << true << true << ""
            << "card" << QStringList() << QStringList{"卡类型不是SLE4442卡"};
        // Each number is submitted before the next one replaces it in the box, so neither is lost.
        QTest::newRow("both readers: both numbers handed over")
            << list << true << true << "card"
            << "card" << QStringList{ic, submit, m1, submit} << quiet;
        QTest::newRow("M1, main window") << main << false << true << ""
                                         << "card" << QStringList{m1, submit} << quiet;
        QTest::newRow("M1, member editor") << editor << false << true << ""
                                           << "card" << QStringList{m1} << quiet;
        // A missing M1 card is no error: there is no message, and what the user typed stays. A
        // card that is there but fails empties the box, as the next rows show.
        QTest::newRow("M1, no card: box left alone") << desk << false << true << ""
                                                     << "" << QStringList() << quiet;
        QTest::newRow("M1 fails, member editor: box emptied")
            << editor << false << true << ""
            << "foreign card" << QStringList{emptied} << QStringList{"验证失败", "读卡失败"};
        QTest::newRow("M1 fails, member list: empty search")
            << list << false << true << ""
            << "foreign card" << QStringList{emptied, submit}
            << QStringList{"验证失败", "读卡失败"};
    }
    void eachSwitchAndCaller()
    {
        QFETCH(int, caller);
        QFETCH(bool, isIC);
        QFETCH(bool, isM1);
        QFETCH(QString, sle4442);
        // From here on m1 names the card to put on, hiding the constant with the expected number.
        QFETCH(QString, m1);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, messages);
        ReaderFixture f;
        switchOn(f, isIC, isM1);
        putCards(f, sle4442, m1);

        FakeBox box;
        devices::ReadMemberCard(MemberCardCaller(caller), box);
        QCOMPARE(box.steps, steps);
        QCOMPARE(f.messages.texts(), messages);
        // A switched-on SLE4442 reader is called even with no card on it, while a switched-off one
        // gets no call at all.
        QCOMPARE(!f.sle4442.calls().isEmpty(), isIC);
        // A failed SLE4442 read is the only reason to leave a switched-on M1 reader alone.
        const bool sle4442Failed = isIC && sle4442.isEmpty();
        QCOMPARE(!f.m1.calls().isEmpty(), isM1 && !sle4442Failed);
    }

    void theEditorAndTheListReadTheCodeBack_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("readsBack");
        QTest::newRow("member editor") << int(MemberCardCaller::MemberEditor) << true;
        QTest::newRow("member list") << int(MemberCardCaller::MemberList) << true;
        QTest::newRow("front desk") << int(MemberCardCaller::FrontDesk) << false;
        QTest::newRow("main window") << int(MemberCardCaller::MainWindow) << false;
    }
    void theEditorAndTheListReadTheCodeBack()
    {
        QFETCH(int, caller);
        QFETCH(bool, readsBack);
        ReaderFixture f;
        switchOn(f, true, false);
        putCards(f, QStringLiteral("card"), {});
        FakeBox box;
        devices::ReadMemberCard(MemberCardCaller(caller), box);
        // The call log tells the two paths apart: the editor and the list issue rsc_4442 and no
        // chk_4442, the other two callers the reverse.
        QCOMPARE(f.sle4442.calls().contains("rsc_4442"), readsBack);
        QCOMPARE(f.sle4442.calls().contains("chk_4442"), !readsBack);
    }

    void aLineEditGetsTheNumberAndEnter()
    {
        ReaderFixture f;
        switchOn(f, false, true);
        putCards(f, {}, QStringLiteral("card"));
        QLineEdit box;
        box.setText(QStringLiteral("old"));
        // The spy counts only signals sent after it is made, and it lives through all three reads,
        // so its count carries over from one to the next.
        QSignalSpy enter(&box, &QLineEdit::returnPressed);

        devices::ReadMemberCard(MemberCardCaller::MainWindow, &box);
        QCOMPARE(box.text(), QStringLiteral("0000000000000222"));
        QCOMPARE(enter.count(), 1);

        int searches = 0;
        // Given a search callback, the front desk runs it in place of Enter: searches rises to 1
        // and the Enter count stays at 1.
        devices::ReadMemberCard(MemberCardCaller::FrontDesk, &box, [&] { ++searches; });
        QCOMPARE(searches, 1);
        QCOMPARE(enter.count(), 1);

        // With the slot empty the read must neither touch the typed text nor send Enter.
        f.m1Slot.take();
        box.setText(QStringLiteral("typed"));
        devices::ReadMemberCard(MemberCardCaller::MemberList, &box);
        QCOMPARE(box.text(), QStringLiteral("typed"));
        QCOMPARE(enter.count(), 1);
    }
};

// QLineEdit is a widget and needs a QApplication, which the guiless macro would not create.
QTEST_MAIN(TestReadMemberCard)
#include "test_read_member_card.moc"
