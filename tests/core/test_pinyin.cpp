/*
 * Checks PinyinInitials with hand-picked strings, with pinned readings of ambiguous characters,
 * and with a sweep over the two-byte GBK codes. In the sweep gbkCharacter turns each code into
 * text and isHan sends it to one of two tests: Han characters must give one small letter, and the
 * others must match what expectedForSymbolRow works out from the bytes. That expectation is
 * computed without the function under test, so the two can disagree. Mismatches are gathered in a
 * list, so one bad code does not end the sweep.
 */
#include "core/PinyinInitials.h"

#include <QStringDecoder>
#include <QtTest>

using THzSpell::PinyinInitials;

namespace
{

// The text a GBK double-byte code stands for, empty when GBK has none.
QString gbkCharacter(int lead, int trail)
{
    // A new decoder for each pair keeps a half-read byte or an error from one code out of the
    // next.
    QStringDecoder decoder("GBK");
    const char bytes[] = {char(lead), char(trail)};
    // The call returns a proxy that decodes only when it becomes a QString, so this line has to
    // run before hasError is asked.
    const QString text = decoder(QByteArray(bytes, 2));
    return decoder.hasError() ? QString() : text;
}

bool isHan(const QString& text)
{
    // Counting code points and not UTF-16 units lets a character outside the basic plane count as
    // one. Empty text has none and is refused below.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() != 1)
        return false;
    const char32_t c = codePoints.first();
    // The script alone is too wide: the repetition mark 々 is of Han script but a modifier letter,
    // so the category keeps it out.
    return QChar::script(c) == QChar::Script_Han && QChar::category(c) == QChar::Letter_Other;
}

// What the symbol rows of GBK give, straight from their byte layout: numbers as
// their first digit, full-width brackets, digits and letters as ASCII, Greek by
// the first letter of its latin transcription.
QString expectedForSymbolRow(int lead, int trail)
{
    if (lead == 0xA2) {
        struct Run {
            int first, last;
        };
        // Each run counts up from 1, and only the first digit is kept. Trail 0xC4 gives 0xC4 -
        // 0xB1 + 1 = 20 and so "2"; 0xFC gives 12 and so "1".
        for (const Run run : {Run{0xA1, 0xAA}, Run{0xB1, 0xC4}, Run{0xC5, 0xD8}, Run{0xD9, 0xE2},
                              Run{0xE5, 0xEE}, Run{0xF1, 0xFC}})
            if (trail >= run.first && trail <= run.last)
                return QString::number(trail - run.first + 1).left(1);
        return {};
    }
    if (lead == 0xA3) {
        if (trail < 0x80) // below the full-width ASCII run; no QChar below 0
            return {};
        // This row repeats ASCII with 0x80 added: trail 0xC1 becomes 0x41, "A", and is kept, while
        // 0xA1 becomes "!" and is dropped.
        const QChar ascii(trail - 0x80);
        const bool kept = ascii.isDigit() || (ascii.isLetter() && ascii.unicode() < 0x80) ||
                          QStringLiteral("()[]").contains(ascii);
        return kept ? QString(ascii) : QString();
    }
    if (lead == 0xA6) {
        // One letter for each of the 24 Greek letters, used for capitals and small letters alike.
        // Small theta has trail 0xC8, so index 7, which is "t".
        const QString greek = QStringLiteral("abgdezetiklmnxoprstupkpo");
        if (trail >= 0xA1 && trail <= 0xB8)
            return greek.mid(trail - 0xA1, 1);
        if (trail >= 0xC1 && trail <= 0xD8)
            return greek.mid(trail - 0xC1, 1);
        return {};
    }
    return {};
}

} // namespace

