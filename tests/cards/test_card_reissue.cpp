#include "cards/CardReissue.h"
#include "cards/forms/CardForms.h"
#include "cards/forms/Tbuka_ck_frm.h"
#include "cards/forms/Tbuka_frm.h"
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "members/MemberEditorSave.h"
#include "members/MemberPassword.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// Member 5 is the one re-issued and starts with a hashed password; member 6 has an empty one and
// mostly serves to show that other rows stay as they were. The database has to be created and
// opened before the insert.
struct ReissueHome {
    FakeMessenger messages;
    TestHome home;
    ReissueHome()
    {
        home.createDatabase();
        home.open();
        Tlog op;
        op.id = 1;
        op.name = QStringLiteral("admin");
        setCurrentOperator(op);
        home.exec(QStringLiteral("insert into hy (id, cardno, mingcheng, cardkindno, bkriqi, mm) "
                                 "values (5, '8001', '张三', 1, '2026-01-02', ?), "
                                 "(6, '8002', '李四', 1, '2026-02-03', '')"),
                  {members::hashMemberPassword(QStringLiteral("old"))});
    }
    // Joining with || gives NULL as soon as one part is NULL, so a lost number or name would read
    // back as an empty string and not as a half-filled pair.
    QString member(int id)
    {
        return home
            .value(QStringLiteral("select cardno || '|' || mingcheng from hy where id = ?"), {id})
            .toString();
    }
    // Returns the column as stored, so a set password comes back as its hash and has to be
    // compared through memberPasswordMatches().
    QString password(int id)
    {
        return home.value(QStringLiteral("select mm from hy where id = ?"), {id}).toString();
    }
    int records()
    {
        return home.value(QStringLiteral("select count(*) from changehycardno")).toInt();
    }
};

// Member 5's re-issue; the confirmation repeats the password unless given.
cards::Reissue reissue(const QString& number, const QString& password,
                       const std::optional<QString>& confirmation = std::nullopt)
{
    // The day is fixed to the 17th, one day before the date the dialog stores, so the two paths
    // can be told apart in the history table.
    return {.memberId = 5,
            .newCardNo = number,
            .password = password,
            .confirmation = confirmation.value_or(password),
            .day = QDate(2026, 12, 17),
            .note = QStringLiteral("丢失")};
}

} // namespace

