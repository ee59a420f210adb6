/*
 * Checks the document file layer with Qt Test: detection of encoding, byte order mark and line
 * end, encoding back to the same bytes, backup names, date stamps, and how readFileBytes and
 * writeFileBytes read, write and save. Each *_data slot fills a table whose rows run through the
 * slot of the same name, read with QFETCH and compared with QTEST. The Linux-only helpers in the
 * unnamed namespace let the save tests see what plain Qt cannot: inode, link count, owner, mode,
 * extended attributes, an immutable folder, and a file size limit that makes writes fail the way a
 * full disk does. Save tests that need Linux skip on other systems.
 */
#include "file_bytes.h"
#include "file_size_limit.h"
#include "files/document_file.h"
#include "files/save_step.h"
#include "small_file_system.h"
#include "state_sandbox.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

// Registers the encoding enum with Qt's meta-type system, which QTest::addColumn needs before the
// enum can be a column in decodeAndEncode_data.
Q_DECLARE_METATYPE(FileFormat::Encoding)

namespace {

#ifdef Q_OS_LINUX
// Uses lstat, so for a symbolic link it reports the link and not its target; if the call fails,
// the zero-initialised struct is returned and every field reads as zero.
struct stat statOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Every extended attribute of the file, the ACL among them.
QMap<QByteArray, QByteArray> attributes(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    QByteArray list(64 * 1024, '\0');
    // Both the name list and each value get a 64 KiB buffer; a failed call returns -1, and the max
    // with zero turns that into an empty list or empty value instead of a negative length.
    const ssize_t size = ::llistxattr(native.constData(), list.data(), list.size());
    QMap<QByteArray, QByteArray> result;
    // Names come back NUL-separated with a NUL after the last one, so the split yields a trailing
    // empty piece, which the check below skips.
    for (const QByteArray& name : list.left(std::max<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(64 * 1024, '\0');
        const ssize_t n =
            ::lgetxattr(native.constData(), name.constData(), value.data(), value.size());
        result.insert(name, value.left(std::max<ssize_t>(n, 0)));
    }
    return result;
}

// Runs a helper program the tests need (setup.sh installs it); the output on failure.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished with no argument waits up to Qt's default of 30 seconds; a timeout, a crash
    // or a non-zero exit code all give the message, and an empty string means success, which
    // callers test with isEmpty.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QStringLiteral(": ") + process.errorString() + QLatin1Char(' ') +
               QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

// A folder that takes no new file, from root either, while the files in it stay writable:
// the folder is made immutable for as long as this object lives.
class ClosedFolder {
  public:
    explicit ClosedFolder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int flags = 0;
        // The flags are read first so that only the immutable bit is added and the other inode
        // flags are kept; without the needed privilege, or on a file system lacking the ioctl,
        // closed_ stays false and whyNot_ holds errno's text for the skip message.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            closed_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!closed_)
            whyNot_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    // Clears only the immutable bit, re-reading the flags first, and only if this object set it;
    // the folder must be writable again or QTemporaryDir could not remove its entries.
    ~ClosedFolder() {
        int flags = 0;
        if (closed_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copying is deleted because two copies would each clear the flag and close the same
    // descriptor.
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

    bool closed() const { return closed_; }
    const QString& whyNot() const { return whyNot_; }

  private:
    int fd_;
    bool closed_ = false;
    QString whyNot_;
};

// Lists the files in the system temporary folder that match the old-content pattern; a test takes
// this list before and after a failed save to show the save left no such copy behind.
QStringList oldContentCopies() {
    return QDir::temp().entryList({QStringLiteral("tagsmith-old-content-*")}, QDir::Files);
}

// Stops the writing of a file in place part way, as a full disk would: the file size limit set
// once the first piece of the new content is in the file.
void limitSizeOnceWriting(SaveStep step) {
    // The save code calls its step hook at each SaveStep; acting only at FilePartlyWritten lets
    // the first piece land, then makes any further write past 1024 bytes fail with EFBIG.
    if (step != SaveStep::FilePartlyWritten)
        return;
    rlimit small{};
    // Reading the current limits first keeps the hard limit unchanged; only the soft limit is
    // lowered.
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
}
#endif

} // namespace

// Each private slot is one test; Qt Test runs the slot named X_data first and then runs X once for
// each row it added.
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
    void saveKeepsWhatTheFileWas_data();
    void saveKeepsWhatTheFileWas();
    void saveThroughALinkTheUserNamed();
    void saveInAFolderThatTakesNoNewFile();
    void failedInPlaceSaveKeepsTheOldContent_data();
    void failedInPlaceSaveKeepsTheOldContent();
    void fullDisk_data();
    void fullDisk();

  private:
    StateSandbox sandbox_; // the save journals of writes in place stay inside it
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
    // A null array in the writtenBack column means the encoded output must equal the input bytes
    // exactly; every row here uses it.
    const QByteArray same;

    QTest::newRow("CR LF") << QByteArray("<p>\r\nabc\r\n") << "<p>\r\nabc" << utf8 << false
                           << "\r\n"
                           << same;
    QTest::newRow("LF") << QByteArray("<p>\nabc\n") << "<p>\nabc" << utf8 << false << "\n" << same;
    QTest::newRow("CR") << QByteArray("<p>\rabc\r") << "<p>\rabc" << utf8 << false << "\r" << same;
    QTest::newRow("three letters") << QByteArray("abc\r\n") << "abc" << utf8 << false << "\r\n"
                                   << same;
    // The decoded text loses exactly one final line end, which comes back on encoding: "abc\n\n"
    // decodes to "abc\n" with line end "\n" and encodes back to "abc\n\n".
    QTest::newRow("only one final line end is dropped") << QByteArray("abc\n\n") << "abc\n"
                                                        << utf8 << false << "\n"
                                                        << same;
    QTest::newRow("mixed line ends keep the last one")
        << QByteArray("a\r\nb\n") << "a\r\nb" << utf8 << false << "\r\n"
        << same;
    // A file with no line end at all reports "\r\n", the same as the "abc\r\n" row, yet it encodes
    // back with none; so whether a final line end is written cannot come from text and lineEnd
    // alone.
    QTest::newRow("no final line end stays without one")
        << QByteArray("abc") << "abc" << utf8 << false << "\r\n"
        << same;
    QTest::newRow("LF file without a final one")
        << QByteArray("a\nb") << "a\nb" << utf8 << false << "\n"
        << same;
    QTest::newRow("empty file stays empty") << QByteArray("") << "" << utf8 << false << "\r\n"
                                            << same;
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
    // Bytes that Windows-1252 leaves undefined decode to the control character of the same value,
    // as the expected text shows, so they survive the round trip.
    QTest::newRow("Windows-1252 undefined bytes")
        << QByteArray("\x81\x8d\x8f\x90\x9d\n") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d")
        << cp1252 << false << "\n"
        << same;
    // Bytes that are not valid UTF-8, including a sequence cut off at the end, fall back to
    // Windows-1252, where each byte is one character.
    QTest::newRow("cut-off UTF-8 is Windows-1252")
        << QByteArray("ab\xc3") << QString::fromUtf8("abÃ") << cp1252 << false << "\r\n"
        << same;
    // A UTF-8 mark in front of bytes that are not UTF-8 still sets the mark flag under
    // Windows-1252, so the mark is kept out of the text and written back on encoding.
    QTest::newRow("UTF-8 mark before bytes that are not UTF-8")
        << QByteArray("\xef\xbb\xbf"
                      "caf\xe9\n")
        << QString::fromUtf8("café") << cp1252 << true << "\n"
        << same;
    // Where a literal holds NUL bytes, bytes() from file_bytes.h is used, because QByteArray's
    // const char* constructor stops at the first NUL.
    QTest::newRow("UTF-16 LE") << bytes("\xff\xfe"
                                        "a\0\r\0\n\0=\xd8\0\xde\r\0\n\0")
                               << QString::fromUtf8("a\r\n😀") << FileFormat::Encoding::Utf16LE
                               << true << "\r\n"
                               << same;
    QTest::newRow("UTF-16 BE") << bytes("\xfe\xff"
                                        "\0a\0\n\0\xe9")
                               << QString::fromUtf8("a\né") << FileFormat::Encoding::Utf16BE << true
                               << "\n"
                               << same;
    QTest::newRow("UTF-32 LE") << bytes("\xff\xfe\0\0"
                                        "a\0\0\0\r\0\0\0\n\0\0\0")
                               << "a" << FileFormat::Encoding::Utf32LE << true << "\r\n"
                               << same;
    QTest::newRow("UTF-32 BE") << bytes("\0\0\xfe\xff"
                                        "\0\x01\xf6\0\0\0\0\n")
                               << QString::fromUtf8("😀") << FileFormat::Encoding::Utf32BE << true
                               << "\n"
                               << same;
    // Only the first mark counts as a mark; a second one stays in the text as U+FEFF.
    QTest::newRow("a second mark is text")
        << bytes("\xff\xfe\xff\xfe"
                 "a\0")
        << QStringLiteral("\ufeffa") << FileFormat::Encoding::Utf16LE << true << "\r\n"
        << same;
    // A UTF-16 mark is believed only when the rest can be UTF-16: an odd byte count or half a
    // character sends the whole file, mark included, to Windows-1252 text.
    QTest::newRow("UTF-16 mark before an odd number of bytes is Windows-1252")
        << QByteArray("\xff\xfe"
                      "a")
        << QString::fromLatin1("\xff\xfe"
                               "a")
        << cp1252 << false << "\r\n"
        << same;
    QTest::newRow("UTF-16 mark before half a character is Windows-1252")
        << bytes("\xff\xfe\0\xd8"
                 "a\0")
        << QString::fromLatin1(bytes("\xff\xfe\0\xd8"
                                     "a\0"))
        << cp1252 << false << "\r\n"
        << same;
}

void TestDocumentFile::decodeAndEncode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, writtenBack);
    // Each detected field is checked on its own before the round trip, so a wrong guess names the
    // field that failed.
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
    // Characters in the code page become single bytes; any other character becomes a decimal
    // numeric character reference, "→" as "&#8594;", with one reference per code point even
    // outside the basic plane. The trailing "\r\n" comes from the otherwise default FileFormat.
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
    // A backup name replaces an extension of exactly three letters with .bak and otherwise appends
    // .bak: "page.html" keeps its extension, "a.b" and the hidden ".abc" get .bak added, a dot in
    // a folder name is not an extension, and "page.bak" maps onto itself.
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
    // refreshStamp replaces what lies between the first opening tag, in either case, and the next
    // closing tag after it; a closing tag with no opening tag before it, or an opening tag with
    // none after it, leaves the buffer as it is.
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
    // The stamp is the day without a leading zero, the locale's full month name, a comma and the
    // four-digit year, so only the month name changes with the locale.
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