class TestPinyin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a Chinese name") << "王小明"
                                        << "wxm";
        QTest::newRow("letters and digits stay in place") << "张三A8"
                                                          << "zsA8";
        QTest::newRow("typed letters keep their case") << "李aB"
                                                       << "laB";
        QTest::newRow("blank and comma dropped") << "王 小,明"
                                                 << "wxm";
        QTest::newRow("kept ASCII signs") << "!\"#$%&()*+-.:<>?@[]^"
                                          << "!\"#$%&()*+-.:<>?@[]^";
        // The backslash, the quote mark, control characters and DEL count among the signs that
        // give nothing.
        QTest::newRow("dropped ASCII signs") << " ',/;=\\_`{|}~\t\n\x7f"
                                             << "";
        QTest::newRow("circled one") << "①"
                                     << "1";
        QTest::newRow("circled ten: its first digit") << "⑩"
                                                      << "1";
        QTest::newRow("twenty with full stop") << "⒛"
                                               << "2";
        QTest::newRow("roman twelve") << "Ⅻ"
                                      << "1";
        QTest::newRow("small roman five") << "ⅴ"
                                          << "5";
        QTest::newRow("parenthesised three") << "㈢"
                                             << "3";
        QTest::newRow("theta") << "θ"
                               << "t";
        QTest::newRow("chi") << "χ"
                             << "k";
        QTest::newRow("upsilon") << "υ"
                                 << "u";
        QTest::newRow("capital omega in lower case") << "Ω"
                                                     << "o";
        // Small sigma in its usual form gives "s"; this one has no GBK code and so leaves no
        // trace.
        QTest::newRow("final sigma is not in GBK") << "ς"
                                                   << "";
        QTest::newRow("full-width capital") << "Ａ"
                                            << "A";
        QTest::newRow("full-width small") << "ａ"
                                          << "a";
        QTest::newRow("full-width digit") << "５"
                                          << "5";
        QTest::newRow("full-width bracket") << "（"
                                            << "(";
        QTest::newRow("full-width exclamation, unlike ASCII") << "！"
                                                              << "";
        // It has the place in its row that "$" has in ASCII, yet it gives nothing, although a
        // typed "$" is kept.
        QTest::newRow("yuan sign") << "￥"
                                   << "";
        QTest::newRow("middle dot and kana") << "·あ"
                                             << "";
        // The emoji takes two UTF-16 units; neither may leave a letter or a replacement sign
        // between "w" and "m".
        QTest::newRow("emoji gives nothing, never ?") << "王😀明"
                                                      << "wm";
        QTest::newRow("Han outside GBK") << "\U00020000"
                                         << "";
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << "";
        // GBK gives this ideograph a code of its own, so it needs a reading like any other Han
        // character.
        QTest::newRow("compatibility ideograph") << "\uF92C"
                                                 << "l";
    }
    void initials()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PinyinInitials(text), expected);
    }

    // Characters with several readings: a regenerated table that changes them
    // changes stored initials, so it must be noticed.
    void polyphonicPinned_data()
    {
        // Each row holds a single character, so no neighbouring character can influence the
        // reading.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("行 xing") << "行"
                                 << "x";
        QTest::newRow("长 zhang") << "长"
                                  << "z";
        QTest::newRow("曾 ceng, not the surname zeng") << "曾"
                                                       << "c";
        QTest::newRow("重 zhong") << "重"
                                  << "z";
    }
    void polyphonicPinned()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PinyinInitials(text), expected);
    }

    void everyGbkHanCharacterGivesOneLetter()
    {
        int han = 0;
        QStringList failures;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                // The ranges cover more than GBK assigns; unassigned pairs come back empty, which
                // isHan turns away.
                const QString character = gbkCharacter(lead, trail);
                if (!isHan(character))
                    continue;
                ++han;
                const QString initial = PinyinInitials(character);
                // The size is tested first, so an empty result is reported without reading its
                // first character.
                if (initial.size() != 1 || initial[0] < u'a' || initial[0] > u'z')
                    failures << QStringLiteral("%1 (%2%3) -> \"%4\"")
                                    .arg(character)
                                    .arg(lead, 2, 16)
                                    .arg(trail, 2, 16)
                                    .arg(initial);
            }
        QCOMPARE(failures, QStringList());
        // Guards the sweep itself: if the decoder or isHan let characters slip, the list of
        // failures could be empty for want of anything to check.
        QCOMPARE(han, 20923);
    }

    // Every other GBK character follows the byte rules: the three symbol rows by
    // their layout, everything else (punctuation, kana, Cyrillic, box drawing,
    // user-defined codes) gives nothing.
    void otherGbkCharactersFollowTheByteRules()
    {
        QStringList failures;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const QString character = gbkCharacter(lead, trail);
                // Leaves out the Han characters that the test above covers, so each code that
                // decodes is checked by exactly one of the two.
                if (character.isEmpty() || isHan(character))
                    continue;
                const QString expected = expectedForSymbolRow(lead, trail);
                const QString initial = PinyinInitials(character);
                if (initial != expected)
                    failures << QStringLiteral("%1%2 -> \"%3\", expected \"%4\"")
                                    .arg(lead, 2, 16)
                                    .arg(trail, 2, 16)
                                    .arg(initial, expected);
            }
        QCOMPARE(failures, QStringList());
    }
};

// The conversion needs no widgets, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPinyin)
#include "test_pinyin.moc"
