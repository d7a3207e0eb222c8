/*
 * Saves one shop marker and loads the settings into an open Tdm, changes the marker through its
 * form, then fills a receipt from that same Tdm and expects the new text.
 */
#include "core/Tdm.h"
#include "core/forms/Tdianbie_frm.h"
#include "report/Report.h"
#include "sales/forms/MemberSaleReceipt.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The shop marker set in its form is what the next receipt prints, without
// a restart.
class TestShopMarkerReceipt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nextReceiptPrintsTheNewMarker()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        QVERIFY(dm.settings().writeString(QStringLiteral("dianbie"), QStringLiteral("dianbie"),
                                          QStringLiteral("一店")));
        // Called after the write and before the form, so whatever it takes from the settings dates
        // from 一店, the marker the receipt must no longer show.
        dm.LoadCommissionSettings();

        Tdianbie_frm form;
        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("城南店"));
        form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));

        report::Report receipt;
        // Empty arguments are enough here, because the test reads back just the 店别 variable.
        sales::fillMemberSaleReceipt(receipt, dm, {}, {}, {});
        QCOMPARE(receipt.variables().value(QStringLiteral("店别")).toString(),
                 QStringLiteral("城南店"));
        QVERIFY(messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestShopMarkerReceipt)
#include "test_shop_marker_receipt.moc"