    // NotFound covers both a missing file and a path that runs through a plain file as if it were
    // a folder; reading a folder gives Failed with an error text.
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

    // writeFileBytes returns an empty string on success and the error text otherwise; a folder at
    // the target is neither replaced nor removed.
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

    // SIGXFSZ is ignored so that going past the limit makes the write fail with EFBIG instead of
    // killing the test process; the limit and the handler are put back right after the write,
    // before the checks.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // 1024 bytes leaves room for the 13-byte old file, while the 64 KiB of new content cannot be
    // written.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeFileBytes(path, QByteArray(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content\r\n"));
    // page.htm is the only file left, so the failed write left no temporary file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.htm"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestDocumentFile::saveKeepsWhatTheFileWas_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("acl");
    QTest::addColumn<bool>("secondName");
    QTest::newRow("read-only") << 0444 << false << QByteArray() << QString() << false;
    QTest::newRow("readable by owner and group")
        << 0640 << false << QByteArray() << QString() << false;
    QTest::newRow("another owner and group") << 0644 << true << QByteArray() << QString() << false;
    QTest::newRow("an extended attribute")
        << 0644 << false << QByteArray("user.origin") << QString() << false;
    QTest::newRow("an ACL") << 0640 << false << QByteArray() << "u:4321:rw-,g:8765:r--" << false;
    QTest::newRow("a second name") << 0644 << false << QByteArray() << QString() << true;
    QTest::newRow("all at once") << 0600 << true << QByteArray("user.origin") << "u:4321:r--"
                                 << true;
}

