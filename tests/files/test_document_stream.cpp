/*
 * Checks that UTF-8 handling fed in pieces reaches the same result as handling the whole buffer at
 * once. `cuttings` turns each data row into many lists of pieces. `utf8Check` feeds each list to a
 * fresh `Utf8Check` and compares the result with Qt's own validity check of the whole buffer.
 * `stream` feeds each list to a fresh `Utf8DocumentStream` and compares its output and reported
 * format with `decodeDocumentBytes` on the whole file. Every failure message shows the cutting,
 * built by `shown`.
 */
#include "file_bytes.h"
#include "files/document_stream.h"

#include <QtTest>

namespace {

// `bytes` cut into pieces of `size` bytes, the last one shorter.
QList<QByteArray> piecesOf(const QByteArray& bytes, qsizetype size) {
    QList<QByteArray> pieces;
    // Empty input gives a list with no pieces; 5 bytes at size 2 give 2, 2 and 1 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += size)
        pieces << bytes.mid(at, size);
    return pieces;
}

// Every way of cutting `bytes` the tests try: in two anywhere, in three around every point,
// and into pieces of 1 to 4 bytes.
QList<QList<QByteArray>> cuttings(const QByteArray& bytes) {
    // The uncut buffer comes first, as a single piece.
    QList<QList<QByteArray>> all{{bytes}};
    // `at` runs up to the size itself, so one cutting has an empty first piece and another has an
    // empty last piece.
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        all << QList<QByteArray>{bytes.first(at), bytes.sliced(at)};
        // A three-way cut isolates the byte at `at`, so it only exists when such a byte does. For
        // 3 bytes this gives 1 + 4 + 3 + 4 = 12 cuttings in all.
        if (at + 1 <= bytes.size())
            all << QList<QByteArray>{bytes.first(at), bytes.sliced(at, 1), bytes.sliced(at + 1)};
    }
    // Sizes up to 4 split every UTF-8 character, whose encoding is at most four bytes long, at
    // each inner point.
    for (qsizetype size = 1; size <= 4; ++size)
        all << piecesOf(bytes, size);
    return all;
}

// Renders each piece in hex, joined by '|'; for example {"a", "\xc3\xa9"} becomes "61|c3a9", so a
// failure names the exact cut.
QString shown(const QList<QByteArray>& pieces) {
    QStringList parts;
    for (const QByteArray& piece : pieces)
        parts << QString::fromLatin1(piece.toHex());
    return parts.join(QLatin1Char('|'));
}

} // namespace

// A file read in pieces is judged and passed on exactly as the file read whole would be,
// wherever the pieces end: inside a character, between a CR and its LF, inside the mark.
class TestDocumentStream : public QObject {
    Q_OBJECT

