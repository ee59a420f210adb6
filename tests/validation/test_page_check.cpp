/*
 * Checks that the page checker reports problems at the line and column the editor itself shows,
 * for every supported encoding and line end, after the page goes through the same encoder and
 * decoder that Open uses. problemPlaces turns each line and column into a byte range, and its
 * tests show how places beyond a line, beyond the text, inside a tab or on a multi-byte character
 * are clamped or widened. Further tests feed the checker NUL bytes and arbitrary binary input, and
 * confirm that tidyPage returns indented text for a clean page and nothing for a page with an
 * error.
 */
#include "core/text_control.h"
#include "faulty_page.h"
#include "files/document_file.h"
#include "validation/page_check.h"
#include "validation/problem_places.h"

#include <QTest>

namespace {

// One expected problem; they are compared by index, so the order of the list is the checker's
// order.
struct Expected {
    Problem::Kind kind;
    int line;
    int column;
    const char* word; // a word of the message
};

const QList<Expected> expectedProblems = {
    {Problem::Kind::Warning, 3, 17, "</b>"},   {Problem::Kind::Warning, 4, 4, "implicit"},
    {Problem::Kind::Error, 4, 5, "foo"},       {Problem::Kind::Warning, 4, 5, "discarding"},
    {Problem::Kind::Warning, 4, 11, "</foo>"},
};

} // namespace

class TestPageCheck : public QObject {
    Q_OBJECT

  private slots:
    // Every problem at the line and column the status area shows for its place, whatever the
    // file's encoding and line ends: the file goes through the document reader, as Open reads
    // it, and the caret put at each place reports that line and column.
    void positionsAreTheEditors_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<QString>("lineEnd");
        const struct {
            const char* name;
            FileFormat::Encoding encoding;
            bool mark;
        } encodings[] = {
            {"UTF-8", FileFormat::Encoding::Utf8, false},
            {"UTF-8 BOM", FileFormat::Encoding::Utf8, true},
            {"Windows-1252", FileFormat::Encoding::Windows1252, false},
            {"UTF-16 LE", FileFormat::Encoding::Utf16LE, true},
            {"UTF-16 BE", FileFormat::Encoding::Utf16BE, true},
        };
        const struct {
            const char* name;
            const char* text;
        } lineEnds[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
        for (const auto& e : encodings) {
            for (const auto& end : lineEnds) {
                // Five encodings times three line ends make 15 rows.
                QTest::addRow("%s, %s", e.name, end.name)
                    << static_cast<int>(e.encoding) << e.mark << QString::fromLatin1(end.text);
            }
        }
    }
    void positionsAreTheEditors() {
        QFETCH(int, encoding);
        QFETCH(bool, byteOrderMark);
        QFETCH(QString, lineEnd);
        FileFormat format;
        format.encoding = static_cast<FileFormat::Encoding>(encoding);
        format.byteOrderMark = byteOrderMark;
        format.lineEnd = lineEnd;
        format.finalLineEnd = lineEnd;
        // Windows-1252 cannot hold the four-byte character, so "x" is used; the expected columns
        // are the same either way.
        const QString wide = format.encoding == FileFormat::Encoding::Windows1252
                                 ? QStringLiteral("x")
                                 : QString::fromUtf8("\xF0\x9F\x98\x80");
        // Encoded and then decoded again, so the text is what Open would produce from such a file.
        const DecodedBytes decoded =
            decodeDocumentBytes(encodeDocument(faultyPage(lineEnd, wide), format));
        // The decoder must detect the encoding, including Windows-1252, which has no mark.
        QCOMPARE(decoded.format.encoding, format.encoding);

        const PageCheck check = checkPage(decoded.text);
        QCOMPARE(check.problems.size(), expectedProblems.size());
        QCOMPARE(check.errors, 1);
        QCOMPARE(check.warnings, 4);
        TextControl text;
        text.replaceBytes(0, 0, decoded.text);
        const QList<ProblemPlace> places = problemPlaces(decoded.text, check.problems);
        for (qsizetype i = 0; i < expectedProblems.size(); ++i) {
            const Problem& found = check.problems[i];
            const Expected& wanted = expectedProblems[i];
            QCOMPARE(found.kind, wanted.kind);
            QCOMPARE(found.line, wanted.line);
            QCOMPARE(found.column, wanted.column);
            QVERIFY2(found.message.contains(QLatin1String(wanted.word)), qPrintable(found.message));
            // The place's start must be the byte the text control computes for that line and
            // column.
            QCOMPARE(places[i].from, text.byteAtLineColumn(found.line, found.column));
            text.placeCaretAtByte(places[i].from);
            // caretLineColumn returns x as the column and y as the line.
            QCOMPARE(text.caretLineColumn(), QPoint(found.column, found.line));
        }
    }

