#include "files/document_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

Q_DECLARE_METATYPE(FileFormat::Encoding)

class TestDocumentFile : public QObject {
    Q_OBJECT
  private slots:
    void decodeAndEncode_data();
    void decodeAndEncode();
    void typedCharactersInWindows1252_data();
    void typedCharactersInWindows1252();
    void backupNames_data();
    void backupNames();
    void stampRefresh_data();
    void stampRefresh();
    void stampDateFollowsTheLocale_data();
    void stampDateFollowsTheLocale();
    void readFailures();
    void writeFailures();
    void failedWriteKeepsTheOldFile();
};

void TestDocumentFile::decodeAndEncode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<FileFormat::Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QByteArray>("writtenBack");
    const auto utf8 = FileFormat::Encoding::Utf8;
    const auto cp1252 = FileFormat::Encoding::Windows1252;
    const QByteArray same;

    QTest::newRow("CR LF") << QByteArray("<p>\r\nabc\r\n") << "<p>\r\nabc" << utf8 << false
                           << "\r\n"
                           << same;
    QTest::newRow("LF") << QByteArray("<p>\nabc\n") << "<p>\nabc" << utf8 << false << "\n" << same;
    QTest::newRow("CR") << QByteArray("<p>\rabc\r") << "<p>\rabc" << utf8 << false << "\r" << same;
    QTest::newRow("three letters") << QByteArray("abc\r\n") << "abc" << utf8 << false << "\r\n"
                                   << same;
    QTest::newRow("only one final line end is dropped") << QByteArray("abc\n\n") << "abc\n"
                                                        << utf8 << false << "\n"
                                                        << same;
    QTest::newRow("mixed line ends keep the last one")
        << QByteArray("a\r\nb\n") << "a\r\nb" << utf8 << false << "\r\n"
        << same;
    QTest::newRow("no final line end gains one")
        << QByteArray("abc") << "abc" << utf8 << false << "\r\n"
        << QByteArray("abc\r\n");
    QTest::newRow("LF file without a final one gains LF")
        << QByteArray("a\nb") << "a\nb" << utf8 << false << "\n"
        << QByteArray("a\nb\n");
    QTest::newRow("empty file") << QByteArray() << "" << utf8 << false << "\r\n"
                                << QByteArray("\r\n");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac\n")
                           << QString::fromUtf8("café €") << utf8 << false << "\n"
                           << same;
    QTest::newRow("UTF-8 with its byte order mark")
        << QByteArray("\xef\xbb\xbf<p>\xc3\xa9</p>\r\n") << QString::fromUtf8("<p>é</p>") << utf8
        << true << "\r\n"
        << same;
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x93q\x94\r\n")
                                  << QString::fromUtf8("café € “q”") << cp1252 << false << "\r\n"
                                  << same;
    QTest::newRow("Windows-1252 undefined bytes")
        << QByteArray("\x81\x8d\x8f\x90\x9d\n") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d")
        << cp1252 << false << "\n"
        << same;
    QTest::newRow("cut-off UTF-8 is Windows-1252")
        << QByteArray("ab\xc3") << QString::fromUtf8("abÃ") << cp1252 << false << "\r\n"
        << QByteArray("ab\xc3\r\n");
}

void TestDocumentFile::decodeAndEncode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, writtenBack);
    const DecodedDocument decoded = decodeDocument(bytes);
    QTEST(decoded.text, "text");
    QTEST(decoded.format.encoding, "encoding");
    QTEST(decoded.format.byteOrderMark, "bom");
    QTEST(decoded.format.lineEnd, "lineEnd");
    const QByteArray expected = writtenBack.isNull() ? bytes : writtenBack;
    const QByteArray written = encodeDocument(decoded.text, decoded.format);
    QCOMPARE(written, expected);
    // A second round changes nothing.
    const DecodedDocument again = decodeDocument(written);
    QCOMPARE(again.text, decoded.text);
    QCOMPARE(encodeDocument(again.text, again.format), expected);
}

void TestDocumentFile::typedCharactersInWindows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("in the code page") << QString::fromUtf8("é€") << QByteArray("\xe9\x80\r\n");
    QTest::newRow("outside it") << QString::fromUtf8("a→b") << QByteArray("a&#8594;b\r\n");
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("😀") << QByteArray("&#128512;\r\n");
}

void TestDocumentFile::typedCharactersInWindows1252() {
    QFETCH(QString, text);
    FileFormat format;
    format.encoding = FileFormat::Encoding::Windows1252;
    QTEST(encodeDocument(text, format), "bytes");
}

