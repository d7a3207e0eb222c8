/*
 * Checks the skin, rounding and shop marker dialogs against a real sys.ini. SettingsHome writes
 * the file before the program opens it; a dialog then reads the settings when it is built, the
 * test changes its widgets and clicks a button. The outcome is looked at from three sides: the raw
 * bytes of the file, a fresh read of it from disk, and the values the running program holds.
 * FileSizeLimit makes a save fail, to show that the file and the running program then keep the old
 * values.
 */
#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/TSetM0.h"
#include "core/forms/Tdianbie_frm.h"
#include "core/forms/Tskin_frm.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStringEncoder>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace
{
// A sys.ini with the keys the forms show, in GBK with a comment, so a
// cancelled form can be shown to leave every byte alone.
const QString storedIni =
    QStringLiteral("; 本店设置\r\n"
                   "[newskin]\r\nskinname=Fusion\r\nskinhue=30\r\nskinsat=-20\r\n"
                   "[取整设置]\r\n是否取整=1\r\n取整范围=1\r\n"
                   "[dianbie]\r\ndianbie=一店\r\n");

// The order in the constructor matters: the database is created first, then sys.ini is written in
// GBK and closed so that its bytes are on disk, and only then is the home opened, which loads the
// settings.
struct SettingsHome {
    FakeMessenger messages;
    TestHome home;
    SettingsHome()
    {
        home.createDatabase();
        QFile ini(iniPath());
        if (!ini.open(QIODevice::WriteOnly) || ini.write(QStringEncoder("GBK")(storedIni)) < 0)
            qFatal("cannot write sys.ini");
        ini.close();
        home.open();
    }
    QString iniPath() const { return home.file(QStringLiteral("data/sys.ini")); }
    QByteArray iniBytes() const
    {
        QFile ini(iniPath());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // What a fresh read of the file holds, as the next start reads it.
    QString onDisk(const QString& section, const QString& key) const
    {
        // A new store for each call keeps values held in memory from passing as saved ones. The
        // default text tells a key that is absent from one stored with an empty value.
        return kit::IniStore(iniPath()).readString(section, key, QStringLiteral("<missing>"));
    }
};

// No file beyond a few bytes can be written while it lasts (root ignores
// folder permissions), so the next settings save fails.
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the program can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        // Only the soft limit is lowered. The hard one stays, since a process without privileges
        // could not raise it again.
        limit.rlim_cur = 4;
        m_on = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old signal handling returns, so no write in between can
        // meet the limit with the deadly default action.
        if (m_on)
            ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // Tests ask this before saving; without the limit the save would succeed and the test would
    // prove nothing.
    bool on() const { return m_on; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_on = false;
};
} // namespace

class TestSettingsForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formsShowTheStoredSettings()
    {
        SettingsHome f;
        Tskin_frm skin;
        QCOMPARE(skin.windowTitle(), QStringLiteral("窗体设置"));
        QCOMPARE(child<QLabel>(skin, "lblSkin")->text(), QStringLiteral("Fusion"));
        QCOMPARE(child<QSlider>(skin, "TrackBar1")->value(), 30);
        QCOMPARE(child<QSlider>(skin, "TrackBar2")->value(), -20);
        QCOMPARE(child<QLabel>(skin, "lblSat")->text(), QStringLiteral("-20"));
        auto* list = child<QListWidget>(skin, "ListBox1");
        QVERIFY(list->count() >= 2);
        // The last entry is empty and stands for no skin, so a count of at least two means that
        // one real style is listed as well.
        QCOMPARE(list->item(list->count() - 1)->text(), QString());

        TSetM0 rounding;
        QCOMPARE(rounding.windowTitle(), QStringLiteral("取整设置"));
        QVERIFY(child<QCheckBox>(rounding, "CheckBox1")->isChecked());
        QCOMPARE(child<QLineEdit>(rounding, "Edit1")->text(), QStringLiteral("1"));

        Tdianbie_frm shop;
        QCOMPARE(shop.windowTitle(), QStringLiteral("店别"));
        QCOMPARE(child<QLineEdit>(shop, "Edit1")->text(), QStringLiteral("一店"));
    }

    // Whatever was changed in a form, cancelling it writes nothing.
    void cancelLeavesSysIniByteIdentical_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("skin") << "Tskin_frm";
        QTest::newRow("rounding") << "TSetM0";
        QTest::newRow("shop marker") << "Tdianbie_frm";
    }
    void cancelLeavesSysIniByteIdentical()
    {
        QFETCH(QString, form);
        SettingsHome f;
        const QByteArray before = f.iniBytes();
        std::unique_ptr<QDialog> dialog;
        if (form == QStringLiteral("Tskin_frm")) {
            dialog = std::make_unique<Tskin_frm>();
            auto* list = child<QListWidget>(*dialog, "ListBox1");
            list->setCurrentRow(list->count() - 1);
            // setCurrentRow changes the row without a click, so the handler is called by hand. The
            // cast is needed because the pointer is to the base dialog.
            static_cast<Tskin_frm*>(dialog.get())->ListBox1Click();
            child<QSlider>(*dialog, "TrackBar1")->setValue(200);
        } else if (form == QStringLiteral("TSetM0")) {
            dialog = std::make_unique<TSetM0>();
            child<QCheckBox>(*dialog, "CheckBox1")->setChecked(false);
            child<QLineEdit>(*dialog, "Edit1")->setText(QStringLiteral("-2"));
        } else {
            dialog = std::make_unique<Tdianbie_frm>();
            child<QLineEdit>(*dialog, "Edit1")->setText(QStringLiteral("二店"));
        }
        click(*dialog, "btnCancel");
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Comparing bytes also covers the comment, the line ends and the GBK encoding, which a
        // comparison of values would miss.
        QCOMPARE(f.iniBytes(), before);
        // The running program must not have taken over the cancelled text either.
        QCOMPARE(f.home.dm().ShopMarker, QStringLiteral("一店"));
        QVERIFY(f.messages.texts().isEmpty());
    }

    void roundingPlaceTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("place");
        QTest::newRow("hundreds") << "-2" << true << -2;
        QTest::newRow("tens") << "-1" << true << -1;
        QTest::newRow("units") << "0" << true << 0;
        QTest::newRow("one decimal") << "1" << true << 1;
        QTest::newRow("two decimals") << "2" << true << 2;
        QTest::newRow("spaces around") << " 2 " << true << 2;
        // Both characters of "12" and "21" are allowed on their own, so the number as a whole has
        // to be checked against -2 to 2.
        QTest::newRow("12") << "12" << false << 0;
        QTest::newRow("21") << "21" << false << 0;
        QTest::newRow("three") << "3" << false << 0;
        QTest::newRow("minus three") << "-3" << false << 0;
        QTest::newRow("minus alone") << "-" << false << 0;
        QTest::newRow("two minus") << "--" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
    }
    void roundingPlaceTable()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, place);
        SettingsHome f;
        const QByteArray before = f.iniBytes();
        TSetM0 form;
        child<QCheckBox>(form, "CheckBox1")->setChecked(true);
        // Typed text is held by the key filter; a paste or a script is not.
        child<QLineEdit>(form, "Edit1")->setText(typed);
        click(form, "btnConfirm");
        // For refused input the place column has no meaning; what counts is the single message,
        // the form not accepted and the file untouched.
        if (!accepted) {
            QCOMPARE(f.messages.texts(), QStringList{core::settings::roundingPlaceRefused});
            QCOMPARE(form.result(), int(QDialog::Rejected));
            QCOMPARE(f.iniBytes(), before);
            return;
        }
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.onDisk(QStringLiteral("取整设置"), QStringLiteral("取整范围")),
                 QString::number(place));
        // Reads the settings of the running program, so the new place counts without a restart.
        QCOMPARE(core::settings::readRounding(f.home.dm().settings()).place, place);
    }

    void roundingToHundredsCutsLines()
    {
        SettingsHome f;
        TSetM0 form;
        child<QCheckBox>(form, "CheckBox1")->setChecked(false);
        child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("-2"));
        click(form, "btnConfirm");
        // Switching rounding off does not discard the place: it is stored and read back all the
        // same.
        const core::settings::Rounding stored =
            core::settings::readRounding(f.home.dm().settings());
        QVERIFY(!stored.enabled);
        QCOMPARE(f.onDisk(QStringLiteral("取整设置"), QStringLiteral("是否取整")),
                 QStringLiteral("0"));
        // Place -2 clears the two digits before the decimal point. The amount is cut and not
        // rounded, so 1999 becomes 1900 and not 2000.
        QCOMPARE(f.home.dm().TruncAmount(stored.place, 1999), 1900.0);
    }

    void roundingBoxTakesOnlyItsKeys()
    {
        SettingsHome f;
        TSetM0 form;
        auto* box = child<QLineEdit>(form, "Edit1");
        box->clear();
        // The filter drops "3" and "a" and lets "-" and "2" through, so the box ends with "-2".
        QTest::keyClicks(box, QStringLiteral("3a-2"));
        QCOMPARE(box->text(), QStringLiteral("-2"));
        // Backspace has to pass the filter too; it leaves "-", and the "9" after it is refused.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("9"));
        QCOMPARE(box->text(), QStringLiteral("-"));
    }

    void emptySkinEntryStoresNoSkin()
    {
        SettingsHome f;
        Tskin_frm form;
        auto* list = child<QListWidget>(form, "ListBox1");
        list->setCurrentRow(list->count() - 1);
        form.ListBox1Click();
        QCOMPARE(child<QLabel>(form, "lblSkin")->text(), QString());
        // A slider holds its value within its range, so reading back 360 and -100 shows that the
        // range reaches that far.
        child<QSlider>(form, "TrackBar1")->setValue(360);
        child<QSlider>(form, "TrackBar2")->setValue(-100);
        QCOMPARE(child<QLabel>(form, "lblHue")->text(), QStringLiteral("360"));
        click(form, "btnOk");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // An empty string, not the marker for an absent key: the choice of no skin is written out.
        QCOMPARE(f.onDisk(QStringLiteral("newskin"), QStringLiteral("skinname")), QString());
        QCOMPARE(f.onDisk(QStringLiteral("newskin"), QStringLiteral("skinhue")),
                 QStringLiteral("360"));
        QCOMPARE(f.onDisk(QStringLiteral("newskin"), QStringLiteral("skinsat")),
                 QStringLiteral("-100"));

        // The next start reads no skin.
        f.home.close();
        QVERIFY(f.home.open().skinName.isEmpty());
    }

    void movingABarPreviewsAtOnce()
    {
        SettingsHome f;
        Tskin_frm form;
        auto* list = child<QListWidget>(form, "ListBox1");
        // Looks the entry up by its text, because the position depends on which styles the
        // platform offers.
        list->setCurrentRow(
            list->row(list->findItems(QStringLiteral("Fusion"), Qt::MatchExactly).value(0)));
        form.ListBox1Click();
        // Taken after the skin has been chosen, so a difference below can only come from moving
        // the bar. Nothing has been confirmed at that point.
        const QColor before = qApp->palette().color(QPalette::Highlight);
        child<QSlider>(form, "TrackBar1")->setValue(180);
        QVERIFY(qApp->palette().color(QPalette::Highlight) != before);
        QVERIFY(f.messages.texts().isEmpty());
    }

    void failedSaveSaysSoAndKeepsTheForm()
    {
        SettingsHome f;
        const QByteArray before = f.iniBytes();
        Tskin_frm form;
        child<QSlider>(form, "TrackBar1")->setValue(90);
        {
            // The limit holds for every file the process writes, so the block keeps it to the one
            // click and lifts it before the checks.
            FileSizeLimit limit;
            QVERIFY(limit.on());
            click(form, "btnOk");
        }
        QCOMPARE(f.messages.texts(), QStringList{core::settings::saveFailed});
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.iniBytes(), before);
        // The value in memory must be back at 30 as well, or the program would work with a hue of
        // 90 that was never saved.
        QCOMPARE(
            f.home.dm().settings().readInt(QStringLiteral("newskin"), QStringLiteral("skinhue")),
            30);
    }

    void shopMarkerTakesEffectAtOnce()
    {
        SettingsHome f;
        Tdianbie_frm form;
        child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("城西店"));
        click(form, "btnOk");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The home is not reopened here, so the marker must reach the running program through the
        // save itself.
        QCOMPARE(f.home.dm().ShopMarker, QStringLiteral("城西店"));
        QCOMPARE(f.onDisk(QStringLiteral("dianbie"), QStringLiteral("dianbie")),
                 QStringLiteral("城西店"));
    }

    void unsavedShopMarkerIsNotUsed()
    {
        SettingsHome f;
        Tdianbie_frm form;
        child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("城西店"));
        {
            FileSizeLimit limit;
            QVERIFY(limit.on());
            click(form, "btnOk");
        }
        QCOMPARE(f.messages.texts(), QStringList{core::settings::saveFailed});
        // The program keeps the old marker, so it may take over a new one only once the save has
        // succeeded.
        QCOMPARE(f.home.dm().ShopMarker, QStringLiteral("一店"));
    }
};

QTEST_MAIN(TestSettingsForms)
#include "test_settings_forms.moc"
