/*
 * Tests the HTML completion helpers on marked sample text, where "|" marks the caret and "^" a
 * second offset that each test reads differently. MarkedBytes turns each marked string into UTF-8
 * bytes with byte offsets. Those bytes and offsets feed findTagContext, openElements, the
 * closing-tag functions, matchTag, suggestionsFor and acceptedEdit. The suggestion and acceptance
 * tests share one HtmlFacts table, parsed once from the shipped facts file. A second test class
 * checks that file's contents, how a malformed line is reported, and how characters are rendered
 * for display. A custom main runs both classes.
 */
#include "completion/closing_tags.h"
#include "completion/html_facts.h"
#include "completion/suggestions.h"
#include "completion/tag_context.h"
#include "completion/tag_match.h"
#include "core/data_file.h"
#include "marked_text.h"

#include <QtTest>

namespace {

using Place = TagContext::Place;

// Void element names passed to every call that must know which tags never take an end tag. The
// tests pass this list directly rather than reading it from the facts file.
const QList<QByteArray> voids = {"area",  "base", "br",   "col",    "embed", "hr", "img",
                                 "input", "link", "meta", "source", "track", "wbr"};

// The marked text as UTF-8, with the marks as byte offsets.
struct MarkedBytes {
    // Marked text with both marks removed, as UTF-8 bytes, because the functions under test work
    // on byte offsets.
    QByteArray text;
    // Byte offset of "|", or -1 when the text has no caret mark.
    qsizetype caret = -1;
    // Byte offset of "^", or -1 when absent, so that context() skips the word-start check.
    qsizetype mark = -1;
    explicit MarkedBytes(const QString& marked) {
        const MarkedText m(marked);
        text = m.text.toUtf8();
        // MarkedText gives offsets in UTF-16 units, so the prefix is re-encoded to count its
        // bytes. For example, "é|" has the caret at 1 in UTF-16, but "é" is two UTF-8 bytes, so
        // caret becomes 2.
        caret = m.caret < 0 ? -1 : m.text.first(m.caret).toUtf8().size();
        mark = m.mark < 0 ? -1 : m.text.first(m.mark).toUtf8().size();
    }
    // Text up to the caret. Only this part is given to findTagContext and openElements.
    QByteArrayView before() const { return QByteArrayView(text).first(caret); }
    // Text from the caret on, which the closing-tag functions use to see what already follows.
    QByteArrayView after() const { return QByteArrayView(text).sliced(caret); }
};

const HtmlFacts& shippedFacts() {
    // A function-local static, so the file is read and parsed on the first call only, and every
    // later suggestion test shares the same table.
    static const HtmlFacts facts = [] {
        const DataFileRead read =
            readDataFile(QStringLiteral(TAGSMITH_DATA "/html/html_facts.txt"), SmallDataFileBytes);
        return parseHtmlFacts(QString::fromUtf8(read.bytes)).facts;
    }();
    return facts;
}

// Returns the row strings of the first count suggestions. The count is capped at the list size, so
// asking for more rows than exist returns them all.
QStringList rowsOf(const QList<Suggestion>& suggestions, int count) {
    QStringList rows;
    for (const Suggestion& s : suggestions.first(std::min<qsizetype>(count, suggestions.size())))
        rows << s.row;
    return rows;
}

} // namespace