void TestDocumentFile::saveKeepsWhatTheFileWas() {
#ifdef Q_OS_LINUX
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(QByteArray, attribute);
    QFETCH(QString, acl);
    QFETCH(bool, secondName);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(writeFile(path, "old\r\n"));
    QCOMPARE(::chmod(native.constData(), mode), 0);
    // Giving the file to another user and group needs root, which these tests run as.
    if (otherOwner)
        QCOMPARE(::chown(native.constData(), 4321, 8765), 0);
    if (!attribute.isEmpty() &&
        ::setxattr(native.constData(), attribute.constData(), "scanner", 7, 0) != 0)
        QSKIP(qPrintable(QStringLiteral("this file system keeps no extended attributes: ") +
                         QString::fromLocal8Bit(std::strerror(errno))));
    if (!acl.isEmpty()) {
        const QString failed = run(QStringLiteral("setfacl"), {QStringLiteral("-m"), acl, path});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    if (secondName)
        QCOMPARE(::link(native.constData(), QFile::encodeName(dir.filePath("other.htm"))), 0);
    // Mode, owner, link count and every extended attribute are taken before the save; an ACL is
    // stored as system.posix_acl_access, and the check below proves setfacl made one only in the
    // ACL rows.
    const struct stat before = statOf(path);
    const QMap<QByteArray, QByteArray> attributesBefore = attributes(path);
    QCOMPARE(attributesBefore.contains("system.posix_acl_access"), !acl.isEmpty());

    QCOMPARE(writeFileBytes(path, QByteArray("new text\r\n")), QString());

    const struct stat after = statOf(path);
    QCOMPARE(readFile(path), QByteArray("new text\r\n"));
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(attributes(path), attributesBefore);
    QCOMPARE(after.st_nlink, before.st_nlink);
    if (secondName) {
        QCOMPARE(readFile(dir.filePath("other.htm")), QByteArray("new text\r\n"));
        // The same inode, with both names holding the new text, shows that a file with two names
        // is written in place rather than replaced.
        QCOMPARE(after.st_ino, before.st_ino);
    }
    // Counting hidden files too shows that no temporary or backup file stayed in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), secondName ? 2 : 1);
#else
    QSKIP("file modes, owners and extended attributes are tested on Linux");
#endif
}

void TestDocumentFile::saveThroughALinkTheUserNamed() {
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("site"));
    QVERIFY(writeFile(dir.filePath("site/real.htm"), "old\r\n"));
    // Relative, as links often are: it leads from the link's own folder.
    QCOMPARE(::symlink("site/real.htm", QFile::encodeName(dir.filePath("page.htm")).constData()),
             0);
    QCOMPARE(writeFileBytes(dir.filePath("page.htm"), QByteArray("new text\r\n")), QString());
    // The link must still be a link to the same target, resolved from the link's own folder, and
    // the new content must land in the target file.
    QCOMPARE(QFileInfo(dir.filePath("page.htm")).symLinkTarget(), dir.filePath("site/real.htm"));
    QCOMPARE(readFile(dir.filePath("site/real.htm")), QByteArray("new text\r\n"));
#else
    QSKIP("symbolic links are made on Linux only");
#endif
}

