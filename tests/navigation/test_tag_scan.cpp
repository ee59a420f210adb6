/*
 * Data-driven Qt tests for the three tag scans: `selectTag`, `eraseTag` and `anchorTarget`. Each
 * `_data` slot builds rows of marked text in which "|" is the caret and, for anchors, "^" is the
 * expected landing place. `MarkedText` splits the markers out into plain text, `caret` and `mark`.
 * The matching test slot runs one scan on that text and checks its outcome and offsets. Erasures
 * are checked by replaying their edit through `applied`, which gives the text and caret the user
 * would see. The last test repeats each scan at offsets past 65535.
 */
#include "applied_edit.h"
#include "marked_text.h"
#include "navigation/tag_scan.h"

#include <QTest>

using Selection = TagSelection::Outcome;
using Erasure = TagErasure::Outcome;

// QTest runs the private slots in the order they are declared and feeds each one the rows from its
// `_data` partner.
class TestTagScan : public QObject {
    Q_OBJECT
  private slots:
    void selectTagFindsBrackets_data();
    void selectTagFindsBrackets();
    void eraseTagByNeighbours_data();
    void eraseTagByNeighbours();
    void anchorTargetFollowsLink_data();
    void anchorTargetFollowsLink();
    void scansHaveNoSixteenBitLimit();
};

void TestTagScan::selectTagFindsBrackets_data() {
    // "|" is the caret; `selected` is what ends up selected, or the caret position for failures.
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("selected");
    // The expected `got.start`, which is checked for every row, failures included: 0 for
    // NoOpenBracket, and the found "<" for NoCloseBracket ("x<b|" gives 1).
    QTest::addColumn<int>("start");

    QTest::newRow("caret at start") << "|<b>x" << int(Selection::NoOpenBracket) << "" << 0;
    QTest::newRow("no < at all") << "ab|c" << int(Selection::NoOpenBracket) << "" << 0;
    // The open bracket is searched backwards from the caret, and a ">" met on the way does not end
    // that search.
    QTest::newRow("> before caret does not stop the search")
        << "x>|y<b>" << int(Selection::NoOpenBracket) << "" << 0;
    QTest::newRow("just after a tag") << "<b>|xy" << int(Selection::Selected) << "<b>" << 0;
    QTest::newRow("inside a tag") << "x<a hr|ef=y>z" << int(Selection::Selected) << "<a href=y>"
                                  << 1;
    // A "<" just before the caret counts as the opening, but one at the caret does not (see "caret
    // at start").
    QTest::newRow("just after <") << "<|b>" << int(Selection::Selected) << "<b>" << 0;
    // The close is the first ">" from the character before the caret onwards, so here the
    // selection runs from 0 past "</b" to its ">" at 10.
    QTest::newRow("text between tags")
        << "<b>wo|rd</b>" << int(Selection::Selected) << "<b>word</b>" << 0;
    QTest::newRow("after the last tag") << "<b>x</b>|" << int(Selection::Selected) << "</b>" << 4;
    // The ">" at index 4 is the character just before the caret (5), so the search for the close
    // still finds it.
    QTest::newRow("> between < and caret") << "<i>a>|b" << int(Selection::Selected) << "<i>a>" << 0;
    QTest::newRow("no > after caret") << "x<b|" << int(Selection::NoCloseBracket) << "" << 1;
    // The only ">" is at 2, before the character before the caret (5), so no close is found and
    // `start` stays at the "<" at 4.
    QTest::newRow("> only before caret") << "<b>x<i|y" << int(Selection::NoCloseBracket) << "" << 4;
}

void TestTagScan::selectTagFindsBrackets() {
    QFETCH(QString, marked);
    QFETCH(int, outcome);
    QFETCH(QString, selected);
    QFETCH(int, start);
    const MarkedText in(marked);
    const TagSelection got = selectTag(in.text, in.caret);
    QCOMPARE(int(got.outcome), outcome);
    if (got.outcome == Selection::Selected) {
        QCOMPARE(in.text.mid(got.start, got.length), selected);
        // Together with the check below, this pins the selection to the occurrence of `selected`
        // at `start`, not just to equal text.
        QCOMPARE(got.start, int(in.text.indexOf(selected, start)));
    }
    QCOMPARE(got.start, start);
}