// Where the caret stands, read back from it: "|" is the caret and "^" where the word being
// typed begins.
class TestTagContext : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives the expected place, the element and attribute being edited, and the attribute
    // names already written in the tag. Element and attribute names are expected in lower case, as
    // the upper-case rows show.
    void context_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<Place>("place");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QByteArrayList>("written");
        const QByteArrayList none;
        QTest::newRow("a tag begun")
            << "<p>text <^|" << Place::ElementName << QByteArray() << QByteArray() << none;
        QTest::newRow("letters typed")
            << "<^di|" << Place::ElementName << QByteArray() << QByteArray() << none;
        QTest::newRow("an end tag")
            << "<ul><li>x</^|" << Place::EndTagName << QByteArray() << QByteArray() << none;
        QTest::newRow("an end tag typed on")
            << "</^ul|" << Place::EndTagName << QByteArray() << QByteArray() << none;
        QTest::newRow("after the name and a space")
            << "<a ^|" << Place::AttributeName << QByteArray("a") << QByteArray() << none;
        QTest::newRow("after written attributes, upper case")
            << "<A HREF=\"x\" Title='t' ^ta|" << Place::AttributeName << QByteArray("a")
            << QByteArray() << QByteArrayList{"href", "title"};
        QTest::newRow("a bare attribute, a tag over lines")
            << "<input\r\n  disabled\n\t^|" << Place::AttributeName << QByteArray("input")
            << QByteArray() << QByteArrayList{"disabled"};
        QTest::newRow("a quoted value")
            << "<input type=\"^ch|" << Place::AttributeValue << QByteArray("input")
            << QByteArray("type") << QByteArrayList{"type"};
        QTest::newRow("a value of several words")
            << "<a rel='noopener ^no|" << Place::AttributeValue << QByteArray("a")
            << QByteArray("rel") << QByteArrayList{"rel"};
        QTest::newRow("an unquoted value")
            << "<form method=^p|" << Place::AttributeValue << QByteArray("form")
            << QByteArray("method") << QByteArrayList{"method"};
        QTest::newRow("a reference")
            << "caf&^eacu|" << Place::Reference << QByteArray() << QByteArray() << none;
        QTest::newRow("a reference in a value")
            << "<a href=\"?a=1&^|" << Place::Reference << QByteArray() << QByteArray() << none;
        QTest::newRow("text after a tag")
            << "<p class=\"a>b\">text|" << Place::Text << QByteArray() << QByteArray() << none;
        QTest::newRow("right after a value's quote")
            << "<a href=\"x\"|" << Place::InTag << QByteArray("a") << QByteArray()
            << QByteArrayList{"href"};
        QTest::newRow("a less-than sign in text")
            << "if a < |" << Place::Text << QByteArray() << QByteArray() << none;
        QTest::newRow("a doctype")
            << "<!DOCTYPE |" << Place::Text << QByteArray() << QByteArray() << none;
        QTest::newRow("in a comment")
            << "<!-- <p |" << Place::Comment << QByteArray() << QByteArray() << none;
        QTest::newRow("an unclosed comment, tags after it")
            << "<!-- x <b>y</b> <|" << Place::Comment << QByteArray() << QByteArray() << none;
        QTest::newRow("after a closed comment")
            << "<!-- a --><^|" << Place::ElementName << QByteArray() << QByteArray() << none;
        QTest::newRow("a \"<\" in a script")
            << "<script>if (a <b|" << Place::Script << QByteArray() << QByteArray() << none;
        QTest::newRow("in the script's start tag")
            << "<SCRIPT ^|" << Place::AttributeName << QByteArray("script") << QByteArray() << none;
        QTest::newRow("after a script") << "<script>x</script><^|" << Place::ElementName
                                        << QByteArray() << QByteArray() << none;
        QTest::newRow("in a style sheet")
            << "<style>p > a { color: |" << Place::Style << QByteArray() << QByteArray() << none;
    }
    // wordStart is compared only for rows that carry a "^".
    void context() {
        QFETCH(QString, marked);
        QFETCH(Place, place);
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArrayList, written);
        const MarkedBytes m(marked);
        const TagContext found = findTagContext(m.before());
        QCOMPARE(found.place, place);
        if (m.mark >= 0)
            QCOMPARE(found.wordStart, m.mark);
        QCOMPARE(found.element, element);
        QCOMPARE(found.attribute, attribute);
        // written is converted to a QByteArrayList so that QCOMPARE compares it with the column's
        // type.
        QCOMPARE(QByteArrayList(found.written), written);
    }

    // The context of a key is found from a window of the text before the caret, whatever lies
    // further back: a line of megabytes ending in a tag.
    void aLongLineIsReadOnlyNearTheCaret() {
        // The page is 50 million bytes. Only its last ContextBytes bytes are passed, as the editor
        // would pass them.
        const QByteArray page = QByteArray(50 * 1000 * 1000, 'x') + "<a hr";
        const QByteArrayView window = QByteArrayView(page).last(ContextBytes);
        const TagContext found = findTagContext(window);
        QCOMPARE(found.place, Place::AttributeName);
        QCOMPARE(found.element, QByteArray("a"));
        // "hr" is the last two bytes of the window, so the word starts at ContextBytes - 2.
        QCOMPARE(found.wordStart, ContextBytes - 2);
    }

    void openElements_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QByteArrayList>("open");
        // The expected list runs innermost first. "p" is closed before the caret, so the innermost
        // open element is "div".
        QTest::newRow("nested") << "<html><body><div><p>x</p>|"
                                << QByteArrayList{"div", "body", "html"};
        // End tags pair with the nearest open element of the same name, so the inner div closes
        // and the outer one stays open.
        QTest::newRow("same names nested") << "<div><div></div>|" << QByteArrayList{"div"};
        QTest::newRow("void, self-closed, comments and scripts count for nothing")
            << "<ul><li><br><img src=x/><x-y/><!-- <p> --><script>'<b>'</script>|"
            << QByteArrayList{"li", "ul"};
        // Names are returned with the case they were written in, not lower-cased.
        QTest::newRow("as written") << "<DIV><Span>|" << QByteArrayList{"Span", "DIV"};
        QTest::newRow("nothing open") << "<p>a</p>|" << QByteArrayList{};
    }
    void openElements() {
        QFETCH(QString, marked);
        QFETCH(QByteArrayList, open);
        const MarkedBytes m(marked);
        QCOMPARE(QByteArrayList(::openElements(m.before(), voids)), open);
    }

    // Typing ">" and "</" with closing tags on: "|" is the caret after the key, the text after
    // it what follows the caret.
    void closingTags_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("a start tag") << "<p>|" << QByteArray("</p>");
        QTest::newRow("with attributes") << "<a href=\"x\" title='y'>|" << QByteArray("</a>");
        QTest::newRow("an unquoted value") << "<td class=c>|" << QByteArray("</td>");
        QTest::newRow("upper case kept") << "<DIV ID=\"x\">|" << QByteArray("</DIV>");
        QTest::newRow("a \">\" inside quotes") << "<a title=\"1 >|" << QByteArray();
        QTest::newRow("after a \">\" inside quotes")
            << "<a title=\"1 > 0\">|" << QByteArray("</a>");
        QTest::newRow("void") << "<br>|" << QByteArray();
        QTest::newRow("void, upper case") << "<IMG SRC=\"a.png\">|" << QByteArray();
        QTest::newRow("self-closed") << "<x-icon />|" << QByteArray();
        QTest::newRow("in a comment") << "<!-- <p>|" << QByteArray();
        QTest::newRow("in a script") << "<script>if (a<b>|" << QByteArray();
        QTest::newRow("in a style sheet") << "<style>p>|" << QByteArray();
        QTest::newRow("the script tag itself") << "<script>|" << QByteArray("</script>");
        QTest::newRow("already closed") << "<b>|</b> and more" << QByteArray();
        QTest::newRow("already closed, other case") << "<b>|</B>" << QByteArray();
        // Only an end tag for the same element, in any letter case, counts as already closed. Here
        // "</i>" does not match, so "</b>" is still inserted.
        QTest::newRow("a different end tag follows") << "<b>|</i>" << QByteArray("</b>");
        QTest::newRow("an end tag") << "</p>|" << QByteArray();
        QTest::newRow("text") << "a > b|" << QByteArray();
        QTest::newRow("a doctype") << "<!DOCTYPE html>|" << QByteArray();
        // With "<div><p>x" before the caret, the innermost open element is p, so "p>" finishes the
        // tag.
        QTest::newRow("typed \"</\"") << "<div><p>x</|" << QByteArray("p>");
        QTest::newRow("typed \"</\", closed ones passed")
            << "<ul><li>a</li></|" << QByteArray("ul>");
        QTest::newRow("typed \"</\", nothing open") << "<p>a</p></|" << QByteArray();
        QTest::newRow("typed \"</\" in a script") << "<script>s = \"</|" << QByteArray();
        // A name already follows the caret, so nothing is added.
        QTest::newRow("typed \"</\", a name follows") << "<b>x</|b>" << QByteArray();
        QTest::newRow("typed \"</\" in a tag") << "<a title=\"</|" << QByteArray();
    }
    void closingTags() {
        QFETCH(QString, marked);
        QFETCH(QByteArray, inserted);
        const MarkedBytes m(marked);
        // The sample decides which key was typed. Text ending in ">" tests endTagForTypedBracket,
        // and anything else tests nameForTypedEndTag after "</". An empty result means nothing is
        // inserted.
        const QByteArray found = m.before().endsWith('>')
                                     ? endTagForTypedBracket(m.before(), m.after(), voids)
                                     : nameForTypedEndTag(m.before(), m.after(), voids);
        QCOMPARE(found, inserted);
    }

    // The tag the caret stands in ("|") and its partner, which begins at "^".
    void matchingTag_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<TagMatch::Outcome>("outcome");
        QTest::addColumn<qsizetype>("tagLength");
        QTest::addColumn<qsizetype>("partnerLength");
        using O = TagMatch::Outcome;
        // Lengths are in bytes. "<div>" is 5 and "</div>" is 6, and the partner starts at "^",
        // byte 6.
        QTest::newRow("start tag")
            << "<d|iv>x^</div>" << O::Matched << qsizetype(5) << qsizetype(6);
        QTest::newRow("just after the >")
            << "<b>|x^</b>" << O::Matched << qsizetype(3) << qsizetype(4);
        QTest::newRow("end tag") << "^<b>x</b|>" << O::Matched << qsizetype(4) << qsizetype(3);
        QTest::newRow("nested same names, outer")
            << "<di|v><div></div><div>x</div>^</div>" << O::Matched << qsizetype(5) << qsizetype(6);
        QTest::newRow("nested same names, inner end")
            << "<div>^<div a=\"1\">x</div|></div>" << O::Matched << qsizetype(6) << qsizetype(11);
        // The tag "<UL\r\n class=\"a>b\">" is 18 bytes, because the ">" inside quotes does not end
        // it. "</ul>" still matches "<UL" in spite of the case.
        QTest::newRow("across lines, letter case ignored")
            << "<UL\r\n class=\"a>b\"|>\r\n<li>x\r\n^</ul>" << O::Matched << qsizetype(18)
            << qsizetype(5);
        QTest::newRow("comments and scripts skipped")
            << "<p|><!-- </p> --><script>'</p>'</script>^</p>" << O::Matched << qsizetype(3)
            << qsizetype(4);
        QTest::newRow("the script's own end tag") << "<scr|ipt>if (a<b) x = '<p>';^</script>"
                                                  << O::Matched << qsizetype(8) << qsizetype(9);
        QTest::newRow("void") << "<b|r>" << O::Void << qsizetype(4) << qsizetype(0);
        QTest::newRow("self-closed") << "<x-y /|>" << O::Void << qsizetype(7) << qsizetype(0);
        QTest::newRow("unclosed") << "<p|>text" << O::Unmatched << qsizetype(3) << qsizetype(0);
        QTest::newRow("end tag without start")
            << "</div|>" << O::Unmatched << qsizetype(6) << qsizetype(0);
        QTest::newRow("in text") << "<p>te|xt</p>" << O::NotInTag << qsizetype(0) << qsizetype(0);
        QTest::newRow("before the <") << "|<p></p>" << O::NotInTag << qsizetype(0) << qsizetype(0);
        QTest::newRow("in a comment")
            << "<!-- <p|> --></p>" << O::NotInTag << qsizetype(0) << qsizetype(0);
        QTest::newRow("an unclosed tag")
            << "<p cla|" << O::NotInTag << qsizetype(0) << qsizetype(0);
    }
    void matchingTag() {
        QFETCH(QString, marked);
        QFETCH(TagMatch::Outcome, outcome);
        QFETCH(qsizetype, tagLength);
        QFETCH(qsizetype, partnerLength);
        const MarkedBytes m(marked);
        // matchTag is given the whole text and the caret offset, not just the text before the
        // caret.
        const TagMatch found = matchTag(m.text, m.caret, voids);
        QCOMPARE(found.outcome, outcome);
        QCOMPARE(found.tag.length, tagLength);
        // partner is checked only for Matched rows. For the other outcomes only the tag length is
        // checked.
        if (outcome == TagMatch::Outcome::Matched) {
            QCOMPARE(found.partner.from, m.mark);
            QCOMPARE(found.partner.length, partnerLength);
        }
    }

    // A window that the page goes on past: no partner in it means none was found, not none.
    void aPartnerBeyondTheWindowIsGivenUp() {
        // The start tag is followed by 1000 bytes of text and no end tag.
        const QByteArray text = "<div>" + QByteArray(1000, 'x');
        // The two calls differ only in the last argument. With false, running out of text gives
        // GaveUp. With true, the same text is reported as Unmatched.
        QCOMPARE(matchTag(text, 2, voids, true, false).outcome, TagMatch::Outcome::GaveUp);
        QCOMPARE(matchTag(text, 2, voids, true, true).outcome, TagMatch::Outcome::Unmatched);
    }

    // The rows for a few places, from the shipped facts.
    void rows_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QStringList>("firstRows");
        QTest::addColumn<int>("count");
        // A count of -1 skips the size check. Otherwise the whole list must have exactly that many
        // rows. Only the listed first rows are compared by content.
        QTest::newRow("elements") << "<|" << QStringList{"a", "abbr", "address"} << 114;
        QTest::newRow("end tag: the innermost open first")
            << "<ul><li>x</li></|" << QStringList{"ul", "a", "abbr"} << 114;
        QTest::newRow("attributes: the element's, then the global ones, less those written")
            << "<a href=\"x\" |" << QStringList{"target", "download", "ping"} << -1;
        QTest::newRow("keywords") << "<button type=\"|" << QStringList{"submit", "reset", "button"}
                                  << 3;
        QTest::newRow("global keywords") << "<p dir=|" << QStringList{"ltr", "rtl", "auto"} << 3;
        QTest::newRow("a value without keywords") << "<a href=\"|" << QStringList{} << 0;
        // A reference row is the name, two spaces, then the characters it stands for.
        QTest::newRow("references, with their characters")
            << "&|" << QStringList{"Aacute;  \u00c1", "aacute;  \u00e1", "Abreve;  \u0102"} << 2125;
        QTest::newRow("in a comment") << "<!-- <|" << QStringList{} << 0;
    }
    void rows() {
        QFETCH(QString, marked);
        QFETCH(QStringList, firstRows);
        QFETCH(int, count);
        const MarkedBytes m(marked);
        const TagContext context = findTagContext(m.before());
        QList<QByteArray> open;
        if (context.place == Place::EndTagName)
            open = ::openElements(m.before().first(context.wordStart - 2), voids);
        const QList<Suggestion> rows = suggestionsFor(context, shippedFacts(), open);
        QCOMPARE(rowsOf(rows, int(firstRows.size())), firstRows);
        if (count >= 0)
            QCOMPARE(rows.size(), count);
    }

    // The tag has type and CLASS written, the second in upper case, so names already written are
    // left out regardless of case.
    void attributesLeaveOutThoseWritten() {
        const MarkedBytes m(QStringLiteral("<input type=\"text\" CLASS=a |"));
        const QList<Suggestion> rows =
            suggestionsFor(findTagContext(m.before()), shippedFacts(), {});
        const QStringList names = rowsOf(rows, int(rows.size()));
        QVERIFY(names.contains("value") && names.contains("onclick") && names.contains("data-"));
        QVERIFY(!names.contains("type") && !names.contains("class"));
        // "form" is counted rather than just looked for, to prove it appears as exactly one row.
        QCOMPARE(names.count("form"), 1);
    }

    // What goes in when a row is chosen, and where the caret stays ("|" in the expected text).
    void accepted_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an element") << "<di|"
                                    << "div"
                                    << "<div|";
        QTest::newRow("typed in upper case") << "<DI|"
                                             << "div"
                                             << "<DIV|";
        QTest::newRow("an attribute with its quotes") << "<a hr|"
                                                      << "href"
                                                      << "<a href=\"|\"";
        QTest::newRow("a bare attribute") << "<input dis|"
                                          << "disabled"
                                          << "<input disabled|";
        QTest::newRow("data-") << "<p d|"
                               << "data-"
                               << "<p data-|";
        QTest::newRow("an end tag") << "<b>x</|"
                                    << "b"
                                    << "<b>x</b>|";
        QTest::newRow("an end tag, \">\" already there") << "<b>x</|>"
                                                         << "b"
                                                         << "<b>x</b>|";
        QTest::newRow("a keyword") << "<input type=\"ch|\""
                                   << "checkbox"
                                   << "<input type=\"checkbox|\"";
        QTest::newRow("a reference") << "&e|"
                                     << "eacute;  \u00e9"
                                     << "&eacute;|";
    }
    // Finds the chosen row by its exact text, builds the edit as the editor would, applies it to
    // the text, and puts "|" at the resulting caret for comparison.
    void accepted() {
        QFETCH(QString, marked);
        QFETCH(QString, row);
        QFETCH(QString, expected);
        const MarkedBytes m(marked);
        const TagContext context = findTagContext(m.before());
        const QList<Suggestion> rows = suggestionsFor(context, shippedFacts(), {});
        const auto chosen = std::find_if(rows.cbegin(), rows.cend(),
                                         [&](const Suggestion& s) { return s.row == row; });
        QVERIFY(chosen != rows.cend());
        const QString typed =
            QString::fromUtf8(m.text.sliced(context.wordStart, m.caret - context.wordStart));
        // The byte just after the caret, or 0 at the end of the text. For "<b>x</|>" it is '>',
        // and the expected "<b>x</b>|" shows no second ">" is added.
        const char next = m.caret < m.text.size() ? m.text.at(m.caret) : 0;
        const Utf8Edit edit = acceptedEdit(*chosen, context.wordStart, m.caret, typed, next);
        QByteArray result = m.text;
        result.replace(edit.from, edit.length, edit.bytes);
        // edit.caret.step is measured from the start of the replaced range, not from the start of
        // the text.
        result.insert(edit.from + edit.caret.step, '|');
        QCOMPARE(QString::fromUtf8(result), expected);
    }
};