void TestDocumentFile::saveInAFolderThatTakesNoNewFile() {
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    QVERIFY(writeFile(path, "old\r\n"));
    const ino_t inode = statOf(path).st_ino;
    ClosedFolder closed(dir.path());
    if (!closed.closed())
        QSKIP(
            qPrintable(QStringLiteral("cannot make a folder immutable here: ") + closed.whyNot()));
    QFile probe(dir.filePath("probe"));
    // The probe proves the folder now refuses new files, so a save that needed a new file beside
    // page.htm could not succeed.
    QVERIFY(!probe.open(QIODevice::WriteOnly));

    QCOMPARE(writeFileBytes(path, QByteArray("new text\r\n")), QString());
    QCOMPARE(readFile(path), QByteArray("new text\r\n"));
    // The same inode shows that, with no room for a new file, the save wrote the file in place.
    QCOMPARE(statOf(path).st_ino, inode);
#else
    QSKIP("an immutable folder is made on Linux only");
#endif
}

void TestDocumentFile::failedInPlaceSaveKeepsTheOldContent_data() {
    QTest::addColumn<bool>("limitFromTheStart");
    QTest::addColumn<QString>("reason");
    // The reason is matched as the start of the error, and every error must also end with the
    // EFBIG text.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    // The old content comes back from the save journal.
    QTest::newRow("the write stopped part way") << false << tooLarge;
    // Nothing is written without a journal.
    QTest::newRow("the journal cannot be written")
        << true << "cannot write the save journal \"" + sandbox_.folder() + "/state/Tagsmith/";
}