class TestCardReissue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed one, so no
    // login leaks into the next test.
    void cleanup() { clearCurrentOperator(); }

    void refusalsStoreNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("meanwhile"); // done while the dialog stood open
        QTest::newRow("empty number") << ""
                                      << "1"
                                      << "1" << cards::cardNoMissing << "";
        QTest::newRow("blank number") << "  "
                                      << ""
                                      << "" << cards::cardNoMissing << "";
        QTest::newRow("unequal") << "9001"
                                 << "abc"
                                 << "abd" << members::passwordsDiffer << "";
        QTest::newRow("case counts") << "9001"
                                     << "abc"
                                     << "ABC" << members::passwordsDiffer << "";
        QTest::newRow("another member's number") << " 8002 "
                                                 << ""
                                                 << "" << members::cardNoTaken << "";
        QTest::newRow("taken meanwhile")
            << "9001"
            << ""
            << "" << members::cardNoTaken << "update hy set cardno = '9001' where id = 6";
        QTest::newRow("his own number") << "8001"
                                        << ""
                                        << "" << members::cardNoTaken << "";
        QTest::newRow("refunded meanwhile") << "9001"
                                            << ""
                                            << ""
                                            << "该会员已退卡，不能进行操作"
                                            << "update hy set sfyinchang = 3 where id = 5";
        QTest::newRow("stopped meanwhile") << "9001"
                                           << ""
                                           << ""
                                           << "该会员卡暂停使用，不能进行操作"
                                           << "update hy set sfyinchang = 2 where id = 5";
    }
    void refusalsStoreNothing()
    {
        QFETCH(QString, number);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, meanwhile);
        ReissueHome f;
        if (!meanwhile.isEmpty())
            f.home.exec(meanwhile);
        const QString before = f.password(5);
        const QString cardBefore = f.member(5);
        const core::Outcome outcome =
            cards::reissueCard(f.home.dm(), reissue(number, password, confirmation));
        QVERIFY(outcome.isRefused());
        QTEST(outcome.message(), "message");
        QCOMPARE(f.records(), 0);
        QCOMPARE(f.member(5), cardBefore);
        QCOMPARE(f.password(5), before);
    }

    void storesTheRecordAndTheHashedPassword()
    {
        ReissueHome f;
        // The number is stored as it was checked, without the blanks around it.
        QVERIFY(cards::reissueCard(f.home.dm(),
                                   reissue(QStringLiteral(" 009001 "), QStringLiteral("abc")))
                    .isOk());
        // The history row holds the number before the change, 8001, beside the new one. The
        // leading zeros of 009001 survive because card numbers are handled as text.
        QCOMPARE(f.home
                     .value(QStringLiteral("select hybianhao || '|' || hymingcheng || '|' || "
                                           "cardno || '|' || newcardno || '|' || riqi || '|' || "
                                           "bz from changehycardno"))
                     .toString(),
                 QStringLiteral("5|张三|8001|009001|2026-12-17|丢失"));
        QCOMPARE(f.member(5), QStringLiteral("009001|张三"));
        const QString stored = f.password(5);
        QVERIFY(stored != QStringLiteral("abc"));
        QVERIFY(members::memberPasswordMatches(stored, QStringLiteral("abc")));
        // The old password must stop working, which a hash that was merely added to or left in
        // place would not show.
        QVERIFY(!members::memberPasswordMatches(stored, QStringLiteral("old")));
        QCOMPARE(f.member(6), QStringLiteral("8002|李四"));
    }

    // The checker converts to true while the member has a password to ask for. Re-issuing with an
    // empty password and an equally empty confirmation is accepted and takes that prompt away.
    void emptyPasswordsRemoveThePrompt()
    {
        ReissueHome f;
        QVERIFY(members::memberPasswordChecker(f.home.dm(), 5));
        QVERIFY(cards::reissueCard(f.home.dm(), reissue(QStringLiteral("9001"), {})).isOk());
        // An empty and a null QString compare equal, so this holds for an empty text as well as
        // for NULL in the column.
        QCOMPARE(f.password(5), QString());
        QVERIFY(!members::memberPasswordChecker(f.home.dm(), 5));
    }

    // The same re-issue confirmed again (a stale dialog, a second click):
    // the member already carries the number, so nothing is written twice.
    void secondConfirmationWritesNothing()
    {
        ReissueHome f;
        QVERIFY(cards::reissueCard(f.home.dm(), reissue(QStringLiteral("9001"), {})).isOk());
        const core::Outcome again =
            cards::reissueCard(f.home.dm(), reissue(QStringLiteral("9001"), QStringLiteral("x")));
        QVERIFY(again.isRefused());
        QCOMPARE(again.message(), members::cardNoTaken);
        QCOMPARE(f.records(), 1);
        QCOMPARE(f.password(5), QString());
    }

    void aFailingMemberUpdateLeavesEverything()
    {
        ReissueHome f;
        // The trigger blocks updates of hy but not inserts into the history table. A history row
        // written before the failing update must therefore be undone with it, which the count of 0
        // below shows.
        f.home.exec(QStringLiteral("create trigger hy_locked before update on hy "
                                   "begin select raise(abort, 'locked'); end"));
        const QString before = f.password(5);
        const core::Outcome outcome =
            cards::reissueCard(f.home.dm(), reissue(QStringLiteral("9001"), QStringLiteral("x")));
        // A database error is reported as failed, which is a different outcome from the refused
        // one that bad input gives.
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.message(), cards::reissueFailed);
        QCOMPARE(f.records(), 0);
        QCOMPARE(f.member(5), QStringLiteral("8001|张三"));
        QCOMPARE(f.password(5), before);
    }

    void dialogKeepsOpenUntilItStores()
    {
        ReissueHome f;
        Tbuka_frm form(f.home.dm(), 5);
        QCOMPARE(form.windowTitle(), QStringLiteral("补/换卡"));
        QCOMPARE(child<QLineEdit>(form, "edthycardno")->text(), QStringLiteral("8001"));
        QCOMPARE(child<QLineEdit>(form, "edthycardno")->toolTip(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(form, "edthymingcheng")->toolTip(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>(form, "edthybkriqi")->text(), QStringLiteral("2026-01-02"));
        QCOMPARE(child<QLineEdit>(form, "edtmm")->echoMode(), QLineEdit::Password);
        auto* confirm = child<QPushButton>(form, "sBitBtn1");

        // The new number is still empty here, so the first press is refused before the passwords
        // matter.
        confirm->click();
        QCOMPARE(f.messages.last(), cards::cardNoMissing);
        child<QLineEdit>(form, "edtcardno")->setText(QStringLiteral("9001"));
        child<QLineEdit>(form, "edtmm")->setText(QStringLiteral("1"));
        child<QLineEdit>(form, "edtsure")->setText(QStringLiteral("2"));
        confirm->click();
        QCOMPARE(f.messages.last(), members::passwordsDiffer);
        // After unequal passwords both boxes are emptied, while the new number stays for the next
        // try.
        QVERIFY(child<QLineEdit>(form, "edtmm")->text().isEmpty());
        QVERIFY(child<QLineEdit>(form, "edtsure")->text().isEmpty());
        // Rejected is also the result of a dialog that has not finished, so this shows that the
        // refused presses did not accept it.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.records(), 0);

        // Nothing is typed before this press: 9001 is still there and the two emptied password
        // boxes now agree, so the re-issue goes through without a password.
        confirm->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.member(5), QStringLiteral("9001|张三"));
        QCOMPARE(f.home.value(QStringLiteral("select riqi from changehycardno")).toString(),
                 QStringLiteral("2026-12-18"));
    }

    void recordsByDayRange()
    {
        ReissueHome f;
        // One row lies on the 17th, two on the 18th, one of them with a time of day, and one on
        // the 19th.
        f.home.exec(QStringLiteral("insert into changehycardno (hybianhao, hymingcheng, cardno, "
                                   "newcardno, riqi, bz) values "
                                   "(5, '张三', '1', '2', '2026-12-17', ''), "
                                   "(5, '张三', '2', '3', '2026-12-18', ''), "
                                   "(6, '李四', '4', '5', '2026-12-18 16:00:00', ''), "
                                   "(6, '李四', '5', '6', '2026-12-19', '')"));
        Tbuka_ck_frm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("补/换卡记录"));
        // isHidden() is true for a child that was hidden explicitly, even before its window is
        // shown; isVisible() would be false for any child at this point and prove nothing.
        QVERIFY(form.searchBox()->isHidden());
        form.show();
        // The opening range covers the 18th alone. Both of its rows are found, so the last day of
        // a range includes times such as 16:00:00.
        QCOMPARE(form.grid()->model()->rowCount(), 2);
        form.fromDate()->setDate(QDate(2026, 12, 17));
        QVERIFY(form.search());
        QCOMPARE(form.grid()->model()->rowCount(), 3);
        // The range now runs from the 17th back to the 16th. That is no error: the search succeeds
        // and finds nothing.
        form.toDate()->setDate(QDate(2026, 12, 16));
        QVERIFY(form.search());
        QCOMPARE(form.grid()->model()->rowCount(), 0);
    }

    void formsOpenByTheirIds()
    {
        ReissueHome f;
        // The ids have to be registered before openForm() can resolve them.
        cards::forms::registerCardForms();
        FakeModalRunner runner;
        QString shown;
        // The answer runs in place of the user while the dialog still exists, so the name is
        // copied out here. Seeing member 6's name proves that the memberId parameter reached the
        // form.
        runner.answer(QStringLiteral("Tbuka_frm"), [&](QDialog& dialog) {
            shown = child<QLineEdit>(dialog, "edthymingcheng")->text();
            return int(QDialog::Rejected);
        });
        kit::openForm(QStringLiteral("Tbuka_frm"), nullptr, {{QStringLiteral("memberId"), 6}});
        QCOMPARE(shown, QStringLiteral("李四"));
        kit::openForm(QStringLiteral("Tbuka_ck_frm"));
        kit::openForm(QStringLiteral("THuiYTK_Frm"), nullptr, {{QStringLiteral("memberId"), 6}});
        QCOMPARE(runner.opened(),
                 (QStringList{QStringLiteral("Tbuka_frm"), QStringLiteral("Tbuka_ck_frm"),
                              QStringLiteral("THuiYTK_Frm")}));
        for (const FakeModalRunner::Run& run : runner.runs())
            QVERIFY(!run.placeholder);
    }
};

// Provides main() with the application object that widgets need. The moc include belongs to it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCardReissue)
#include "test_card_reissue.moc"
