/*
 * Looks up a few of Qt's own texts before and after the translations are installed, and expects
 * English first and Chinese afterwards.
 */
#include "kit/QtTranslations.h"

#include <QCoreApplication>
#include <QtTest>

// Qt's own dialogs and buttons speak Chinese once the translations are in.
class TestQtTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qtTextsAreChinese()
    {
        // This must run before the install: without a matching translator translate() hands back
        // the source text, which proves that the Chinese below comes from the call.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QVERIFY(kit::installQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("查找范围："));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
                 QStringLiteral("文件夹"));
    }
};

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