void TestDocumentFile::backupNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::newRow("three-letter extension") << "/home/u/page.htm"
                                            << "/home/u/page.bak";
    QTest::newRow("four-letter extension") << "/home/u/page.html"
                                           << "/home/u/page.html.bak";
    QTest::newRow("no extension") << "/home/u/README"
                                  << "/home/u/README.bak";
    QTest::newRow("a backup of a backup") << "/home/u/page.bak"
                                          << "/home/u/page.bak";
    QTest::newRow("dot in a folder name") << "/home/u/site.d/x"
                                          << "/home/u/site.d/x.bak";
    QTest::newRow("hidden file") << "/home/u/.abc"
                                 << "/home/u/.abc.bak";
    QTest::newRow("short name") << "a.b"
                                << "a.b.bak";
}

void TestDocumentFile::backupNames() {
    QFETCH(QString, path);
    QTEST(backupPath(path), "backup");
}

void TestDocumentFile::stampRefresh_data() {
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("expected");
    const QString d = QStringLiteral("16 December, 2026");
    QTest::newRow("empty stamp") << "<p><mod></mod>"
                                 << "<p><mod>" + d + "</mod>";
    QTest::newRow("old date, capital opening tag") << "x<MOD>1 May, 1997</mod>y"
                                                   << "x<MOD>" + d + "</mod>y";
    QTest::newRow("only the first pair") << "<mod>a</mod><mod>b</mod>"
                                         << "<mod>" + d + "</mod><mod>b</mod>";
    QTest::newRow("opening tag only") << "<p><mod>"
                                      << "<p><mod>";
    QTest::newRow("closing tag only") << "</mod>"
                                      << "</mod>";
    QTest::newRow("closing tag before the opening one") << "</mod>a<mod>b"
                                                        << "</mod>a<mod>b";
    QTest::newRow("a stray closing tag first") << "</mod>a<mod>b</mod>"
                                               << "</mod>a<mod>" + d + "</mod>";
    QTest::newRow("no stamp") << "<p>text"
                              << "<p>text";
}

void TestDocumentFile::stampRefresh() {
    QFETCH(QString, buffer);
    QTEST(refreshStamp(buffer, QStringLiteral("16 December, 2026")), "expected");
}

void TestDocumentFile::stampDateFollowsTheLocale_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << QDate(2026, 12, 16) << "en_US"
                             << "16 December, 2026";
    QTest::newRow("no leading zero") << QDate(2027, 3, 1) << "en_GB"
                                     << "1 March, 2027";
    QTest::newRow("German month names") << QDate(2026, 12, 16) << "de_DE"
                                        << "16 Dezember, 2026";
}

void TestDocumentFile::stampDateFollowsTheLocale() {
    QFETCH(QDate, date);
    QFETCH(QString, locale);
    QTEST(stampDate(date, QLocale(locale)), "expected");
}

void TestDocumentFile::readFailures() {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();

    QCOMPARE(readFileBytes(dir.filePath("missing.htm")).status, FileRead::Status::NotFound);
    const FileRead folder = readFileBytes(dir.path());
    QCOMPARE(folder.status, FileRead::Status::Failed);
    QVERIFY(!folder.error.isEmpty());
    QCOMPARE(readFileBytes(dir.filePath("plain.txt/inside.htm")).status,
             FileRead::Status::NotFound);
    const FileRead ok = readFileBytes(dir.filePath("plain.txt"));
    QCOMPARE(ok.status, FileRead::Status::Ok);
    QCOMPARE(ok.bytes, QByteArray("x"));
}

void TestDocumentFile::writeFailures() {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("keep");
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir("folder.htm"));

    QVERIFY(!writeFileBytes(dir.filePath("plain.txt/inside.htm"), "x").isEmpty());
    QVERIFY(!writeFileBytes(dir.filePath("folder.htm"), "x").isEmpty());
    QVERIFY(QFileInfo(dir.filePath("folder.htm")).isDir());
    QCOMPARE(writeFileBytes(dir.filePath("new.htm"), "new"), QString());
    QFile written(dir.filePath("new.htm"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TestDocumentFile::failedWriteKeepsTheOldFile() {
#ifdef Q_OS_LINUX
    // Tests run as root, so a full disk stands in for a refused write: a file size limit
    // makes the write fail the way a full disk does.
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content\r\n");
    old.close();

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeFileBytes(path, QByteArray(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.htm"});
#else
    QSKIP("needs a file size limit");
#endif
}

QTEST_MAIN(TestDocumentFile)
#include "test_document_file.moc"
