/*
 * Checks IniText against QSettings in IniFormat. Values and names a user may have typed must read
 * as QSettings read them, and bytes QSettings wrote must read back whole and be written the same
 * way. A write must leave every line it does not own byte for byte. Input that is not INI must be
 * refused with a message naming the line. readAsBefore gives the QSettings reading to compare
 * with, parsed stops the run when parsing fails, and lineOf picks one key's line out of a written
 * file.
 */
#include "app/ini_text.h"
#include "file_bytes.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the program read through QSettings before: a list joined by commas, nothing for a value
// that is no text.
std::optional<QString> readAsBefore(const QString& file, const QString& key) {
    // A temporary QSettings reads the file on each call; an invalid value means the key is absent.
    const QVariant value = QSettings(file, QSettings::IniFormat).value(key);
    if (!value.isValid())
        return std::nullopt;
    // QSettings reads an unquoted value with commas, such as "a, b ,c", as a string list; joining
    // its items with a comma gives the one text IniText must return.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    // A value QSettings turns into a type with no QString conversion gives nothing, and
    // IniText::text must then give nothing too.
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

IniText parsed(const QByteArray& bytes) {
    QString problem;
    const std::optional<IniText> text = IniText::parse(bytes, &problem);
    // qFatal stops the whole test program with the parser's problem, so callers use the result
    // without checking it.
    if (!text)
        qFatal("not parsed: %s", qPrintable(problem));
    return *text;
}

// The line of `key` in a file QSettings wrote.
QByteArray lineOf(const QByteArray& file, const QByteArray& key) {
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith(key + '='))
            return line;
    }
    return {};
}

} // namespace

class TestIniText : public QObject {
    Q_OBJECT
  private slots:
    void handWrittenValuesReadAsBefore_data();
    void handWrittenValuesReadAsBefore();
    void namesReadAsBefore_data();
    void namesReadAsBefore();
    void bytesAsQSettingsKeepsThem();
    void writingKeepsWhatItDoesNotOwn();
    void refusesWhatIsNotIni_data();
    void refusesWhatIsNotIni();
};

void TestIniText::handWrittenValuesReadAsBefore_data() {
    QTest::addColumn<QByteArray>("value");
    // Each value is also its row's name. They cover quoting, padding, lists, escapes valid and
    // not, comments after a semicolon, @ forms, trailing backslashes, a drive path with
    // backslashes and extra "=" signs.
    for (const char* value : {"plain",
                              "  spaced out  ",
                              "\"quoted, with a comma\"",
                              "\" padded \"",
                              "\"\"",
                              "a, b ,c",
                              ",",
                              "\"a\" \"b\"",
                              "a\"b\"c",
                              "\\x41BC",
                              "\\x4g",
                              "\\101",
                              "\\q",
                              "tab\\tin",
                              "value ; a comment",
                              "\"a;b\" ; a comment",
                              "@@home",
                              "@Invalid()",
                              "@Rect(1 2 3 4)",
                              "@ByteArray(abc)",
                              "@String(x)",
                              "x, @y",
                              "x, @@y",
                              "r\xc3\xa9mi",
                              "r\\xe9mi",
                              "a\\",
                              "a\\x",
                              "a \t",
                              "\\ lead",
                              "C:\\Tools\\x.exe",
                              "=",
                              "a\"=\"b"})
        QTest::newRow(value) << QByteArray(value);
}

// Whatever a user may have typed after "=", read as QSettings read it.
void TestIniText::handWrittenValuesReadAsBefore() {
    QFETCH(QByteArray, value);
    QTemporaryDir dir;
    const QByteArray file = "[S]\nk=" + value + "\n";
    const QString path = fixtureFile(dir, "v.ini", file);
    // An absent value on both sides compares equal, so whatever QSettings drops IniText must drop
    // as well.
    QCOMPARE(parsed(file).text("S", "k"), readAsBefore(path, "S/k"));
}

// Rows check that names are trimmed, that percent escapes in section and key names are decoded,
// that a key outside any section is read under the empty section, and that a section opened twice
// gives the key's last value.
void TestIniText::namesReadAsBefore_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << QByteArray("[S]\nk=v\n") << "S"
                           << "k";
    QTest::newRow("spaces around") << QByteArray("[ S ]\n  k  =v\n") << "S"
                                   << "k";
    QTest::newRow("escaped") << QByteArray("[Weird%20Key]\na%20b%U00E9=v\n") << "Weird Key"
                             << QString::fromUtf8("a b\xc3\xa9");
    QTest::newRow("outside any section") << QByteArray("k=v\n") << ""
                                         << "k";
    QTest::newRow("the last of two") << QByteArray("[S]\nk=w\n[T]\nx=1\n[S]\nk=v\n") << "S"
                                     << "k";
}

