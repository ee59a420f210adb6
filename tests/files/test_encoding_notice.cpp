/*
 * Checks that decoding a file that is not valid UTF-8 records the line of the first bad byte and
 * falls back to Windows-1252. It then checks, through a test window, how the status area reports
 * that. `lineOfTheFirstByte` checks the line number and encoding straight from
 * `decodeDocumentBytes`. `statusAreaSaysWhere` runs once with backups off and once with them on.
 * Each run loads a bad page, then a UTF-8 page, then the bad page again followed by New, and reads
 * the notice after each step.
 */
#include "app/editor_view.h"
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "app/status_area.h"
#include "file_bytes.h"
#include "files/document_commands.h"
#include "files/document_file.h"
#include "find_control.h"
#include "test_window.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

// A page that is not UTF-8 is read as Windows-1252, as the rule says; the status area tells
// the user so, with the line where the first byte that is not UTF-8 stands.
class TestEncodingNotice : public QObject {
    Q_OBJECT

  private slots:
    void lineOfTheFirstByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::newRow("LF") << QByteArray("a\nb\nc\xE9"
                                          "d\n\xE9")
                            << qint64(3);
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n\xE9\r\n") << qint64(3);
        QTest::newRow("CR") << QByteArray("a\rb\r\xE9\r") << qint64(3);
        QTest::newRow("mixed, empty lines") << QByteArray("\r\n\n\r\r\n\xE9") << qint64(5);
        QTest::newRow("first byte") << QByteArray("\xE9\n") << qint64(1);
        // A lone CR counts as a line end even when an invalid byte follows it.
        QTest::newRow("right after a lone CR") << QByteArray("a\r\x80") << qint64(2);
        // The lead byte \xC3 is cut short by the LF, and it is the line of that lead byte that
        // counts.
        QTest::newRow("a cut character before a line end") << QByteArray("a\n\xC3\nb") << qint64(2);
        QTest::newRow("good characters before it")
            << QByteArray("\xE2\x82\xAC\n\xC3\xA9\n\xF0\x9F\x98\x80\n\xE9") << qint64(4);
        QTest::newRow("overlong form") << QByteArray("a\n\xC0\xAF") << qint64(2);
        QTest::newRow("surrogate") << QByteArray("\n\n\xED\xA0\x80") << qint64(3);
        QTest::newRow("past U+10FFFF") << QByteArray("\n\xF4\x90\x80\x80") << qint64(2);
        QTest::newRow("after a UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                          "a\n\xE9")
                                            << qint64(2);
        // Zero means no bad byte was found.
        QTest::newRow("valid UTF-8") << QByteArray("a\n\xC3\xA9\n") << qint64(0);
    }
    void lineOfTheFirstByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, line);
        const DecodedBytes decoded = decodeDocumentBytes(bytes);
        QCOMPARE(decoded.format.notUtf8Line, line);
        // A positive line number goes with Windows-1252; zero goes with UTF-8.
        QCOMPARE(decoded.format.encoding,
                 line > 0 ? FileFormat::Encoding::Windows1252 : FileFormat::Encoding::Utf8);
    }

    // Read in one pass while it looked like UTF-8, or whole when a backup copy is made first.
    void statusAreaSaysWhere_data() {
        QTest::addColumn<bool>("backup");
        QTest::newRow("read in one pass") << false;
        QTest::newRow("read whole for the backup") << true;
    }
    void statusAreaSaysWhere() {
        QFETCH(bool, backup);
        QTemporaryDir dir;
        TestWindow t;
        control<QCheckBox>(t.window.settings().preferences(), "chk_Backup")->setChecked(backup);
        StatusArea& status = t.window.view().statusArea();
        // Three stray bytes on one line far into a page, valid UTF-8 around them.
        QByteArray page;
        for (int i = 1; i < 1234; ++i)
            page += "<p>line " + QByteArray::number(i) + " \xC3\xA9t\xC3\xA9</p>\r\n";
        page += "<p>caf\xE9 \x80 \xFF</p>\r\n" + page;
        const QString latin = fixtureFile(dir, QStringLiteral("latin.htm"), page);
        const QString utf8 = fixtureFile(dir, QStringLiteral("utf8.htm"), "<p>caf\xC3\xA9</p>\n");

        QVERIFY(t.window.documentFiles().loadDocument(latin));
        QCOMPARE(status.noticeText(),
                 QStringLiteral("Not UTF-8 (line 1234): read as Windows-1252"));
        QCOMPARE(status.encodingText(), QStringLiteral("Windows-1252"));

        // Another document loaded.
        QVERIFY(t.window.documentFiles().loadDocument(utf8));
        // Loading a UTF-8 document clears the notice left by the previous one.
        QCOMPARE(status.noticeText(), QString());

        // New.
        QVERIFY(t.window.documentFiles().loadDocument(latin));
        // The bad page is loaded again so that New has a notice to clear.
        QVERIFY(!status.noticeText().isEmpty());
        t.trigger("mnuNew");
        QCOMPARE(status.noticeText(), QString());
    }
};

QTEST_MAIN(TestEncodingNotice)
#include "test_encoding_notice.moc"
