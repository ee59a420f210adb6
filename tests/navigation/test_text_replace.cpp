/*
 * Checks `replaceAll` against the replace rules in three ways. A character-wise run is compared
 * with the UTF-8 byte run `replaceAllBytes`, and table rows are checked with their counts.
 * Thousands of random two-letter cases are compared with models from `replace_models.h`: the
 * step-by-step model where the replacement lacks the search string, and the single plain pass
 * where it holds it. `undone` rebuilds the text as it stood before the last replacement, so each
 * comparison also checks where that replacement happened. A final case checks that growing
 * replacements end.
 */
#include "navigation/text_replace.h"
#include "replace_models.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>

namespace {

using StepResult = replace_model::Result<QString>;

// Thin wrapper over the step-by-step model; an empty result means it did not finish within
// `maxSteps`, and callers skip such cases.
std::optional<StepResult> stepByStep(const QString& text, qsizetype start, const QString& find,
                                     const QString& replacement, int maxSteps) {
    return replace_model::stepByStep(text, start, find, replacement, maxSteps);
}

StepResult plainByHand(const QString& text, qsizetype start, const QString& find,
                       const QString& replacement) {
    return replace_model::plainPass(text, start, find, replacement);
}

// Builds a string of "a" and "b", with "b" about one time in three. `bounded` excludes its upper
// end, so `maxLength + 1` makes the length range inclusive.
QString randomText(QRandomGenerator& random, int minLength, int maxLength) {
    const int length = random.bounded(minLength, maxLength + 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(random.bounded(3) == 0 ? u'b' : u'a');
    return text;
}

// Puts `find` back over the last replacement, which starts at `result.last` and spans
// `replacement.size()` characters. The text just before the last step is rebuilt this way, and it
// only holds if `last` is an offset into the final text.
QString undone(const Replacement& result, const QString& find, const QString& replacement) {
    return QString(result.text).replace(result.last, replacement.size(), find);
}

} // namespace

class TestTextReplace : public QObject {
    Q_OBJECT
  private slots:
    void utf8GivesTheSameResult_data();
    void utf8GivesTheSameResult();
    void replacesAsTheRuleDoes_data();
    void replacesAsTheRuleDoes();
    void matchesTheRuleWhereverItEnds();
    void endsWhenReplacementHoldsSearchString();
    void endsWhenReplacementsKeepGrowing();
};

// The editor replaces in the UTF-8 text it holds; the result must be the character-wise one.
void TestTextReplace::utf8GivesTheSameResult_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("accents around") << QString::fromUtf8("é ab é ab ü") << 2 << "ab"
                                    << "ça";
    QTest::newRow("re-scan forms new ones") << QString::fromUtf8("ééabb😀abb") << 0 << "ab"
                                            << "a";
    QTest::newRow("non-ASCII search")
        << QString::fromUtf8("x😀y😀z") << 1 << QString::fromUtf8("😀") << "--";
    QTest::newRow("replacement holds the search") << QString::fromUtf8("ñaña") << 0 << "a"
                                                  << "aa";
    QTest::newRow("nothing after the start") << QString::fromUtf8("ab ü") << 2 << "ab"
                                             << "x";
}

// The byte start is the UTF-8 length of the text before `start`, and `last` is converted the same
// way, so both runs must agree at every offset.
void TestTextReplace::utf8GivesTheSameResult() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    const Replacement chars = replaceAll(text, start, find, replacement);
    const ByteReplacement bytes = replaceAllBytes(text.toUtf8(), text.left(start).toUtf8().size(),
                                                  find.toUtf8(), replacement.toUtf8());
    QCOMPARE(bytes.text, chars.text.toUtf8());
    QCOMPARE(bytes.count, chars.count);
    QCOMPARE(bytes.last, chars.text.left(chars.last).toUtf8().size());
}