void TestTagScan::eraseTagByNeighbours_data() {
    // `after` is the new text with "|" at the new caret (only the caret for NoBracket).
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("focus");

    // Just after a ">": the caret keeps its offset, clamped to the end.
    QTest::newRow("after tag, clamped") << "<b>|xy" << int(Erasure::Erased) << "xy|" << true;
    QTest::newRow("after tag, keeps offset")
        << "ab<b>|hello" << int(Erasure::Erased) << "abhel|lo" << true;
    QTest::newRow("after tag, selection ignored")
        << "<i>|<b>" << int(Erasure::Erased) << "<b>|" << true;
    QTest::newRow("> with no <") << "b>|x" << int(Erasure::NoBeginning) << "" << false;
    // Just after a "<".
    QTest::newRow("after <") << "<|b>more" << int(Erasure::Erased) << "m|ore" << false;
    QTest::newRow("after <, far >")
        << "xy<|a href=z>tail" << int(Erasure::Erased) << "xyt|ail" << false;
    QTest::newRow("after <, no >") << "x<|b" << int(Erasure::NoEnd) << "" << false;
    QTest::newRow("after <, at end") << "x<|" << int(Erasure::NoEnd) << "" << false;
    // Just before a ">".
    QTest::newRow("before >") << "<b|>xy" << int(Erasure::Erased) << "|xy" << true;
    QTest::newRow("before >, mid text") << "ab<i|>cd" << int(Erasure::Erased) << "ab|cd" << true;
    QTest::newRow("before >, no <") << "ab|>cd" << int(Erasure::NoBeginning) << "" << false;
    // Anywhere else: the nearest bracket before the caret decides.
    QTest::newRow("inside tag") << "xx<a h|ref>0123456789" << int(Erasure::Erased)
                                << "xx0123|456789" << true;
    QTest::newRow("inside tag, clamped") << "<a hr|ef=x>t" << int(Erasure::Erased) << "t|" << true;
    // A tag with no ">" still counts as erased: "c" remains, and caret 2 is clamped to 1.
    QTest::newRow("inside tag, no >") << "<b|c" << int(Erasure::Erased) << "c|" << true;
    // The nearest bracket before the caret is a ">", so the caret is in text rather than in a tag.
    QTest::newRow("text after a tag") << "</b>te|xt" << int(Erasure::NotInTag) << "" << false;
    // NoBracket still carries an edit whose caret is checked ("pl|" keeps caret 2), but its text
    // is not compared.
    QTest::newRow("no bracket") << "pl|ain" << int(Erasure::NoBracket) << "pl|" << true;
    QTest::newRow("caret at start") << "|<b>" << int(Erasure::NoBracket) << "|" << true;
    QTest::newRow("empty text") << "|" << int(Erasure::NoBracket) << "|" << true;
}

void TestTagScan::eraseTagByNeighbours() {
    QFETCH(QString, marked);
    QFETCH(int, outcome);
    QFETCH(QString, after);
    QFETCH(bool, focus);
    const MarkedText in(marked);
    const TagErasure got = eraseTag(in.text, in.caret);
    QCOMPARE(int(got.outcome), outcome);
    // `focusText` is compared for every row, whatever the outcome.
    QCOMPARE(got.focusText, focus);
    // Only these two outcomes carry an edit worth replaying. For NoBracket the expected string
    // holds only the caret, so only the caret is compared.
    if (got.outcome == Erasure::Erased || got.outcome == Erasure::NoBracket) {
        const MarkedText expected(after);
        const Applied edit = applied(in.text, in.caret, got.edit);
        if (got.outcome == Erasure::Erased)
            QCOMPARE(edit.text, expected.text);
        QCOMPARE(edit.caret, expected.caret);
    }
}