    // Places the checker may give that the text does not quite have.
    void placesOutsideTheText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("length");
        // The tag at column 9 after a tab; a column inside the tab is the tab.
        QTest::newRow("after a tab") << QByteArray("\t<p>x") << 1 << 9 << qint64(1) << qint64(3);
        QTest::newRow("inside a tab") << QByteArray("a\tb c") << 1 << 5 << qint64(1) << qint64(2);
        // Past a line's end: its last character.
        QTest::newRow("past the line")
            << QByteArray("ab\r\ncd") << 1 << 9 << qint64(1) << qint64(1);
        QTest::newRow("past the text") << QByteArray("ab\ncd") << 7 << 1 << qint64(4) << qint64(1);
        // The empty second line gives its start, byte 2, with length 0.
        QTest::newRow("empty line") << QByteArray("a\n\nb") << 2 << 3 << qint64(2) << qint64(0);
        QTest::newRow("wide character")
            << QByteArray("\xF0\x9F\x98\x80<i>") << 1 << 1 << qint64(0) << qint64(4);
        QTest::newRow("empty text") << QByteArray() << 1 << 1 << qint64(0) << qint64(0);
    }
    void placesOutsideTheText() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(qint64, from);
        QFETCH(qint64, length);
        const QList<ProblemPlace> places =
            problemPlaces(text, {{Problem::Kind::Error, line, column, QString()}});
        QCOMPARE(places.size(), 1);
        QCOMPARE(places[0].from, from);
        QCOMPARE(places[0].length, length);
    }

    // A NUL byte does not end the page, and bytes that are no text are still checked.
    void oddBytesAreChecked() {
        const PageCheck withNul =
            checkPage(QByteArray("<!DOCTYPE html><title>t</title>\0<p>a<b>", 39));
        QVERIFY(std::any_of(withNul.problems.begin(), withNul.problems.end(),
                            [](const Problem& p) { return p.message.contains("</b>"); }));
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 7));
        DecodedBytes decoded = decodeDocumentBytes(binary);
        const PageCheck check = checkPage(decoded.text);
        QVERIFY(!check.problems.isEmpty());
    }

    // Tidy Up's page: indented, tabs and text kept, and nothing made of a page with errors.
    void tidiedPage() {
        const TidiedPage tidied =
            tidyPage("<!DOCTYPE html><title>t</title><p>x<b>y</b>\n<pre>\ta\n</pre>");
        QCOMPARE(tidied.check.errors, 0);
        // Missing html, head and body are added, children are indented by two spaces, the tab
        // inside pre is kept, and there is no final newline.
        QCOMPARE(tidied.text, QByteArray("<!DOCTYPE html>\n<html>\n<head>\n  <title>t</title>\n"
                                         "</head>\n<body>\n  <p>x<b>y</b></p>\n  <pre>\ta\n</pre>\n"
                                         "</body>\n</html>"));
        const TidiedPage refused = tidyPage("<p><foo>x</foo>");
        QCOMPARE(refused.check.errors, 1);
        // A page with one error gives empty text.
        QVERIFY(refused.text.isEmpty());
    }
};

// QTEST_MAIN supplies the application object and runs every slot.
QTEST_MAIN(TestPageCheck)
#include "test_page_check.moc"