void TestDocumentFile::failedInPlaceSaveKeepsTheOldContent() {
#ifdef Q_OS_LINUX
    QFETCH(bool, limitFromTheStart);
    QFETCH(QString, reason);
    // A file with two names is written in place; a write stopped part way must put the old
    // content back for both.
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    QVERIFY(writeFile(path, "old content\r\n"));
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(dir.filePath("other.htm")).constData()),
             0);
    const QStringList copiesBefore = oldContentCopies();
    QString error;
    {
        // With RLIM_INFINITY the limit starts open and the hook lowers it part way through the
        // write; with 1024 it is low from the start, so writing the journal is what fails. The
        // braces end the limit object's lifetime before the checks.
        FileSizeLimit limit(limitFromTheStart ? 1024 : RLIM_INFINITY);
        QVERIFY(limit.set());
        if (!limitFromTheStart)
            setSaveStepHook(limitSizeOnceWriting);
        // Two 64 KiB pieces, each far over 1024 bytes, so any write after the limit drops fails.
        error = writeFileBytes(path, {QByteArray(64 * 1024, 'x'), QByteArray(64 * 1024, 'y')});
        // The hook is cleared at once so that later saves in this process run without it.
        setSaveStepHook(nullptr);
    }
    QVERIFY2(error.startsWith(reason), qPrintable(error));
    QVERIFY2(error.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("old content\r\n"));
    QCOMPARE(readFile(dir.filePath("other.htm")), QByteArray("old content\r\n"));
    // A link count of 2, with only the two names in the folder, shows the old content went back
    // into the same inode and no new file took its place.
    QCOMPARE(statOf(path).st_nlink, nlink_t(2));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(oldContentCopies(), copiesBefore);
    // No journal is left once the file is whole again.
    QCOMPARE(QDir(sandbox_.folder() + "/state/Tagsmith").entryList(QDir::Files | QDir::Hidden),
             QStringList());
#else
    QSKIP("needs a file size limit");
#endif
}

void TestDocumentFile::fullDisk_data() {
    QTest::addColumn<bool>("secondName");
    QTest::newRow("replaced by a new file") << false;
    QTest::newRow("written in place") << true;
}

void TestDocumentFile::fullDisk() {
#ifdef Q_OS_LINUX
    QFETCH(bool, secondName);
    SmallFileSystem disk(64);
    // Mounting needs privileges the system may not grant; the test skips with the reason when
    // mounting fails.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
    const QString path = disk.filePath("page.htm");
    QVERIFY(writeFile(path, "old content\r\n"));
    if (secondName)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(disk.filePath("other.htm")).constData()),
                 0);

    // 1 MiB of content cannot fit on the small file system, so both the replacing row and the
    // in-place row run out of space, and the error must be exactly ENOSPC's text with no prefix.
    const QString error = writeFileBytes(path, QByteArray(1024 * 1024, 'x'));
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(readFile(path), QByteArray("old content\r\n"));
    if (secondName)
        QCOMPARE(readFile(disk.filePath("other.htm")), QByteArray("old content\r\n"));
    // Counting the files in the mounted folder, hidden ones included, shows neither path left a
    // temporary file behind.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(),
             secondName ? 2 : 1);
#else
    QSKIP("a small file system is mounted on Linux only");
#endif
}

QTEST_MAIN(TestDocumentFile)
#include "test_document_file.moc"
