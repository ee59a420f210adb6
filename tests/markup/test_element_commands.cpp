/*
 * Checks the commands that insert titles, modification marks and comments, and the signature
 * command, which reads tagsmith.sig from the current folder and inserts it before the first
 * closing body tag. Pure builders (commentEdit, signatureFromFile, signEdit) are tested on
 * strings, and applied() replays an edit on text and a caret. Window tests run menu items and
 * buttons through a harness that records messages and beeps. SignatureFolder gives each signature
 * test its own empty current folder, so whether the file exists, holds bytes or is unreadable is
 * under the test's control.
 */
#include "applied_edit.h"
#include "feature_harness.h"
#include "markup/element_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Harness = HarnessWith<ElementCommands>;

namespace {

// Runs the signature command with `content` as the signature file (none when null) in a
// fresh current folder.
class SignatureFolder {
  public:
    // previous_ is declared before dir_, so the old path is saved first; the destructor body
    // restores it before dir_ is destroyed and removes the temporary folder.
    SignatureFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~SignatureFolder() { QDir::setCurrent(previous_); }
    // Writes the file under the lower-case name the signature command is expected to find in the
    // current folder.
    void write(const QByteArray& content) {
        QFile file(dir_.filePath(QStringLiteral("tagsmith.sig")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString path() const { return dir_.path(); }

  private:
    QString previous_;
    QTemporaryDir dir_;
};

} // namespace

class TestElementCommands : public QObject {
    Q_OBJECT

  private slots:
    void caretInsertions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // The caret sits between the tags, 2 + 7 for "<title>" = 9, and the selected "cd" stays
        // after the pair.
        QTest::newRow("title") << "mnuTitle"
                               << "ab<title></title>cdef" << 9;
        QTest::newRow("last modified") << "mnuLastModified"
                                       << "ab<mod></mod>cdef" << 7;
        // A comment wraps the selection with spaces inside the markers and ends with a line break;
        // the caret goes to the start of the wrapped text, 2 + 6 = 8.
        QTest::newRow("comment menu") << "mnuInsertComment"
                                      << "ab<!--- cd --->\r\nef" << 8;
        QTest::newRow("comment button") << "btn_Comment"
                                        << "ab<!--- cd --->\r\nef" << 8;
    }
    void caretInsertions() {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Harness t;
        // Help mode leaves the title and date commands alone.
        if (!command.contains(QLatin1String("Comment")))
            t.helpMode = true;
        t.setText(QStringLiteral("abcdef"), 2, 2);
        t.run(command);
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), caret);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void emptyComment() {
        const Applied edit =
            applied(QStringLiteral("ab"), 1, commentEdit(1, QString(), QStringLiteral("\n")));
        // With nothing to wrap the two blanks stay, and the caret sits between them: 1 + 6 = 7.
        QCOMPARE(edit.text, QStringLiteral("a<!---  --->\nb"));
        QCOMPARE(edit.caret, 7);
    }

    void commentHelpMode() {
        Harness t;
        t.helpMode = true;
        t.setText(QStringLiteral("abc"), 1, 1);
        t.trigger("mnuInsertComment");
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text,
                 QStringLiteral("The Comments Button allows you to insert a text comment, or "
                                "remark, into your HTML Documents."));
        QCOMPARE(t.doc().text(), QStringLiteral("abc"));
    }

