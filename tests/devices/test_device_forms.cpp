/*
 * Drives the cash drawer, SLE4442 and M1 set-up dialogs through their named boxes and buttons,
 * then checks the outcome in data/sys.ini, the recorded messages and the recorded reader calls.
 * Each test builds its own FormsFixture, which registers the forms before open() creates one by
 * its id. The card writers opened from a set-up form are operated by callbacks queued in modals,
 * so a callback has to be queued before the click that opens its writer. The callbacks note what
 * they see in a list or leave traces in the fixture, and the test compares these once the click
 * has returned.
 */
#include "ReaderFixture.h"
#include "devices/CardBytes.h"
#include "devices/forms/DeviceForms.h"
#include "kit/forms/Forms.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QtTest>

using devices::CardImage;
using devices::M1Card;
using devices::Sle4442Card;

namespace
{
// QLineEdit::setText does not emit editingFinished, which Qt sends on Return or when the box loses
// focus. It is emitted by hand here so that whatever a form does on leaving a box also happens in
// the test.
void type(QObject& form, const char* box, const QString& text)
{
    auto* edit = child<QLineEdit>(form, box);
    edit->setText(text);
    emit edit->editingFinished();
}

// The caller owns the dialog. A form that is no dialog ends the run through qFatal, so the
// returned pointer is never null.
std::unique_ptr<QDialog> open(const char* formId, const kit::FormOptions& options = {})
{
    std::unique_ptr<QWidget> form = kit::createForm(QString::fromLatin1(formId), nullptr, options);
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog)
        qFatal("%s is no dialog", formId);
    // Given up after the cast has been checked, so that the dialog passes from one owner to the
    // next and is not deleted twice.
    form.release();
    return std::unique_ptr<QDialog>(dialog);
}

// Every line the program writes to its debug output while it lives.
struct DebugOutput {
    // Static because a message handler is a plain function pointer: the lambda below can capture
    // nothing and needs a place it can reach without an object. Two living instances would share
    // this list.
    static inline QStringList lines;
    QtMessageHandler before;
    DebugOutput()
    {
        // Drops what an earlier instance collected, as the list outlives each object.
        lines.clear();
        before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    }
    // Puts the former handler back. Until then lines are collected without being passed on to it.
    ~DebugOutput() { qInstallMessageHandler(before); }
};