// The facts file the program ships: where its facts come from, and the whole table of
// character references.
class TestHtmlFacts : public QObject {
    Q_OBJECT
  private slots:
    // Reads the file through the same reader and size limit as shippedFacts, but also checks that
    // the read and the parse both succeeded.
    void theShippedFileIsReadWhole() {
        const DataFileRead read =
            readDataFile(QStringLiteral(TAGSMITH_DATA "/html/html_facts.txt"), SmallDataFileBytes);
        QCOMPARE(read.status, DataFileRead::Status::Ok);
        const HtmlFactsRead parsed = parseHtmlFacts(QString::fromUtf8(read.bytes));
        QCOMPARE(parsed.outcome, HtmlFactsRead::Outcome::Read);
        const HtmlFacts& facts = parsed.facts;
        QVERIFY(facts.source.contains("HTML Living Standard"));
        // Only the shape of the date stamp in the source line is checked, so updating the file
        // does not break the test.
        QVERIFY(QRegularExpression("as of \\d{4}-\\d\\d-\\d\\d").match(facts.source).hasMatch());
        QCOMPARE(facts.references.size(), 2231);
        QCOMPARE(facts.voidElements.size(), 13);
        QVERIFY(facts.elements.contains("search") && !facts.elements.contains("font") &&
                !facts.elements.contains("center") && !facts.elements.contains("param"));
        QVERIFY(facts.globalAttributes.contains("onclick"));
        QVERIFY(facts.attributes.value("body").contains("onload") ||
                facts.globalAttributes.contains("onload"));
        // Linear search by exact name. A missing name gives an empty string, which then fails the
        // comparison.
        const auto find = [&](const QString& name) {
            for (const HtmlFacts::Reference& r : facts.references)
                if (r.name == name)
                    return r.characters;
            return QString();
        };
        QCOMPARE(find("amp;"), QStringLiteral("&"));
        QCOMPARE(find("amp"), QStringLiteral("&")); // the old form without ";" is kept
        QCOMPARE(find("NotEqualTilde;"), QStringLiteral("\u2242\u0338"));
        QCOMPARE(find("fopf;"), QString::fromUcs4(U"\U0001D557"));
        // keywordsOf depends on the element, so the same attribute can have keywords on one
        // element and none on another.
        QCOMPARE(facts.keywordsOf("input", "loading"), QStringList());
        QCOMPARE(facts.keywordsOf("img", "loading"), (QStringList{"lazy", "eager"}));
    }