    // Every line ending becomes the given newline, including an unended last line. Bytes that are
    // not valid UTF-8 are read as Windows-1252 (0xE9 is é, 0x80 is €), and only one leading byte
    // order mark is dropped, so a second one survives as U+FEFF.
    void signatureLines_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("signature");
        QTest::newRow("CR LF") << QByteArray("Jo\r\nMail\r\n") << "Jo\r\nMail\r\n";
        QTest::newRow("LF") << QByteArray("Jo\nMail\n") << "Jo\r\nMail\r\n";
        QTest::newRow("CR") << QByteArray("Jo\rMail\r") << "Jo\r\nMail\r\n";
        QTest::newRow("last line unended") << QByteArray("Jo\nMail") << "Jo\r\nMail\r\n";
        QTest::newRow("empty line kept") << QByteArray("Jo\n\nMail\n") << "Jo\r\n\r\nMail\r\n";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("UTF-8") << QByteArray("Jos\xc3\xa9\n") << "Jos\u00e9\r\n";
        QTest::newRow("Windows-1252") << QByteArray("Jos\xe9 \x80\n") << "Jos\u00e9 \u20ac\r\n";
        QTest::newRow("only the file's own mark dropped")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfJo\n")
            << QChar(0xFEFF) + QStringLiteral("Jo\r\n");
    }
    void signatureLines() {
        QFETCH(QByteArray, file);
        QFETCH(QString, signature);
        QCOMPARE(signatureFromFile(file, QStringLiteral("\r\n")), signature);
    }

    // Placement is before "</body", matched without regard to case and whether or not ">" or a
    // blank follows.
    void signPlacement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper case") << "<BODY>x</BODY>"
                                    << "<BODY>x[sig]</BODY>";
        // Signed once, before the first tag only, even when the signature is short enough to
        // meet the same tag again.
        QTest::newRow("two tags") << "a</body>b</Body>"
                                  << "a[sig]</body>b</Body>";
        QTest::newRow("at the start") << "</body>"
                                      << "[sig]</body>";
        QTest::newRow("tag with blank") << "</body >"
                                        << "[sig]</body >";
        // A partial match such as "</bod" must not stop the search from finding the real tag right
        // after it.
        QTest::newRow("after a false start") << "<</bod</body"
                                             << "<</bod[sig]</body";
    }
    void signPlacement() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto sign = signEdit(text, QStringLiteral("[sig]"));
        QVERIFY(sign);
        // The caret given, 3, comes back unchanged even when the signature goes in before it.
        const Applied edit = applied(text, 3, *sign);
        QCOMPARE(edit.text, expected);
        QCOMPARE(edit.caret, 3);
    }

    void signWithoutBodyEnd() {
        // With no closing body tag, or on empty text, signEdit returns no edit at all.
        QVERIFY(!signEdit(QStringLiteral("<body>no end</bod"), QStringLiteral("x")));
        QVERIFY(!signEdit(QString(), QStringLiteral("x")));
    }

    void signatureFromWindow() {
        SignatureFolder folder;
        folder.write("-- \nJo Smith\n");
        Harness t;
        const QString page = QStringLiteral("<body>\r\nHi\r\n</BODY>\r\n");
        t.setText(page, 9, 2);
        t.trigger("mnuSignDocument");
        // The file's LF endings become CRLF, and the signature lands on its own lines before
        // </BODY>.
        QCOMPARE(t.doc().text(), QStringLiteral("<body>\r\nHi\r\n-- \r\nJo Smith\r\n</BODY>\r\n"));
        // The selection collapses to its start, which the insertion after it does not move.
        QCOMPARE(t.doc().selStart(), 9);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(t.platform.messages.isEmpty());

        // No closing body tag: nothing changes and nothing is said.
        t.setText(QStringLiteral("<p>x"), 2);
        t.trigger("mnuSignDocument");
        QCOMPARE(t.doc().text(), QStringLiteral("<p>x"));
        QVERIFY(!t.doc().documentDirty());
        QVERIFY(t.platform.messages.isEmpty());
    }

    // A missing file gives one beep and an untitled message, and the document is left clean.
    void signatureFileMissing() {
        SignatureFolder folder;
        Harness t;
        t.setText(QStringLiteral("</body>"), 1);
        t.trigger("mnuSignDocument");
        QCOMPARE(t.platform.beeps, 1);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text,
                 QStringLiteral("No signature file found; create TAGSMITH.SIG and try again."));
        QCOMPARE(t.platform.messages[0].title, QString());
        QCOMPARE(t.doc().text(), QStringLiteral("</body>"));
        QVERIFY(!t.doc().documentDirty());
    }

    void signatureFileUnreadable() {
        SignatureFolder folder;
        // A folder of that name exists but cannot be read as a file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tagsmith.sig")));
        Harness t;
        t.setText(QStringLiteral("</body>"), 1);
        t.trigger("mnuSignDocument");
        QCOMPARE(t.platform.messages.size(), 1);
        const QString message = t.platform.messages[0].text;
        // The message names the file's path, ends in a non-empty reason after the colon, and is
        // shown with a warning icon.
        QVERIFY2(message.startsWith(QStringLiteral("The signature file ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("tagsmith.sig could not be read: ")),
                 qPrintable(message));
        QVERIFY2(!message.endsWith(QStringLiteral(": .")), qPrintable(message));
        QCOMPARE(t.platform.messages[0].icon, Platform::Icon::Warning);
        QCOMPARE(t.doc().text(), QStringLiteral("</body>"));
        QVERIFY(!t.doc().documentDirty());
    }
};

QTEST_MAIN(TestElementCommands)
#include "test_element_commands.moc"