  private slots:
    void utf8Check_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("plain <b>text</b>");
        QTest::newRow("two-byte characters") << QByteArray("caf\xc3\xa9 na\xc3\xafve");
        QTest::newRow("three-byte characters") << QByteArray("\xe2\x82\xac 5 \xe2\x86\x92 x");
        QTest::newRow("four-byte character") << QByteArray("a\xf0\x9f\x98\x80z");
        QTest::newRow("four-byte characters in a row")
            << QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x81");
        // The literal is split because the letters after the escape are hex digits and would
        // otherwise be read as part of it.
        QTest::newRow("invalid byte first") << QByteArray("\xff"
                                                          "abc");
        QTest::newRow("invalid byte last") << QByteArray("abc\xe9");
        QTest::newRow("lead byte without its continuation at the end") << QByteArray("abc\xe2\x82");
        QTest::newRow("continuation byte alone") << QByteArray("a\x80"
                                                               "b");
        QTest::newRow("character cut short by ASCII") << QByteArray("a\xe2\x82z\xac");
        QTest::newRow("overlong form") << QByteArray("a\xc0\xaf"
                                                     "b");
        QTest::newRow("overlong three-byte form") << QByteArray("a\xe0\x80\xaf");
        QTest::newRow("surrogate") << QByteArray("a\xed\xa0\x80z");
        QTest::newRow("beyond U+10FFFF") << QByteArray("a\xf4\x90\x80\x80");
        QTest::newRow("Windows-1252 text") << QByteArray("caf\xe9 \x80 5");
        // A QByteArray built from a plain literal ends at the first NUL, so rows holding NUL bytes
        // are built with `bytes()`.
        QTest::newRow("UTF-16 mark") << bytes("\xff\xfe"
                                              "a\0");
        QTest::newRow("empty") << QByteArray();
    }

    void utf8Check() {
        QFETCH(QByteArray, bytes);
        // Qt's validator on the uncut buffer is the expected answer for every cutting.
        const bool whole = QByteArrayView(bytes).isValidUtf8();
        for (const QList<QByteArray>& pieces : cuttings(bytes)) {
            // A new checker for each cutting, so no state carries over from the previous one.
            Utf8Check check;
            for (const QByteArray& piece : pieces)
                check.add(piece);
            // For example, "abc\xe2\x82" must still come out invalid whichever way it is cut,
            // because the character is never finished.
            QVERIFY2(check.complete() == whole, qPrintable(shown(pieces)));
        }
    }

    void stream_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CR LF lines") << QByteArray("<p>one\r\ntwo\r\n");
        QTest::newRow("LF lines") << QByteArray("<p>one\ntwo\n");
        QTest::newRow("CR lines") << QByteArray("<p>one\rtwo\r");
        QTest::newRow("no final line end") << QByteArray("one\r\ntwo");
        QTest::newRow("blank lines at the end") << QByteArray("one\r\n\r\n\r\n");
        QTest::newRow("LF CR at the end") << QByteArray("one\n\r");
        QTest::newRow("CR CR LF at the end") << QByteArray("one\r\r\n");
        QTest::newRow("line ends only") << QByteArray("\r\n\n\r\r\n");
        QTest::newRow("CR first, then LF lines") << QByteArray("a\rb\nc\n");
        QTest::newRow("one line end") << QByteArray("\n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<p>\xc3\xa9\n");
        QTest::newRow("byte order mark only") << QByteArray("\xef\xbb\xbf");
        QTest::newRow("two byte order marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx");
        // Two of the three mark bytes, with nothing after them.
        QTest::newRow("start of a mark only") << QByteArray("\xef\xbb");
        QTest::newRow("characters beside line ends")
            << QByteArray("\xe2\x82\xac\r\n\xf0\x9f\x98\x80\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n");
        // Split so that "caf" is not read as more hex digits of the escape.
        QTest::newRow("invalid after a mark") << QByteArray("\xef\xbb\xbf"
                                                            "caf\xe9\r\n");
        QTest::newRow("invalid byte at the very end") << QByteArray("one\r\n\xe9");
        QTest::newRow("UTF-16 LE") << bytes("\xff\xfe"
                                            "a\0\r\0\n\0");
        QTest::newRow("UTF-32 BE") << bytes("\0\0\xfe\xff\0\0\0a");
    }

    void stream() {
        QFETCH(QByteArray, file);
        // The whole-file decode is the reference for text and format.
        const DecodedBytes whole = decodeDocumentBytes(file);
        const bool utf8 = whole.format.encoding == FileFormat::Encoding::Utf8;
        for (const QList<QByteArray>& pieces : cuttings(file)) {
            QByteArray text;
            // The sink appends each part it is handed, so `text` ends up holding everything the
            // stream passed on.
            Utf8DocumentStream stream([&text](QByteArrayView part) { text.append(part); });
            for (const QByteArray& piece : pieces)
                stream.add(piece);
            FileFormat format;
            const QString where = shown(pieces);
            // The stream must reject exactly the files that whole decoding does not take as UTF-8.
            QVERIFY2(stream.finish(format) == utf8, qPrintable(where));
            // For other encodings only the verdict is compared, not the text or the format.
            if (!utf8)
                continue;
            // The text must match even when a CR and its LF, or the mark, land in different
            // pieces.
            QVERIFY2(text == whole.text, qPrintable(where));
            QVERIFY2(format.byteOrderMark == whole.format.byteOrderMark, qPrintable(where));
            QVERIFY2(format.lineEnd == whole.format.lineEnd, qPrintable(where));
            QVERIFY2(format.finalLineEnd == whole.format.finalLineEnd, qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentStream)
#include "test_document_stream.moc"
