#include "kit/IniStore.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

class TestIniStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("sys.ini")); }

    void writeGbk(const QString& text)
    {
        QStringEncoder encode("GBK");
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encode(text));
    }
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void cleanup() { QFile::remove(path()); }

    void readsGbkWithoutRegardToCase()
    {
        writeGbk(QStringLiteral("; 收银设置\r\n[取整设置]\r\n是否取整=1\r\n取整范围 = 2 \r\n"
                                "[打印]\r\nPos打印份数=3\r\n[Option]\r\nXsPrint=0\r\n"));
        kit::IniStore ini(path());
        QCOMPARE(ini.readBool(QStringLiteral("取整设置"), QStringLiteral("是否取整")), true);
        QCOMPARE(ini.readInt(QStringLiteral("取整设置"), QStringLiteral("取整范围")), 2);
        QCOMPARE(ini.readInt(QStringLiteral("打印"), QStringLiteral("pos打印份数"), 1), 3);
        QCOMPARE(ini.readBool(QStringLiteral("option"), QStringLiteral("xsprint"), true), false);
    }

    void defaultsForMissingOrUnreadable()
    {
        writeGbk(QStringLiteral("[option]\r\nJiFenFangShi=abc\r\n"));
        kit::IniStore ini(path());
        QCOMPARE(ini.readInt(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), 7), 7);
        QCOMPARE(ini.readBool(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), true),
                 true);
        QCOMPARE(
            ini.readString(QStringLiteral("无此节"), QStringLiteral("键"), QStringLiteral("缺省")),
            QStringLiteral("缺省"));
        kit::IniStore none(m_dir.filePath(QStringLiteral("missing.ini")));
        QCOMPARE(none.readInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), 0), 0);
    }

    // A write reaches the file at once, in GBK, and leaves every other line,
    // comment and the order byte for byte as it was.
    void writeKeepsTheRestOfTheFile()
    {
        const QString original = QStringLiteral(
            "; 注释行\r\n[取整设置]\r\n是否取整=1\r\n\r\n[打印]\r\n打印份数=2\r\n; 尾注\r\n");
        writeGbk(original);
        kit::IniStore ini(path());
        QVERIFY(ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                QStringLiteral("3")));
        QVERIFY(ini.writeBool(QStringLiteral("取整设置"), QStringLiteral("新键"), false));
        QVERIFY(ini.writeString(QStringLiteral("店别"), QStringLiteral("dianbie"),
                                QStringLiteral("一号店")));

        QStringEncoder encode("GBK");
        const QByteArray expected = encode(QStringLiteral(
            "; 注释行\r\n[取整设置]\r\n是否取整=1\r\n新键=0\r\n\r\n[打印]\r\n打印份数=3\r\n; "
            "尾注\r\n"
            "[店别]\r\ndianbie=一号店\r\n"));
        QCOMPARE(bytes(), expected);

        kit::IniStore again(path());
        QCOMPARE(again.readString(QStringLiteral("店别"), QStringLiteral("DIANBIE")),
                 QStringLiteral("一号店"));
        QCOMPARE(again.keys(QStringLiteral("取整设置")),
                 QStringList({QStringLiteral("是否取整"), QStringLiteral("新键")}));
    }

    void missingFileIsCreatedAtFirstWrite()
    {
        kit::IniStore ini(path());
        QVERIFY(!QFile::exists(path()));
        QVERIFY(ini.writeInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), -12));
        QVERIFY(QFile::exists(path()));
        QCOMPARE(
            kit::IniStore(path()).readInt(QStringLiteral("newskin"), QStringLiteral("skinhue")),
            -12);
    }

    void deleteKeyAndSection()
    {
        writeGbk(QStringLiteral("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"));
        kit::IniStore ini(path());
        QVERIFY(ini.deleteKey(QStringLiteral("A"), QStringLiteral("X")));
        QVERIFY(ini.eraseSection(QStringLiteral("b")));
        QCOMPARE(kit::IniStore(path()).text(), QStringLiteral("[a]\r\ny=2\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestIniStore)
#include "test_inistore.moc"