void TestIniText::namesReadAsBefore() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, "n.ini", file);
    // QSettings names a key outside any section by the key alone, and others as section/key.
    QCOMPARE(readAsBefore(path, section.isEmpty() ? key : section + '/' + key), QString("v"));
    QCOMPARE(parsed(file).text(section, key), QString("v"));
}

// Bytes (the window's geometry) as QSettings writes them read back whole, and are written as it
// writes them, every byte value and the characters it escapes included.
void TestIniText::bytesAsQSettingsKeepsThem() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "1a\"\\,;= ";
    QTemporaryDir dir;
    const QString path = dir.filePath("b.ini");
    // The temporary QSettings writes the file when it is destroyed at the end of the statement, so
    // readFile sees what it wrote.
    QSettings(path, QSettings::IniFormat).setValue("W/g", bytes);
    const QByteArray written = readFile(path);
    QCOMPARE(parsed(written).bytes("W", "g"), std::optional(bytes));

    IniText ours;
    ours.setBytes("W", "g", bytes);
    // Only the g line of each output is compared, not the rest of the files.
    QCOMPARE(lineOf(ours.toBytes(), "g"), lineOf(written, "g"));
    QVERIFY(writeFile(path, ours.toBytes()));
    // QSettings must then read the bytes back whole from the file IniText wrote.
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("W/g").toByteArray(), bytes);
}

// A write changes the value of the keys it sets, the last line of a key written twice, and adds
// what is missing after the last key of its section or as a new section at the end. Everything
// else stays byte for byte: the byte order mark, CR LF, comments, blanks, spacing, a comment
// after a value, other keys and sections, a last line without an end.
void TestIniText::writingKeepsWhatItDoesNotOwn() {
    IniText ini = parsed("\xEF\xBB\xBF; my settings\r\n"
                         "[A]\r\n"
                         "# old value below\r\n"
                         "k = old ; why\r\n"
                         "same =  \"kept, as is\"\r\n"
                         "other=1\r\n"
                         "\r\n"
                         "; about B\r\n"
                         "[B]\r\n"
                         "twice=1\r\n"
                         "twice=2");
    // Setting "same" to the value it already holds leaves its line untouched, spacing and quotes
    // included. "added" lands after other=1 and before the blank line. The new section C follows a
    // blank line at the end.
    ini.setText("A", "k", "new");
    ini.setText("A", "same", "kept, as is");
    ini.setText("A", "added", "x");
    ini.setText("B", "twice", "3");
    ini.setText("C", "fresh", "y");
    // New lines use CR LF like the rest of the file, and the last line, which had no line end,
    // gets one once something follows it.
    QCOMPARE(ini.toBytes(), QByteArray("\xEF\xBB\xBF; my settings\r\n"
                                       "[A]\r\n"
                                       "# old value below\r\n"
                                       "k = new ; why\r\n"
                                       "same =  \"kept, as is\"\r\n"
                                       "other=1\r\n"
                                       "added=x\r\n"
                                       "\r\n"
                                       "; about B\r\n"
                                       "[B]\r\n"
                                       "twice=1\r\n"
                                       "twice=3\r\n"
                                       "\r\n"
                                       "[C]\r\n"
                                       "fresh=y\r\n"));
    // Parsing the output again confirms that the second twice line, now 3, is the one read.
    QCOMPARE(parsed(ini.toBytes()).text("B", "twice"), QString("3"));
}

void TestIniText::refusesWhatIsNotIni_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    // Each problem names the line, counted from 1, where parsing stopped.
    QTest::newRow("a section without its bracket")
        << QByteArray("[A]\nk=1\n[B\nx=2\n") << "line 3: the section name has no closing \"]\"";
    QTest::newRow("words") << QByteArray("[A]\r\nk=1\r\nno key here\r\n")
                           << "line 3 is not a section, a key or a comment";
    QTest::newRow("a quote left open")
        << QByteArray("[A]\nk=\"open\nx=1\n") << "line 2: a quotation mark is not closed";
    QTest::newRow("no key") << QByteArray("[A]\n = 1\n") << "line 2 has no key before \"=\"";
    QTest::newRow("not UTF-8") << QByteArray("[A]\nk=r\xe9mi\n") << "line 2 is not text in UTF-8";
    // The explicit length keeps the NUL inside the array, and it is refused as bytes that are not
    // UTF-8 text.
    QTest::newRow("a NUL") << QByteArray("[A]\nk=1\0\n", 9) << "line 2 is not text in UTF-8";
}

void TestIniText::refusesWhatIsNotIni() {
    QFETCH(QByteArray, file);
    QString problem;
    QVERIFY(!IniText::parse(file, &problem));
    // QTEST compares problem with the row's "problem" column.
    QTEST(problem, "problem");
}

QTEST_MAIN(TestIniText)
#include "test_ini_text.moc"