struct FormsFixture : ReaderFixture {
    FakeModalRunner modals;
    // Runs for each fixture, so registration is repeated within one test program.
    FormsFixture() { devices::forms::registerDeviceForms(); }
    // The raw bytes, so that a comparison also notices a changed comment, order or line end. A
    // file that cannot be opened gives the same empty array as an empty file.
    QByteArray iniBytes() const
    {
        QFile ini(home.file(QStringLiteral("data/sys.ini")));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // Writes past the settings store, in GBK, and then makes the store read the file again.
    // Without the reload the forms could still work with the values read earlier.
    void writeIni(const QString& text)
    {
        QFile ini(home.file(QStringLiteral("data/sys.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(QStringEncoder("GBK")(text)) < 0)
            qFatal("cannot write sys.ini");
        // Closing flushes the buffered text, so it has to come before the reload.
        ini.close();
        home.dm().settings().reload();
    }
};
} // namespace

class TestDeviceForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the lines below the section heading and what the form is to show for them.
    // The same values are expected in the file after confirming, so a corrected value is also
    // stored corrected.
    void drawerShowsAndStores_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("printer");
        QTest::newRow("no section") << "" << false << "LPT1"
                                    << "EPSON及POS58兼容";
        // An unknown type and a missing type differ: POS80 is shown as the STAR entry, while the
        // rows without a PrinterType show the EPSON one.
        QTest::newRow("unknown printer type")
            << "Avaiable=1\r\nPort=COM2\r\nPrinterType=POS80" << true << "COM2"
            << "STAR系列兼容";
        QTest::newRow("a device path of the shop")
            << "Port=/dev/usb/lp1\r\nPrinterType=EPSON及POS58兼容" << false << "/dev/usb/lp1"
            << "EPSON及POS58兼容";
        // Being a path is not enough: /dev/usb/lp1 above is kept, /etc/passwd falls back to LPT1.
        QTest::newRow("a path that is no drawer") << "Port=/etc/passwd" << false << "LPT1"
                                                  << "EPSON及POS58兼容";
        // The stored name is matched without regard to case and shown as offered, so com3 comes
        // back as COM3.
        QTest::newRow("an offered name in lower case") << "Port=com3" << false << "COM3"
                                                       << "EPSON及POS58兼容";
    }
    void drawerShowsAndStores()
    {
        QFETCH(QString, section);
        QFETCH(bool, available);
        QFETCH(QString, port);
        QFETCH(QString, printer);
        FormsFixture f;
        // The first line is a comment in Chinese, so the byte comparison after cancelling also
        // covers text that is not ASCII.
        f.writeIni(QStringLiteral("; 本店\r\n[CashBoxSetting]\r\n") + section + "\r\n");
        const QByteArray before = f.iniBytes();

        // Shown as stored, and cancelling writes nothing.
        std::unique_ptr<QDialog> cancelled = open("TfrmCashBoxSetting");
        QCOMPARE(cancelled->windowTitle(), QStringLiteral("钱箱设置"));
        QCOMPARE(child<QCheckBox>(*cancelled, "ckCashBoxAvaiable")->isChecked(), available);
        QCOMPARE(child<QComboBox>(*cancelled, "cbPort")->currentText(), port);
        QCOMPARE(child<QComboBox>(*cancelled, "cbPrint")->currentText(), printer);
        // Leaves a change in the form for cancelling to discard. Without it an unchanged file
        // would prove little.
        child<QCheckBox>(*cancelled, "ckCashBoxAvaiable")->toggle();
        click(*cancelled, "Button2");
        QCOMPARE(cancelled->result(), int(QDialog::Rejected));
        QCOMPARE(f.iniBytes(), before);

        // "确定" stores what is shown.
        std::unique_ptr<QDialog> confirmed = open("TfrmCashBoxSetting");
        click(*confirmed, "Button1");
        QCOMPARE(confirmed->result(), int(QDialog::Accepted));
        const kit::IniStore stored(f.home.file(QStringLiteral("data/sys.ini")));
        // The fallback is the opposite of the expected value, so a key that was not written fails
        // the check.
        QCOMPARE(stored.readBool("CashBoxSetting", "Avaiable", !available), available);
        QCOMPARE(stored.readString("CashBoxSetting", "Port"), port);
        QCOMPARE(stored.readString("CashBoxSetting", "PrinterType"), printer);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // The SLE4442 set-up form: codes masked, its save told, and the card
    // writer on the saved reader, which is closed when the writer goes.
    void sle4442SetupAndWriter()
    {
        FormsFixture f;
        f.sle4442Slot.put(CardImage::of(Sle4442Card::blank()));
        std::unique_ptr<QDialog> setup = open("Tic_setting_frm");
        QCOMPARE(setup->windowTitle(), QStringLiteral("ic卡设置"));
        for (const char* box : {"edt1", "edt2", "edt3"})
            QCOMPARE(child<QLineEdit>(*setup, box)->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(*setup, "edt1")->text(), QStringLiteral("161"));
        // 300 does not fit into one byte, so the save is refused. The box is set to 178 afterwards
        // and the same dialog saves.
        type(*setup, "edt2", QStringLiteral("300"));
        click(*setup, "Button10");
        QCOMPARE(f.messages.last(), QStringLiteral("您写的密码无效，请再次输入"));
        type(*setup, "edt2", QStringLiteral("178"));
        child<QCheckBox>(*setup, "RzCheckBox1")->setChecked(true);
        click(*setup, "Button10");
        QCOMPARE(f.messages.last(), QStringLiteral("保存成功"));

        QStringList seen;
        // The callback runs while the click on RzBitBtn3 below is being handled, so seen is filled
        // by the time that click returns.
        f.modals.answer(QStringLiteral("TIC_read_write_frm"), [&seen](QDialog& writer) {
            seen << writer.windowTitle();
            seen << (child<QRadioButton>(writer, "newCard")->isChecked() ? "新卡" : "?");
            type(writer, "Edit1", QStringLiteral("12"));
            click(writer, "Button2");
            click(writer, "Button3");
            // Edit2 shows the number read back from the card, filled up with zeros to 15 digits:
            // 12 becomes 000000000000012. The M1 writer below fills up to 16.
            seen << child<QLineEdit>(writer, "Edit2")->text();
            return int(QDialog::Rejected);
        });
        // Forgets earlier calls, so that the first and last ones checked below belong to this
        // visit to the writer.
        f.sle4442.clearCalls();
        click(*setup, "RzBitBtn3");
        QCOMPARE(seen, (QStringList{"读写IC卡", "新卡", "000000000000012"}));
        QCOMPARE(f.modals.opened(), QStringList{"TIC_read_write_frm"});
        QCOMPARE(f.sle4442.calls().first(), QStringLiteral("auto_init"));
        QCOMPARE(f.sle4442.calls().last(), QStringLiteral("ic_exit"));
        QCOMPARE(f.messages.texts(),
                 (QStringList{"您写的密码无效，请再次输入", "保存成功", "写入卡信息成功"}));

        // A reader that does not open on the saved port.
        f.sle4442.setPlugged(false);
        f.sle4442.clearCalls();
        click(*setup, "RzBitBtn3");
        QCOMPARE(f.messages.last(), QStringLiteral("设备检验失败，请检查端口号，和波特率"));
        // ic_exit follows even when auto_init has failed, and no card call comes between them.
        QCOMPARE(f.sle4442.calls(), (QStringList{"auto_init", "ic_exit"}));
        // Still the one from the first visit: the writer is not opened when the reader fails.
        QCOMPARE(f.modals.opened().size(), 1);
    }

    // The M1 writer gets what its set-up form shows; F7 shows the place of
    // the number, which leaving its boxes stores.
    void m1SetupAndWriter()
    {
        FormsFixture f;
        f.m1Slot.put(CardImage::of(M1Card::blank(9)));
        std::unique_ptr<QDialog> setup = open("TM1_seting_frm");
        QCOMPARE(child<QLineEdit>(*setup, "Edit1")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(*setup, "Edit1")->text(), ReaderFixture::shopKey());
        QStringList seen;
        f.modals.answer(QStringLiteral("TM1_read_write_frm"), [&f, &seen](QDialog& writer) {
            // isHidden tells the panel's own state. isVisible would also depend on whether the
            // writer itself is on the screen.
            auto* panel = child<QFrame>(writer, "RzPanel1");
            seen << (panel->isHidden() ? "hidden" : "shown");
            QTest::keyClick(&writer, Qt::Key_F7);
            seen << (panel->isHidden() ? "hidden" : "shown");
            // type() reports the box as left, which is what stores sector 2 and block 11 checked
            // at the end.
            type(writer, "RzNumericEdit1", QStringLiteral("2"));
            type(writer, "RzNumericEdit2", QStringLiteral("11"));
            type(writer, "Edit1", QStringLiteral("12"));
            click(writer, "Button2");
            click(writer, "Button3");
            seen << child<QLineEdit>(writer, "Edit2")->text();
            // No card in the field: said in the box, no message.
            f.m1Slot.take();
            click(writer, "Button3");
            seen << child<QLineEdit>(writer, "Edit2")->text();
            return int(QDialog::Rejected);
        });
        click(*setup, "RzBitBtn3");
        QCOMPARE(f.modals.opened(), QStringList{"TM1_read_write_frm"});
        // Taken from the recorded run, so this checks what the set-up form handed over and not
        // what the writer made of it.
        const kit::FormOptions options = f.modals.runs().first().options;
        QCOMPARE(options.value("port").toString(), QStringLiteral("com1"));
        QCOMPARE(options.value("baud").toString(), QStringLiteral("115200"));
        QCOMPARE(options.value("key").toString(), ReaderFixture::shopKey());
        QCOMPARE(seen, (QStringList{"hidden", "shown", "0000000000000012", "没有插卡"}));
        // One message for the write. The reading without a card adds none.
        QCOMPARE(f.messages.texts(), QStringList{"写入卡信息成功"});
        QCOMPARE(f.home.dm().settings().readString("M1_setting", "sector"), QStringLiteral("2"));
        QCOMPARE(f.home.dm().settings().readString("M1_setting", "block"), QStringLiteral("11"));
    }

    // Codes and keys never reach a message or the debug output, whatever fails.
    void secretsStaySecret()
    {
        FormsFixture f;
        // Made after the fixture, so it is destroyed first and the former handler is back before
        // the fixture goes.
        DebugOutput debug;
        Sle4442Card locked = Sle4442Card::blank();
        locked.counter = 1;
        f.sle4442Slot.put(CardImage::of(locked));
        f.m1Slot.put(CardImage::of(M1Card::blank(3)));
        // Queued before the forms open, for the first question that is asked.
        f.messages.answerNext(kit::Answer::No);
        f.modals.answer(QStringLiteral("TIC_read_write_frm"), [](QDialog& writer) {
            // The card in the reader is a blank one while the issued kind is picked, so the writer
            // is led into its failure paths.
            child<QRadioButton>(writer, "issuedCard")->setChecked(true);
            type(writer, "Edit1", QStringLiteral("12"));
            click(writer, "Button2");
            click(writer, "Button3");
            return int(QDialog::Rejected);
        });
        // The temporary dialog lives until the end of this statement, so it outlasts the click and
        // the writer opened by it.
        click(*open("Tic_setting_frm"), "RzBitBtn3");
        f.modals.answer(QStringLiteral("TM1_read_write_frm"), [](QDialog& writer) {
            child<QRadioButton>(writer, "issuedCard")->setChecked(true);
            type(writer, "Edit1", QStringLiteral("12"));
            click(writer, "Button2");
            click(writer, "Button3");
            return int(QDialog::Rejected);
        });
        click(*open("TM1_seting_frm"), "RzBitBtn3");
        // Guards the search below, which would pass on an empty list. At least four messages and a
        // failed verification show that the failures took place.
        QVERIFY(f.messages.texts().size() >= 4);
        QVERIFY(f.messages.texts().contains(QStringLiteral("验证失败")));
        const QStringList said =
            f.messages.texts() + DebugOutput::lines + f.sle4442.calls() + f.m1.calls();
        // The code is searched for as a whole and as its first byte in decimal, 161, the form in
        // which the set-up box shows it. Case is ignored because hex digits may be printed either
        // way.
        for (const QString& secret :
             {ReaderFixture::shopCode(), ReaderFixture::shopKey(), QStringLiteral("161")})
            for (const QString& line : said)
                QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
    }
};

QTEST_MAIN(TestDeviceForms)
#include "test_device_forms.moc"