void TestTextReplace::replacesAsTheRuleDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("beforeLast");

    QTest::newRow("every occurrence") << "aXa" << 0 << "a"
                                      << "b"
                                      << "bXb" << 2 << "bXa";
    QTest::newRow("case counts") << "aAa" << 0 << "A"
                                 << "b"
                                 << "aba" << 1 << "aAa";
    // No occurrence begins at or after `start`, so nothing is replaced at all, even though one
    // lies before it; the next row shows the same thing.
    QTest::newRow("start after last") << "aXa" << 3 << "a"
                                      << "b"
                                      << "aXa" << 0 << "aXa";
    QTest::newRow("only occurrence selected") << "xay" << 2 << "a"
                                              << "b"
                                              << "xay" << 0 << "xay";
    // The "a" at 4 is replaced first, then the pass wraps to the beginning and takes 0 and 2. The
    // one at 2 is last, so the text before it is "b-a-b".
    QTest::newRow("then from the beginning") << "a-a-a" << 3 << "a"
                                             << "b"
                                             << "b-b-b" << 3 << "b-a-b";
    // Replacing "ab" at 0 by "a" leaves "ab" again, and that new occurrence is replaced too,
    // giving two replacements.
    QTest::newRow("rescan: ab by a in abb") << "abb" << 0 << "ab"
                                            << "a"
                                            << "a" << 2 << "ab";
    QTest::newRow("rescan to the left") << "aabb" << 0 << "ab"
                                        << ""
                                        << "" << 2 << "ab";
    QTest::newRow("rescan across pieces") << "xaab-aab" << 5 << "ab"
                                          << "b"
                                          << "xb-b" << 4 << "xb-ab";
    QTest::newRow("empty replacement") << "xaxa" << 0 << "a"
                                       << ""
                                       << "xx" << 2 << "xxa";
    QTest::newRow("overlapping search string") << "aaa" << 1 << "aa"
                                               << "b"
                                               << "ab" << 1 << "aaa";
    // When the replacement holds the search string, each original occurrence is replaced once and
    // the inserted text is never searched again.
    QTest::newRow("contains search string") << "a-a" << 0 << "a"
                                            << "aa"
                                            << "aa-aa" << 2 << "aa-a";
    QTest::newRow("contains, from the middle") << "a-a-a" << 2 << "a"
                                               << "[a]"
                                               << "[a]-[a]-[a]" << 3 << "[a]-[a]-a";
    QTest::newRow("contains, nothing after start") << "a-a" << 3 << "a"
                                                   << "aa"
                                                   << "a-a" << 0 << "a-a";
    QTest::newRow("same string") << "aXa" << 0 << "a"
                                 << "a"
                                 << "aXa" << 2 << "aXa";
    // An empty search string matches nothing and leaves the text as it is.
    QTest::newRow("empty search string") << "aXa" << 0 << ""
                                         << "b"
                                         << "aXa" << 0 << "aXa";
    QTest::newRow("line ends") << "a\r\nb\r\n"
                               << 0 << "\r\n"
                               << "\n"
                               << "a\nb\n"
                               << 2 << "a\nb\r\n";
}

void TestTextReplace::replacesAsTheRuleDoes() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);
    QFETCH(QString, beforeLast);
    const Replacement result = replaceAll(text, start, find, replacement);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.count, qsizetype(count));
    if (count > 0)
        QCOMPARE(undone(result, find, replacement), beforeLast);
}

void TestTextReplace::matchesTheRuleWhereverItEnds() {
    // Many small texts over two letters, where rescans and overlaps are common.
    QRandomGenerator random(20261216);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString text = randomText(random, 0, 12);
        const QString find = randomText(random, 1, 3);
        const QString replacement = randomText(random, 0, 4);
        // `start` ranges over 0 to the text's length, both ends included.
        const qsizetype start = random.bounded(int(text.size()) + 1);
        // Cases whose replacement holds the search string are left to the next test, since a
        // step-by-step rescan of them need not end.
        if (replacement.contains(find))
            continue;
        const std::optional<StepResult> expected = stepByStep(text, start, find, replacement, 200);
        if (!expected)
            continue;
        ++compared;
        const Replacement result = replaceAll(text, start, find, replacement);
        const QByteArray what = QStringLiteral("%1 from %2: %3 by %4")
                                    .arg(text)
                                    .arg(start)
                                    .arg(find, replacement)
                                    .toUtf8();
        QVERIFY2(result.text == expected->text, what);
        QVERIFY2(result.count == expected->count, what);
        if (result.count > 0)
            QVERIFY2(undone(result, find, replacement) == expected->beforeLast, what);
    }
    // Guards against the skips above silently emptying the test: more than half of the 20000 cases
    // must really be compared.
    QVERIFY(compared > 10000);
}

void TestTextReplace::endsWhenReplacementHoldsSearchString() {
    // Replacing again from the start would never end; each occurrence is replaced once.
    QRandomGenerator random(4242);
    for (int i = 0; i < 5000; ++i) {
        const QString text = randomText(random, 0, 12);
        const QString find = randomText(random, 1, 2);
        // The replacement always contains `find`, with up to two random letters on each side.
        const QString replacement = randomText(random, 0, 2) + find + randomText(random, 0, 2);
        const qsizetype start = random.bounded(int(text.size()) + 1);
        const StepResult expected = plainByHand(text, start, find, replacement);
        const Replacement result = replaceAll(text, start, find, replacement);
        const QByteArray what = QStringLiteral("%1 from %2: %3 by %4")
                                    .arg(text)
                                    .arg(start)
                                    .arg(find, replacement)
                                    .toUtf8();
        QVERIFY2(result.text == expected.text, what);
        QVERIFY2(result.count == expected.count, what);
        if (result.count > 0)
            QVERIFY2(undone(result, find, replacement) == expected.beforeLast, what);
    }
}

void TestTextReplace::endsWhenReplacementsKeepGrowing() {
    // Step by step, every "a" before the "b" would double the text: 2^40 characters here.
    const QString text = QString(40, u'a') + u'b';
    // Only the "ab" at 39 is replaced: a count of 1, with `last` at 39, even though the result has
    // a new "ab" at 38.
    const Replacement result = replaceAll(text, 0, QStringLiteral("ab"), QStringLiteral("bbaa"));
    QCOMPARE(result.text, QString(39, u'a') + QStringLiteral("bbaa"));
    QCOMPARE(result.count, qsizetype(1));
    QCOMPARE(result.last, qsizetype(39));
}

QTEST_APPLESS_MAIN(TestTextReplace)
#include "test_text_replace.moc"