    void aBrokenLineIsNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("an unknown kind") << "# c\nelement a href\nfoo bar\n" << 3;
        QTest::newRow("a code point that is none") << "entity x D800\n" << 1;
        QTest::newRow("a keyword line too short") << "keywords a\n" << 1;
    }
    void aBrokenLineIsNamed() {
        QFETCH(QString, text);
        QFETCH(int, line);
        const HtmlFactsRead parsed = parseHtmlFacts(text);
        QCOMPARE(parsed.outcome, HtmlFactsRead::Outcome::Malformed);
        QCOMPARE(parsed.line, line);
    }

    void charactersThatWouldNotShowAreNamed() {
        QCOMPARE(shownCharacters(QStringLiteral("\t")), QStringLiteral("U+0009"));
        // A character that would not show on its own, such as a tab or a combining mark, is
        // written as "U+" and hex. The other characters are kept as they are.
        QCOMPARE(shownCharacters(QStringLiteral("\u2242\u0338")), QStringLiteral("\u2242 U+0338"));
        QCOMPARE(shownCharacters(QStringLiteral("\u00e9")), QStringLiteral("\u00e9"));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestTagContext context;
    TestHtmlFacts facts;
    // "|" rather than "||" runs the second class even when the first fails. The exit code is
    // nonzero if either class fails.
    return QTest::qExec(&context, argc, argv) | QTest::qExec(&facts, argc, argv);
}

#include "test_tag_context.moc"