void TestTagScan::anchorTargetFollowsLink_data() {
    // "|" is the caret, "^" where it should land; no "^" means a beep.
    QTest::addColumn<QString>("marked");

    // The landing place is the first character inside the quoted name value, just after its
    // opening quote.
    QTest::newRow("anchor before link") << R"(<a name="^top">Top</a><p><a href="#top">go| up</a>)";
    QTest::newRow("anchor after link") << R"(<a href="#end">g|o</a> <a name="^end">)";
    QTest::newRow("letter case ignored") << R"(<A NAME="^Top">x</A><A HREF="#TOP">g|o</A>)";
    QTest::newRow("caret inside the link tag") << R"(<a name="^top">x</a><a hr|ef="#top">)";
    // The row's name says the target is the first quoted value equal to the name, in any attribute
    // of any tag. Here that is `alt` in `img`, ahead of the real anchor.
    QTest::newRow("first quoted name, any attribute")
        << R"(<img alt="^top"><a name="top">x</a><a href="#top">g|o</a>)";
    // Offsets are QString positions, unchanged by the non-ASCII text before them, and the case of
    // "Zoë" against "zoë" is ignored as well.
    QTest::newRow("offsets kept past non-ASCII text")
        << R"(<p>Ünïcode İ <a name="^Zoë">x</a> <a href="#zoë">g|o</a>)";
    // A target with no "#" lands on the start of the link's own href value.
    QTest::newRow("other file finds its own href") << R"(<a href="^page.htm">g|o</a>)";
    QTest::newRow("no such name") << R"(<a href="#nowhere">g|o</a>)";
    QTest::newRow("caret at start") << R"(|<a name="top"><a href="#top">)";
    QTest::newRow("no < before caret") << R"(g|o <a name="top"><a href="#top">)";
    // Only the nearest tag before the caret is looked at; here it is `<b>`, so there is no link to
    // follow.
    QTest::newRow("nearest tag is bold") << R"(<a name="top">x</a><a href="#top"><b>go|</b></a>)";
    QTest::newRow("nearest tag is not a") << R"(<a name="top">x</a><p href="#top">g|o)";
    // This row and the five after it each break the link's form (a space around "=", no ">", no
    // closing quote, an empty value or no href), and every one of them beeps.
    QTest::newRow("space before equals") << R"(<a name="top">x</a><a href ="#top">g|o</a>)";
    QTest::newRow("space after equals") << R"(<a name="top">x</a><a href= "#top">g|o</a>)";
    QTest::newRow("no > after link") << R"(<a name="top">x</a><a href="#top" g|o)";
    QTest::newRow("no closing quote") << R"(<a name="top">x</a><a href="#top>g|o</a>)";
    QTest::newRow("empty value") << R"(<a name="">x</a><a href="">g|o</a>)";
    QTest::newRow("no href") << R"(<a name="top">x</a><a x"top">g|o</a>)";
    QTest::newRow("tag ends at <") << R"(<a name="top"><|)";
}

void TestTagScan::anchorTargetFollowsLink() {
    QFETCH(QString, marked);
    const MarkedText in(marked);
    const std::optional<int> got = anchorTarget(in.text, in.caret);
    // A row with no "^" leaves `mark` negative, which means no target.
    if (in.mark < 0)
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got, std::optional<int>(in.mark));
}

void TestTagScan::scansHaveNoSixteenBitLimit() {
    // Tags and anchors beyond offset 65535 are found like any other.
    const QString filler(70000, u'x');
    const QString text = QStringLiteral("<a name=\"far\">") + filler + QStringLiteral("<b>") +
                         filler + QStringLiteral("<a href=\"#far\">go</a>");
    const int boldAt = static_cast<int>(text.indexOf(QLatin1String("<b>")));

    // The caret is two characters into the first filler after "<b>"; the next ">" closes the
    // 15-character link tag after the second filler.
    const TagSelection selected = selectTag(text, boldAt + 5);
    QCOMPARE(selected.start, boldAt);
    // The length is "<b>" (3), the filler (70000) and the 15-character `<a href="#far">` written
    // as 1 + 14.
    QCOMPARE(selected.length, 3 + 70000 + 1 + 14);

    // The caret sits just after the ">" of "<b>", so the erasure removes exactly those three
    // characters.
    const TagErasure erased = eraseTag(text, boldAt + 3);
    QCOMPARE(applied(text, boldAt + 3, erased.edit).text, QString(text).remove(boldAt, 3));

    // size − 5 puts the caret between "g" and "o" of "go". Index 9 is the "f" of "far", just
    // inside the quote of the first tag.
    QCOMPARE(anchorTarget(text, static_cast<int>(text.size()) - 5), std::optional<int>(9));
}

QTEST_APPLESS_MAIN(TestTagScan)
#include "test_tag_scan.moc"
