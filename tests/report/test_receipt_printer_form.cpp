/*
 * Tests the receipt printer form against a faked list of printers and a real data/sys.ini in a
 * temporary home, then opens the settings forms by id. Each test builds a PrinterHome first, sets
 * up FakePrinters and any stored setting next, and only then creates the form, which fills its
 * controls from both. Results are read back from the file on disk, so a value held just in memory
 * would not pass.
 */
#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "report/forms/SettingsForms.h"
#include "report/forms/TFrmXPPrinter.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FakePrinters.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace
{
// The messenger is declared before the home, so it is in place while the home is opened and
// outlives it on destruction.
struct PrinterHome {
    FakeMessenger messages;
    TestHome home;
    PrinterHome()
    {
        home.createDatabase();
        home.open();
    }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike.
    QByteArray iniBytes() const
    {
        QFile ini(home.file(QStringLiteral("data/sys.ini")));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // Opens a new store on the file at each call, which shows what was really written and not what
    // the home's own settings hold.
    core::settings::ReceiptPrinter onDisk() const
    {
        return core::settings::readReceiptPrinter(
            kit::IniStore(home.file(QStringLiteral("data/sys.ini"))));
    }
};

} // namespace

class TestReceiptPrinterForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The default names a printer by its description; the list shows queues.
    void storedPrinterIsSelected_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        // An empty stored name means that nothing is written, so the default setting applies. It
        // names a description, and the form must turn that into the queue POS58.
        QTest::newRow("default, by description") << ""
                                                 << "POS58";
        QTest::newRow("by queue name") << "Office_Laser"
                                       << "Office_Laser";
        // A stored printer that is not installed leaves nothing selected; the form does not fall
        // back to the first queue.
        QTest::newRow("not installed") << "Kitchen"
                                       << "";
    }
    void storedPrinterIsSelected()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        PrinterHome f;
        FakePrinters printers(twoPrinters());
        if (!stored.isEmpty())
            QVERIFY(f.home.dm().settings().writeString(QStringLiteral("option"),
                                                       QStringLiteral("pos_setting"), stored));
        TFrmXPPrinter form;
        QCOMPARE(form.windowTitle(), QStringLiteral("小票设置"));
        auto* list = child<QComboBox>(form, "ComboBox1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentText(), selected);
        // Nothing in these cases stores the print switch, so it has to be on by default.
        QVERIFY(child<QCheckBox>(form, "CheckBox1")->isChecked());
    }

    void confirmStoresPrinterAndSwitch()
    {
        PrinterHome f;
        FakePrinters printers(twoPrinters());
        TFrmXPPrinter form;
        // Index 0 is Office_Laser, which differs from the default POS58, so the stored name proves
        // that the choice was taken over.
        child<QComboBox>(form, "ComboBox1")->setCurrentIndex(0);
        child<QCheckBox>(form, "CheckBox1")->setChecked(false);
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("修改成功")});
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.onDisk().printer, QStringLiteral("Office_Laser"));
        QVERIFY(!f.onDisk().printOnSale);
    }

    // Confirming with an empty list still succeeds and stores an empty name, while the untouched
    // switch stays on.
    void noPrinterListedStoresEmptyName()
    {
        PrinterHome f;
        FakePrinters printers;
        TFrmXPPrinter form;
        QCOMPARE(child<QComboBox>(form, "ComboBox1")->count(), 0);
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("修改成功")});
        QCOMPARE(f.onDisk().printer, QString());
        QVERIFY(f.onDisk().printOnSale);
    }

    void cancelLeavesSysIniByteIdentical()
    {
        PrinterHome f;
        FakePrinters printers(twoPrinters());
        // Writes a setting first so that the file has content to compare. Both controls are then
        // changed before cancelling, so that a form saving on change would alter the bytes and
        // fail.
        QVERIFY(f.home.dm().settings().writeString(QStringLiteral("option"),
                                                   QStringLiteral("xsprint"), QStringLiteral("1")));
        const QByteArray before = f.iniBytes();
        TFrmXPPrinter form;
        child<QComboBox>(form, "ComboBox1")->setCurrentIndex(0);
        child<QCheckBox>(form, "CheckBox1")->setChecked(false);
        child<QPushButton>(form, "btnCancel")->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.iniBytes(), before);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // Each settings form opens by its id once registered.
    void formsOpenByTheirIds()
    {
        PrinterHome f;
        FakePrinters printers;
        FakeModalRunner runner;
        forms::registerSettingsForms();
        const QStringList ids = {QStringLiteral("Tskin_frm"), QStringLiteral("TSetM0"),
                                 QStringLiteral("Tdianbie_frm"), QStringLiteral("TFrmXPPrinter")};
        for (const QString& id : ids)
            kit::openForm(id);
        QCOMPARE(runner.opened(), ids);
        // Recording the four ids is not enough: a run marked as a placeholder would mean that the
        // id did not lead to its own form.
        for (const FakeModalRunner::Run& run : runner.runs())
            QVERIFY(!run.placeholder);
    }
};

QTEST_MAIN(TestReceiptPrinterForm)
#include "test_receipt_printer_form.moc"
