#include "file_bytes.h"
#include "test_window.h"

#include "files/document_commands.h"
#include "files/document_file.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Larger than one piece of the reading, so that pieces end inside the file.
constexpr qsizetype big = 5 << 20;

// `big` bytes of text with `special` at `at`.
QByteArray pageWith(QByteArrayView special, qsizetype at) {
    QByteArray page = QByteArray("<p>some text of the page</p>\r\n").repeated(big / 30 + 1);
    page.truncate(big);
    page.replace(at, special.size(), special.toByteArray());
    return page;
}

} // namespace

// A large file opens byte for byte as it is on disk, however its bytes fall into the pieces
// it is read in, and saves back unchanged.
class TestLargeLoad : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void opensExactly_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("encoding");
        const qsizetype piece = 4 << 20;
        const int utf8 = int(FileFormat::Encoding::Utf8);
        const int cp1252 = int(FileFormat::Encoding::Windows1252);
        for (qsizetype before : {1, 2, 3}) {
            QTest::addRow("a four-byte character, %lld bytes of it in the first piece", before)
                << pageWith("\xf0\x9f\x98\x80", piece - before) + "\r\n"
                << utf8;
        }
        QTest::newRow("CR LF across two pieces") << pageWith("\r\n", piece - 1) + "\n" << utf8;
        QTest::newRow("final line end after a whole piece") << pageWith("", 0).left(piece) + "\r\n"
                                                            << utf8;
        QTest::newRow("with a byte order mark")
            << QByteArray("\xef\xbb\xbf") + pageWith("\xc3\xa9", piece) << utf8;
        QTest::newRow("Windows-1252 byte in the second piece")
            << pageWith("caf\xe9", piece + 100) + "\r\n"
            << cp1252;
        QTest::newRow("Windows-1252 byte last") << pageWith("\x80", big - 1) << cp1252;
        QTest::newRow("character cut off at the end") << pageWith("\xe2\x82", big - 2) << cp1252;
    }

    void opensExactly() {
        QFETCH(QByteArray, file);
        QFETCH(int, encoding);
        const QString path = dir_.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeFile(path, file));
        TestWindow w;
        w.setText(QStringLiteral("what was there"));
        QVERIFY(w.window.documentFiles().loadDocument(path));
        const DecodedBytes expected = decodeDocumentBytes(file);
        QCOMPARE(int(expected.format.encoding), encoding);
        QVERIFY(w.doc().textBytesInPlace() == expected.text);
        const QString characters = decodeDocument(file).text;
        QCOMPARE(w.doc().length(), characters.size());
        QCOMPARE(w.doc().lineEnd(), expected.format.lineEnd);
        QVERIFY(!w.doc().documentDirty());
        // Offsets at the far end come out of the line index built after loading.
        const int end = w.doc().length();
        QCOMPARE(w.doc().offsetOfByte(w.doc().byteLength()), end);
        QCOMPARE(w.doc().byteOfOffset(end), w.doc().byteLength());
        QCOMPARE(w.doc().mid(end - 2, 2), characters.right(2));
        w.trigger("mnuSave");
        QVERIFY(readFile(path) == file);
    }

  private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestLargeLoad)
#include "test_large_load.moc"
