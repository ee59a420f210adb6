/*
 * Checks the URL list file format end to end. Raw bytes are written to a temporary file, read back
 * with readUrlFileBytes, decoded and parsed into pairs of URL and alias. Entries are also turned
 * back into bytes, for a whole file or for appending to one. The data rows pair a file's bytes
 * with the entries expected, covering comments, commas, line ends and encodings. The other tests
 * check the exact bytes written, a round trip, and how failed reads and writes are reported
 * without touching an existing file.
 */
#include "core/text_encoding.h"
#include "urls/url_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Entries = QList<UrlEntry>;
// Lets UrlEntry be held in a QVariant, so the Entries column can carry lists of it.
Q_DECLARE_METATYPE(UrlEntry)

class TestUrlFile : public QObject {
    Q_OBJECT

  private slots:
    void reading_data();
    void reading();
    void writtenBytes();
    void writtenFileReadsBack();
    void appending_data();
    void appending();
    void readingFailures();
    void failedWriteKeepsTheOldFile();
};

void TestUrlFile::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Entries>("entries");
    // The colon line is dropped as a comment, but the empty line still gives an entry with empty
    // URL and alias.
    QTest::newRow("comment, entry, empty line")
        << QByteArray(":my links\r\na.htm,Home\r\n\r\n") << Entries{{"a.htm", "Home"}, {"", ""}};
    // Only the first comma splits; the rest, spaces included, stay in the alias.
    QTest::newRow("further commas belong to the alias")
        << QByteArray("b.htm,One, two,three") << Entries{{"b.htm", "One, two,three"}};
    QTest::newRow("no comma: the line is both")
        << QByteArray("http://x.org/") << Entries{{"http://x.org/", "http://x.org/"}};
    QTest::newRow("comma first: empty URL") << QByteArray(",Alias") << Entries{{"", "Alias"}};
    // The colon in "http:" is not at a line's start, so only ":skip" is dropped.
    QTest::newRow("colon after the start is no comment")
        << QByteArray("http://a,A\n:skip\nc,C") << Entries{{"http://a", "A"}, {"c", "C"}};
    QTest::newRow("LF and lone CR end lines too")
        << QByteArray("a,A\nb,B\rc,C") << Entries{{"a", "A"}, {"b", "B"}, {"c", "C"}};
    // Bytes that are not UTF-8 read as Windows-1252, so 0xE9 becomes é.
    QTest::newRow("Windows-1252 bytes")
        << QByteArray("caf\xe9.htm,Caf\xe9") << Entries{{u"café.htm"_qs, u"Café"_qs}};
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9,e") << Entries{{u"é"_qs, u"e"_qs}};
    // An empty file gives no entries, not one empty entry.
    QTest::newRow("empty file") << QByteArray() << Entries{};
}

void TestUrlFile::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(Entries, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("links.url"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const UrlFileRead read = readUrlFileBytes(path);
    QCOMPARE(read.status, UrlFileRead::Status::Ok);
    QCOMPARE(parseUrlFile(decodeText(read.bytes)), entries);
}

void TestUrlFile::writtenBytes() {
    // Written as UTF-8 with each line ended by CRLF; the alias comma stays as is, since reading
    // splits at the first comma only.
    QCOMPARE(urlFileBytes({{"a.htm", "Home"}, {u"ü.htm"_qs, "x,y"}}),
             QByteArray("a.htm,Home\r\n\xC3\xBC.htm,x,y\r\n"));
    QCOMPARE(urlFileBytes({}), QByteArray());
}

void TestUrlFile::writtenFileReadsBack() {
    const Entries entries{{"a.htm", "Home"}, {"", ""}, {"b.htm", "B, b"}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("links.url"));
    // An empty string means the write succeeded; otherwise it holds the reason.
    QCOMPARE(writeUrlFileBytes(path, urlFileBytes(entries)), QString());
    QCOMPARE(parseUrlFile(decodeText(readUrlFileBytes(path).bytes)), entries);
}

void TestUrlFile::appending_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no file yet") << QByteArray() << QByteArray("\xC3\xA9,E\r\n");
    QTest::newRow("ended last line")
        << QByteArray("a,A\r\n") << QByteArray("a,A\r\n\xC3\xA9,E\r\n");
    // A line end is added first, so the new entry never joins the unended last line.
    QTest::newRow("unended last line") << QByteArray("a,A") << QByteArray("a,A\r\n\xC3\xA9,E\r\n");
    QTest::newRow("LF file") << QByteArray("a,A\n") << QByteArray("a,A\n\xC3\xA9,E\r\n");
    // The new entry follows the old file's encoding, é written as 0xE9.
    QTest::newRow("Windows-1252 file stays so")
        << QByteArray("\xe0,A\r\n") << QByteArray("\xe0,A\r\n\xe9,E\r\n");
}

void TestUrlFile::appending() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, expected);
    QCOMPARE(appendedUrlFileBytes(old, {{u"é"_qs, "E"}}), expected);
    // Appending nothing gives the old bytes back unchanged, even an unended last line.
    QCOMPARE(appendedUrlFileBytes(old, {}), old);
}

void TestUrlFile::readingFailures() {
    QTemporaryDir dir;
    // A missing file is NotFound, kept apart from Failed, which a folder in place of the file
    // gives along with a reason.
    QCOMPARE(readUrlFileBytes(dir.filePath(QStringLiteral("none.url"))).status,
             UrlFileRead::Status::NotFound);
    const UrlFileRead folder = readUrlFileBytes(dir.path());
    QCOMPARE(folder.status, UrlFileRead::Status::Failed);
    QVERIFY(!folder.error.isEmpty());
}

void TestUrlFile::failedWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("links.url"));
    QCOMPARE(writeUrlFileBytes(path, "a,A\r\n"), QString());
    // A folder in the way of the file: nothing can be written, and the reason says so.
    QVERIFY(!writeUrlFileBytes(dir.path(), "b,B\r\n").isEmpty());
    QVERIFY(!writeUrlFileBytes(dir.filePath(QStringLiteral("no/such/folder.url")), "b").isEmpty());
    // Neither failed write touched the file written first.
    QCOMPARE(readUrlFileBytes(path).bytes, QByteArray("a,A\r\n"));
}

QTEST_GUILESS_MAIN(TestUrlFile)
#include "test_url_file.moc"
