/*
 * Checks the exact text that the date, time, number and money helpers and a spin box produce once
 * the program's formats are set. The formats are process-wide, so initTestCase sets them before
 * any test reads QLocale() or builds a widget.
 */
#include "core/Shared.h"
#include "kit/Formats.h"
#include "kit/Money.h"

#include <QDoubleSpinBox>
#include <QLocale>
#include <QtTest>

// Run once under a German and once under a Chinese environment: the system
// locale differs, the program's formats must not.
class TestFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Shared::SetFormatSettings(); }

    void datesTimesAndNumbersAreFixed()
    {
        // Single-digit parts show the padding: month 3 must come out as 03.
        const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(formats::date(at.date()), QStringLiteral("2024-03-05"));
        QCOMPARE(formats::time(at.time()), QStringLiteral("14:07:09"));
        QCOMPARE(formats::dateTime(at), QStringLiteral("2024-03-05 14:07:09"));
        QCOMPARE(formats::parseDateTime(QStringLiteral("2024-03-05 14:07:09")), at);
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1234.50"));
        // Currency groups the thousands and puts the minus after the sign; the plain number above
        // has no grouping.
        QCOMPARE(money::currency(-1234.5), QStringLiteral("￥-1,234.50"));
        QCOMPARE(money::format(12.5, 1), QStringLiteral("12.5"));
    }

    void editsUseThePoint()
    {
        QDoubleSpinBox box;
        box.setDecimals(2);
        box.setMaximum(1e6);
        box.setValue(1234.5);
        QCOMPARE(box.text(), QStringLiteral("1234.50"));
    }
};

QTEST_MAIN(TestFormats)
#include "test_formats.moc"
