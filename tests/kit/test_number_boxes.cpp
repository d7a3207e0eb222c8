/*
 * Feeds digits to two kinds of number box, the ready-made amount box and a plain line edit with
 * the key filter installed, and compares the text that stays. Typing is tested on both kinds with
 * the same rows, and the result must still pass the strict parser. Pasting is tested on the amount
 * box alone.
 */
#include "core/forms/AmountKeyFilter.h"
#include "kit/NumberParse.h"
#include "sales/forms/AmountBox.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

// Whatever an operator types or pastes into a number box, the box never
// holds a number the strict parser refuses for its size.
class TestNumberBoxes : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QLineEdit> makeBox(const QString& kind)
    {
        // amountBox gets no parent, so the unique_ptr is the sole owner and deletes the box.
        if (kind == QStringLiteral("amount box"))
            return std::unique_ptr<QLineEdit>(forms::amountBox(nullptr, "edtjifen"));
        auto box = std::make_unique<QLineEdit>();
        forms::installAmountKeyFilter(box.get());
        return box;
    }

private Q_SLOTS:
    void typedDigitsStopBelowTheLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        for (const QString& kind : {QStringLiteral("amount box"), QStringLiteral("key filter")}) {
            // Fills the first column and hands the row back, so each caller streams just the typed
            // and the held text. The kind in the name keeps the row names distinct across the two
            // passes.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(kind + QStringLiteral(": ") + QLatin1String(name)))
                       << kind;
            };
            // Twelve digits stay, 10^11; one more zero would make 10^12, which is the limit
            // itself.
            row("the points box case") << "10000000000000000"
                                       << "100000000000";
            row("just below the limit") << "999999999999.99"
                                        << "999999999999.99";
            // Thirteen characters with the value 1: a plain cap on the length at twelve would
            // wrongly cut this.
            row("leading zeros do not count") << "0000000000001"
                                              << "0000000000001";
            row("ordinary amount") << "12.5"
                                   << "12.5";
        }
    }
    void typedDigitsStopBelowTheLimit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        const std::unique_ptr<QLineEdit> box = makeBox(kind);
        QTest::keyClicks(box.get(), typed);
        QCOMPARE(box->text(), held);
        QVERIFY(kit::parseNumber(box->text()).has_value());
    }

    // A paste goes through the validator, not the key filter.
    void pasteIntoTheAmountBox_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");
        // A paste that would make the number too large is dropped whole, not shortened, so the 7
        // typed before it stays alone.
        QTest::newRow("too large") << "10000000000000000"
                                   << "7";
        QTest::newRow("the limit") << "1000000000000"
                                   << "7";
        // The paste lands behind the 7, giving twelve digits before the point: 799999999999.5 is
        // still below 10^12.
        QTest::newRow("fits") << "99999999999.5"
                              << "799999999999.5";
    }
    void pasteIntoTheAmountBox()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, held);
        const std::unique_ptr<QLineEdit> box = makeBox(QStringLiteral("amount box"));
        QTest::keyClicks(box.get(), QStringLiteral("7"));
        box->insert(pasted);
        QCOMPARE(box->text(), held);
    }
};

QTEST_MAIN(TestNumberBoxes)
#include "test_number_boxes.moc"
