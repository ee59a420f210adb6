/*
 * Exercises the document commands (New, Open, Save, Save As, the recent-document entries and the
 * command-line file) through a test window whose platform answers questions and file dialogs from
 * queues and records every message and dialog. Cases check the text, the path, the dirty flag and
 * the recent menu after each command. They also check the exact bytes on disk, because a load
 * followed by a save must keep the file's encoding, line ends and final line end. Linux-only cases
 * use FIFOs, a device, hard and symbolic links, a sparse file and a file size limit. They check
 * that Open refuses what is not a document, that a backup never writes through a link, and that a
 * failed save leaves the old file in place.
 */
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "core/picture_button.h"
#include "file_bytes.h"
#include "files/document_commands.h"
#include "files/title_dialog.h"
#include "find_control.h"
#include "small_file_system.h"
#include "test_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Reads the recent menu from the window's actions, keeping only the visible entries, in menu
// order. An empty list means no document is remembered, and each entry's data is a full path.
QStringList recentList(TestWindow& w) {
    QStringList shown;
    for (int i = 0; i < RecentCount; ++i) {
        // The entries are named mnuDocument(0) to mnuDocument(RecentCount - 1), and entry 0 is the
        // newest.
        QAction* entry = w.window.action(QStringLiteral("mnuDocument(%1)").arg(i));
        if (entry->isVisible())
            shown << entry->data().toString();
    }
    return shown;
}

// Types the text as key presses, letters outside ASCII included.
void typeText(QWidget* widget, const QString& text) {
    // Sends each character as its own key event with an unknown key code, so letters such as é
    // reach the editor as typed text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

#ifdef Q_OS_LINUX
// Uses lstat, so a symbolic link is described as itself, not its target. The result is not
// checked, and the struct starts zeroed.
struct stat statOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}
#endif

// Description and pattern list alternate, separated by pipes.
const QString openFilter =
    QStringLiteral("HTML Files|*.htm;*.html|Backup Files|*.bak|Text Files|*.txt|All Files|*.*");
// Unlike the open filter, this one has no entry for backup files.
const QString saveFilter = QStringLiteral("HTML Files|*.htm;*.html|Text Files|*.txt|All Files|*.*");
// The question Open and the recent entries ask before replacing a dirty document.
const QString loseChanges = QStringLiteral("Loading a file will erase changes.  Are you sure?");

} // namespace

class TestDocumentCommands : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void newDocument_data();
    void newDocument();
    void newOnACleanDocumentThenSaveAsks();
    void open_data();
    void open();
    void openedDocumentState();
    void recentEntries();
    void recentEntryOfADeletedFile();
    void save_data();
    void save();
    void saveAs();
    void bytesOnDisk_data();
    void bytesOnDisk();
    void lfDocumentKeepsLf();
    void stampRefreshedInTheFileOnly();
    void backups_data();
    void backups();
    void backupFailureStillOpens();
    void backupReplacesALinkNotItsTarget();
    void backupOfTheFileItself_data();
    void backupOfTheFileItself();
    void openRefusesWhatIsNotADocument_data();
    void openRefusesWhatIsNotADocument();
    void fullDiskSaysWhy();
    void openFailures_data();
    void openFailures();
    void writeFailures_data();
    void writeFailures();
    void failedSaveKeepsTheOldFile();
    void commandLineFile();
    void missingCommandLineFile();
    void roundTripAcrossRuns();

  private:
    // One folder serves the whole test object. Cases use distinct names, and rows that share a
    // name rewrite the file first.
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }
};

void TestDocumentCommands::initTestCase() {
    QVERIFY(dir_.isValid());
    // An English locale keeps the month names in the date stamp predictable, as in "16 December,
    // 2026".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDocumentCommands::newDocument_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("untitled");
    const int yes = int(Platform::Answer::Yes);
    const int no = int(Platform::Answer::No);
    // A clean document gets no question and keeps its text but loses its path. Yes on a dirty
    // document empties it. No leaves everything, path included.
    QTest::newRow("clean: no question, text kept") << false << yes << "old" << true;
    QTest::newRow("dirty, yes: emptied") << true << yes << "" << true;
    QTest::newRow("dirty, no: nothing happens") << true << no << "old" << false;
}

void TestDocumentCommands::newDocument() {
    QFETCH(bool, dirty);
    QFETCH(int, answer);
    QFETCH(bool, untitled);
    QVERIFY(writeFile(file("new.htm"), "old\n"));
    TestWindow w;
    // Loading an LF file first lets the case check that New resets the line end.
    QVERIFY(w.window.documentFiles().loadDocument(file("new.htm")));
    QCOMPARE(w.doc().lineEnd(), QStringLiteral("\n"));
    w.doc().setDocumentDirty(dirty);
    // One answer is queued whether or not a question comes; the clean row never uses it.
    w.platform.answers.enqueue(static_cast<Platform::Answer>(answer));
    // Clears the load's records, so message index 0 belongs to New.
    w.platform.clearRecords();
    w.trigger("mnuNew");

    if (dirty) {
        QCOMPARE(w.platform.messages.size(), 1);
        QCOMPARE(w.platform.messages[0].text,
                 QStringLiteral("Are you sure you want to lose changes and start over?"));
        QCOMPARE(w.platform.messages[0].title, QStringLiteral("Please Confirm"));
        QCOMPARE(w.platform.messages[0].buttons, Platform::Buttons::YesNo);
        QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Question);
        // No is the default button.
        QCOMPARE(w.platform.messages[0].defaultAnswer, std::optional(Platform::Answer::No));
    } else {
        QVERIFY(w.platform.messages.isEmpty());
    }
    QTEST(w.doc().text(), "textAfter");
    // "untitled" means New took effect: the path is cleared and the title dialog is showing.
    QCOMPARE(w.window.documentFiles().documentPath().isEmpty(), untitled);
    TitleDialog* title = w.window.documentFiles().titleDialog();
    QCOMPARE(title && title->isVisible(), untitled);
    // After Yes the document is clean; after No it stays dirty.
    QCOMPARE(w.doc().documentDirty(), dirty && !untitled);
    // A new page uses CR LF whatever the last file used.
    QCOMPARE(w.doc().lineEnd(), untitled ? QStringLiteral("\r\n") : QStringLiteral("\n"));
}

void TestDocumentCommands::newOnACleanDocumentThenSaveAsks() {
    QVERIFY(writeFile(file("kept.htm"), "kept\r\n"));
    TestWindow w;
    // A clean document, so New asks nothing.
    w.window.documentFiles().loadDocument(file("kept.htm"));
    w.trigger("mnuNew");
    w.window.button(QStringLiteral("btn_New"))->click(); // shows the same dialog again
    // A second New reuses the single title dialog instead of making another.
    QCOMPARE(w.window.findChildren<TitleDialog*>().size(), 1);
    w.platform.clearRecords();
    // New dropped the path, so Save asks for a name instead of writing over kept.htm.
    w.trigger("mnuSave");
    QCOMPARE(w.platform.fileDialogs.size(), 1);
    QCOMPARE(w.platform.fileDialogs[0].kind, QStringLiteral("save"));
    QCOMPARE(readFile(file("kept.htm")), QByteArray("kept\r\n"));
}

void TestDocumentCommands::open_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("loads");
    const int yes = int(Platform::Answer::Yes);
    const int no = int(Platform::Answer::No);
    QTest::newRow("clean") << false << yes << true << true;
    QTest::newRow("dirty, yes") << true << yes << true << true;
    QTest::newRow("dirty, no") << true << no << true << false;
    // No file is queued for the cancelled row, so the open dialog returns nothing.
    QTest::newRow("dialog cancelled") << false << yes << false << false;
}

void TestDocumentCommands::open() {
    QFETCH(bool, dirty);
    QFETCH(int, answer);
    QFETCH(bool, choose);
    QFETCH(bool, loads);
    QVERIFY(writeFile(file("open.htm"), "<p>opened\r\n"));
    // The menu item and the toolbar button run the same command, each in a fresh window.
    for (const char* name : {"mnuOpen", "btn_Load"}) {
        TestWindow w;
        w.setText(QStringLiteral("before"));
        w.doc().setDocumentDirty(dirty);
        w.platform.answers.enqueue(static_cast<Platform::Answer>(answer));
        if (choose)
            w.platform.files.enqueue(file("open.htm"));
        if (QByteArray(name) == "mnuOpen")
            w.trigger(name);
        else
            w.window.button(QString::fromLatin1(name))->click();

        QCOMPARE(w.platform.messages.size(), dirty ? 1 : 0);
        if (dirty) {
            QCOMPARE(w.platform.messages[0].text, loseChanges);
            QCOMPARE(w.platform.messages[0].defaultAnswer, std::optional(Platform::Answer::No));
            QCOMPARE(w.platform.messages[0].title, QString()); // the program's title
            QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Question);
        }
        // The file dialog appears unless a dirty document's question was answered No.
        const bool asked = !(dirty && answer == int(Platform::Answer::No));
        QCOMPARE(w.platform.fileDialogs.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(w.platform.fileDialogs[0].kind, QStringLiteral("open"));
            QCOMPARE(w.platform.fileDialogs[0].title, QStringLiteral("Open File"));
            QCOMPARE(w.platform.fileDialogs[0].filter, openFilter);
        }
        // The file's final CR LF is not part of the text, so "<p>opened\r\n" loads as "<p>opened".
        QCOMPARE(w.doc().text(), loads ? QStringLiteral("<p>opened") : QStringLiteral("before"));
        QCOMPARE(w.window.documentFiles().documentPath(), loads ? file("open.htm") : QString());
        QCOMPARE(w.doc().documentDirty(), loads ? false : dirty);
        // A successful load puts the file alone in the recent menu.
        QCOMPARE(recentList(w), loads ? QStringList{file("open.htm")} : QStringList());
    }
}

void TestDocumentCommands::openedDocumentState() {
    QVERIFY(writeFile(file("state.htm"), "line one\r\nline two\r\n"));
    TestWindow w;
    // Earlier text and a dirty flag, both of which the Open must replace.
    w.setText(QStringLiteral("what was there"), 3);
    w.doc().setDocumentDirty(true);
    w.platform.files.enqueue(file("state.htm"));
    w.trigger("mnuOpen");
    // Only the final line end goes; the CR LF between the lines stays in the text.
    QCOMPARE(w.doc().text(), QStringLiteral("line one\r\nline two"));
    QCOMPARE(w.doc().selStart(), 0);
    QVERIFY(!w.doc().documentDirty());
    // Once loading is done, no status display or busy cursor is left behind.
    QVERIFY(!w.window.statusWindow());
    QVERIFY(!QApplication::overrideCursor());
    // Undo right after Open does not bring the earlier text back under this file's name.
    w.trigger("mnuUndo");
    QCOMPARE(w.doc().text(), QStringLiteral("line one\r\nline two"));
    QVERIFY(!w.doc().documentDirty());
}

void TestDocumentCommands::recentEntries() {
    // Each file's content is its own name, so the text shows which file loaded.
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        QVERIFY(writeFile(file(QString::fromLatin1(name)), QByteArray(name) + "\r\n"));
    TestWindow w;
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
        w.platform.files.enqueue(file(QString::fromLatin1(name)));
        w.trigger("mnuOpen");
    }
    // The newest file comes first.
    QCOMPARE(recentList(w), (QStringList{file("c.htm"), file("b.htm"), file("a.htm")}));
    // Entry 2 is the oldest, a.htm. Opening it moves it to the front and shifts the others down.
    w.trigger("mnuDocument(2)");
    QCOMPARE(w.doc().text(), QStringLiteral("a.htm"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("a.htm"));
    QCOMPARE(recentList(w), (QStringList{file("a.htm"), file("c.htm"), file("b.htm")}));

    // Dirty: the question comes first, and No keeps everything.
    w.doc().writeBack(QStringLiteral("changed"), 0);
    w.platform.answers.enqueue(Platform::Answer::No);
    // Entry 1 is now c.htm.
    w.trigger("mnuDocument(1)");
    QCOMPARE(w.platform.messages.last().text, loseChanges);
    QCOMPARE(w.doc().text(), QStringLiteral("changed"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("a.htm"));
    w.platform.answers.enqueue(Platform::Answer::Yes);
    w.trigger("mnuDocument(1)");
    QCOMPARE(w.doc().text(), QStringLiteral("c.htm"));
}

void TestDocumentCommands::recentEntryOfADeletedFile() {
    QVERIFY(writeFile(file("gone.htm"), "gone\r\n"));
    QVERIFY(writeFile(file("here.htm"), "here\r\n"));
    TestWindow w;
    // gone.htm ends up as entry 1 behind here.htm.
    w.window.documentFiles().loadDocument(file("gone.htm"));
    w.window.documentFiles().loadDocument(file("here.htm"));
    QVERIFY(QFile::remove(file("gone.htm")));
    w.trigger("mnuDocument(1)");
    QCOMPARE(w.platform.messages.size(), 1);
    QCOMPARE(w.platform.messages[0].text, QStringLiteral("File not found."));
    QCOMPARE(w.platform.messages[0].title, QStringLiteral("Non-Fatal Error"));
    QCOMPARE(w.platform.messages[0].buttons, Platform::Buttons::Ok);
    QCOMPARE(w.doc().text(), QStringLiteral("here"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("here.htm"));
    // The failure leaves the stale entry in the menu, behind the current file.
    QCOMPARE(recentList(w), (QStringList{file("here.htm"), file("gone.htm")}));
    QVERIFY(!w.window.statusWindow());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDocumentCommands::save_data() {
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("writes");
    QTest::newRow("titled, dirty") << true << true << false << true;
    // A titled document is written even when it is clean.
    QTest::newRow("titled, clean: written all the same") << true << false << false << true;
    QTest::newRow("untitled, name chosen") << false << true << true << true;
    QTest::newRow("untitled, dialog cancelled") << false << true << false << false;
}

void TestDocumentCommands::save() {
    QFETCH(bool, titled);
    QFETCH(bool, dirty);
    QFETCH(bool, choose);
    QFETCH(bool, writes);
    // The data tag gives each row its own file, and removing it first clears what an earlier run
    // left behind.
    const QString path = file(QStringLiteral("save-%1.htm").arg(QTest::currentDataTag()));
    QFile::remove(path);
    TestWindow w;
    if (titled) {
        QVERIFY(writeFile(path, "old\r\n"));
        w.window.documentFiles().loadDocument(path);
    }
    w.doc().writeBack(QStringLiteral("abc"), 0);
    w.doc().setDocumentDirty(dirty);
    w.platform.clearRecords();
    if (choose)
        w.platform.files.enqueue(path);
    w.window.button(QStringLiteral("btn_Save"))->click();

    // Only an untitled document asks for a name.
    QCOMPARE(w.platform.fileDialogs.size(), titled ? 0 : 1);
    if (!titled) {
        QCOMPARE(w.platform.fileDialogs[0].kind, QStringLiteral("save"));
        QCOMPARE(w.platform.fileDialogs[0].title, QStringLiteral("Save As"));
        QCOMPARE(w.platform.fileDialogs[0].filter, saveFilter);
    }
    QVERIFY(w.platform.messages.isEmpty());
    if (writes) {
        // Three letters make five bytes: the text and one line end.
        QCOMPARE(readFile(path), QByteArray("abc\r\n"));
        QCOMPARE(w.window.documentFiles().documentPath(), path);
        QCOMPARE(recentList(w), QStringList{path});
        QVERIFY(!w.doc().documentDirty());
    } else {
        // A cancelled dialog writes nothing, and the document stays untitled, unlisted and dirty.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w.window.documentFiles().documentPath(), QString());
        QVERIFY(recentList(w).isEmpty());
        QVERIFY(w.doc().documentDirty());
    }
}

void TestDocumentCommands::saveAs() {
    QVERIFY(writeFile(file("first.htm"), "first\r\n"));
    TestWindow w;
    w.window.documentFiles().loadDocument(file("first.htm"));
    w.doc().writeBack(QStringLiteral("second"), 0);

    // No file is queued, so the dialog is cancelled and nothing changes.
    w.trigger("mnuSaveAs"); // cancelled
    QCOMPARE(w.platform.fileDialogs.last().title, QStringLiteral("Save As"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("first.htm"));
    QVERIFY(w.doc().documentDirty());
    QVERIFY(!QFile::exists(file("second.htm")));

    w.platform.files.enqueue(file("second.htm"));
    w.trigger("mnuSaveAs");
    // Save As writes the new file and leaves the old one on disk as it was.
    QCOMPARE(readFile(file("second.htm")), QByteArray("second\r\n"));
    QCOMPARE(readFile(file("first.htm")), QByteArray("first\r\n"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("second.htm"));
    // Both files are in the menu, the new name first.
    QCOMPARE(recentList(w), (QStringList{file("second.htm"), file("first.htm")}));
    QVERIFY(!w.doc().documentDirty());

    // Save As onto an existing file replaces it.
    w.platform.files.enqueue(file("first.htm"));
    w.trigger("mnuSaveAs");
    QCOMPARE(readFile(file("first.htm")), QByteArray("second\r\n"));
}

// Each row gives a file's bytes, a letter typed at the start, and the bytes expected after saving.
// The line-end style, encoding, byte order mark and final line end all come from the file.
void TestDocumentCommands::bytesOnDisk_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("afterTyping");
    QTest::newRow("CR LF") << QByteArray("<p>\r\none\r\n") << "!" << QByteArray("!<p>\r\none\r\n");
    QTest::newRow("LF") << QByteArray("<p>\none\n") << "!" << QByteArray("!<p>\none\n");
    // Bytes that are not UTF-8 are read as Windows-1252, and a typed é is saved back as a single
    // byte in that encoding.
    QTest::newRow("Windows-1252") << QByteArray("<p>caf\xe9 \x80\r\n") << QString::fromUtf8("é")
                                  << QByteArray("\xe9<p>caf\xe9 \x80\r\n");
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xef\xbb\xbf<p>\xc3\xa9\n") << QString::fromUtf8("é")
        << QByteArray("\xef\xbb\xbf\xc3\xa9<p>\xc3\xa9\n");
    QTest::newRow("no final line end")
        << QByteArray("<p>\r\none") << "!" << QByteArray("!<p>\r\none");
    QTest::newRow("empty") << QByteArray("") << "!" << QByteArray("!");
    // A UTF-8 mark followed by bytes that are not UTF-8: the file is still treated as
    // Windows-1252, and the mark is kept as it was.
    QTest::newRow("UTF-8 mark before Windows-1252")
        << QByteArray("\xef\xbb\xbf<p>caf\xe9\r\n") << QString::fromUtf8("é")
        << QByteArray("\xef\xbb\xbf\xe9<p>caf\xe9\r\n");
    // A QByteArray built from a plain literal stops at the first NUL, and these rows contain NULs.
    // The UTF-16 and UTF-32 rows, in both byte orders, keep their mark and byte order and write
    // the typed letter as one unit of that form.
    QTest::newRow("UTF-16 LE") << bytes("\xff\xfe"
                                        "a\0\r\0\n\0")
                               << QString::fromUtf8("é")
                               << bytes("\xff\xfe\xe9\0"
                                        "a\0\r\0\n\0");
    QTest::newRow("UTF-16 BE") << bytes("\xfe\xff\0"
                                        "a\0\n")
                               << QString::fromUtf8("é")
                               << bytes("\xfe\xff\0\xe9\0"
                                        "a\0\n");
    QTest::newRow("UTF-32 LE") << bytes("\xff\xfe\0\0"
                                        "a\0\0\0")
                               << QString::fromUtf8("é")
                               << bytes("\xff\xfe\0\0\xe9\0\0\0"
                                        "a\0\0\0");
    QTest::newRow("UTF-32 BE") << bytes("\0\0\xfe\xff\0\0\0"
                                        "a\0\0\0\r\0\0\0\n")
                               << QString::fromUtf8("é")
                               << bytes("\0\0\xfe\xff\0\0\0\xe9\0\0\0"
                                        "a\0\0\0\r\0\0\0\n");
}

void TestDocumentCommands::bytesOnDisk() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    // One file per row, named after the data tag.
    const QString path = file(QStringLiteral("bytes-%1.htm").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(path, bytes));
    TestWindow w;
    w.platform.files.enqueue(path);
    w.trigger("mnuOpen");
    // Saving and opening any number of times leaves the file as it was.
    for (int i = 0; i < 3; ++i) {
        w.trigger("mnuSave");
        QCOMPARE(readFile(path), bytes);
        // Reopening through the newest recent entry loads the saved file again, so each pass
        // checks a load after a save.
        w.trigger("mnuDocument(0)");
    }
    // The letter goes before the first character of the text, after any mark.
    typeText(w.text1(), typed);
    w.trigger("mnuSave");
    QTEST(readFile(path), "afterTyping");
}

void TestDocumentCommands::lfDocumentKeepsLf() {
    QVERIFY(writeFile(file("lf.htm"), "<ul>\n<li>a\n</ul>\n"));
    TestWindow w;
    w.window.documentFiles().loadDocument(file("lf.htm"));
    QCOMPARE(w.doc().lineEnd(), QStringLiteral("\n"));
    // Position 4 is right after <ul>, so Return there adds an LF before the existing one.
    w.doc().setSelStart(4);
    QTest::keyClick(w.text1(), Qt::Key_Return);
    w.trigger("mnuSave");
    QCOMPARE(readFile(file("lf.htm")), QByteArray("<ul>\n\n<li>a\n</ul>\n"));
}

void TestDocumentCommands::stampRefreshedInTheFileOnly() {
    // Upper-case <MOD> with a lower-case closing tag, to see that the stamp is still found.
    QVERIFY(writeFile(file("stamp.htm"), "<p>Updated <MOD>1 May, 1997</mod>\r\n"));
    TestWindow w;
    // The scripted clock fixes the date the stamp takes.
    w.platform.clock = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    w.window.documentFiles().loadDocument(file("stamp.htm"));
    w.trigger("mnuSave");
    // The file gets the new date, with the tags' own case kept.
    QCOMPARE(readFile(file("stamp.htm")),
             QByteArray("<p>Updated <MOD>16 December, 2026</mod>\r\n"));
    // The editor keeps the old date; only reopening the file shows the new one.
    QCOMPARE(w.doc().text(), QStringLiteral("<p>Updated <MOD>1 May, 1997</mod>"));
    w.trigger("mnuDocument(0)");
    QCOMPARE(w.doc().text(), QStringLiteral("<p>Updated <MOD>16 December, 2026</mod>"));

    // Save As refreshes too.
    w.platform.clock = QDateTime(QDate(2027, 3, 1), QTime(8, 0));
    w.platform.files.enqueue(file("stamp2.htm"));
    w.trigger("mnuSaveAs");
    // Written as "1 March, 2027": day without a leading zero, then the full month name.
    QCOMPARE(readFile(file("stamp2.htm")), QByteArray("<p>Updated <MOD>1 March, 2027</mod>\r\n"));
}

void TestDocumentCommands::backups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("backupOn");
    QTest::addColumn<QString>("backupName");
    // A three-letter extension is replaced by .bak, and a longer extension or none at all gets
    // .bak added.
    QTest::newRow("three-letter extension") << "page.htm" << true << "page.bak";
    QTest::newRow("four-letter extension") << "page.html" << true << "page.html.bak";
    QTest::newRow("no extension") << "README" << true << "README.bak";
    QTest::newRow("backups off") << "quiet.htm" << false << "quiet.bak";
}

void TestDocumentCommands::backups() {
    QFETCH(QString, name);
    QFETCH(bool, backupOn);
    QFETCH(QString, backupName);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // No final line end: the copy is the file as it was, not the text plus a line end.
    const QByteArray original("<p>caf\xe9\r\nend");
    QVERIFY(writeFile(path, original));
    // An older backup shows whether the open replaced it.
    QVERIFY(writeFile(folder.filePath(backupName), "an older backup"));
    TestWindow w;
    control<QCheckBox>(w.window.settings().preferences(), "chk_Backup")->setChecked(backupOn);
    w.platform.files.enqueue(path);
    w.trigger("mnuOpen");
    // With backups on, opening replaces the backup with the file's exact bytes. With backups off,
    // the older backup stays untouched.
    QCOMPARE(readFile(folder.filePath(backupName)),
             backupOn ? original : QByteArray("an older backup"));
    QCOMPARE(readFile(path), original);
    QVERIFY(w.platform.messages.isEmpty());
}

void TestDocumentCommands::backupFailureStillOpens() {
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("page.htm"), "text\r\n"));
    // A folder where the backup should go makes the backup fail.
    QVERIFY(QDir(folder.path()).mkdir("page.bak"));
    TestWindow w;
    control<QCheckBox>(w.window.settings().preferences(), "chk_Backup")->setChecked(true);
    w.platform.files.enqueue(folder.filePath("page.htm"));
    w.trigger("mnuOpen");
    // A single message names the backup path, and the document opens all the same.
    QCOMPARE(w.platform.messages.size(), 1);
    QVERIFY(w.platform.messages[0].text.contains(folder.filePath("page.bak")));
    QCOMPARE(w.doc().text(), QStringLiteral("text"));
    QCOMPARE(w.window.documentFiles().documentPath(), folder.filePath("page.htm"));
}

void TestDocumentCommands::backupReplacesALinkNotItsTarget() {
#ifdef Q_OS_LINUX
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString page = folder.filePath("page.htm");
    const QString target = elsewhere.filePath("precious.txt");
    QVERIFY(writeFile(page, "<p>page\r\n"));
    // A private mode on the page, to check that the backup copies it.
    QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(writeFile(target, "precious"));
    // page.bak is a symbolic link to a file outside the folder.
    QVERIFY(QFile::link(target, folder.filePath("page.bak")));
    TestWindow w;
    control<QCheckBox>(w.window.settings().preferences(), "chk_Backup")->setChecked(true);
    w.platform.files.enqueue(page);
    w.trigger("mnuOpen");
    QVERIFY(w.platform.messages.isEmpty());
    // The target is untouched, and page.bak is now a regular file, so the link was replaced.
    QCOMPARE(readFile(target), QByteArray("precious"));
    const struct stat backup = statOf(folder.filePath("page.bak"));
    QVERIFY(S_ISREG(backup.st_mode));
    // A private page gets a private backup.
    QCOMPARE(backup.st_mode & 07777, mode_t(0600));
    QCOMPARE(readFile(folder.filePath("page.bak")), QByteArray("<p>page\r\n"));
    QCOMPARE(w.doc().text(), QStringLiteral("<p>page"));
#else
    QSKIP("symbolic links and file modes are tested on Linux");
#endif
}

void TestDocumentCommands::backupOfTheFileItself_data() {
    QTest::addColumn<QString>("opened");
    // One row opens the backup itself. The other opens page.htm, a hard link to page.bak.
    QTest::newRow("a backup opened") << "page.bak";
    QTest::newRow("a file whose second name is its backup's") << "page.htm";
}

void TestDocumentCommands::backupOfTheFileItself() {
#ifdef Q_OS_LINUX
    QFETCH(QString, opened);
    QTemporaryDir folder;
    const QString backup = folder.filePath("page.bak");
    QVERIFY(writeFile(backup, "<p>kept\r\n"));
    // ::link makes page.htm a second name for page.bak's inode.
    if (opened != QLatin1String("page.bak"))
        QCOMPARE(::link(QFile::encodeName(backup).constData(),
                        QFile::encodeName(folder.filePath(opened)).constData()),
                 0);
    // Records the inode, the link count and both parts of the modification time before the open.
    const struct stat before = statOf(backup);
    TestWindow w;
    control<QCheckBox>(w.window.settings().preferences(), "chk_Backup")->setChecked(true);
    w.platform.files.enqueue(folder.filePath(opened));
    w.trigger("mnuOpen");
    QVERIFY(w.platform.messages.isEmpty());
    QCOMPARE(w.doc().text(), QStringLiteral("<p>kept"));
    const struct stat after = statOf(backup);
    // An unchanged identity and time show that no backup was written over the file being opened,
    // under either name.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
#else
    QSKIP("file identities are tested on Linux");
#endif
}

void TestDocumentCommands::openRefusesWhatIsNotADocument_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("a FIFO") << "fifo" << notRegular;
    QTest::newRow("a link to a FIFO") << "link to fifo" << notRegular;
    QTest::newRow("a device") << "device" << notRegular;
    // 2^31 is 2147483648 bytes, one more than the 2147483647 limit the message names.
    QTest::newRow("2 GiB") << "huge"
                           << "it is too large to edit (2147483648 bytes; the limit is "
                              "2147483647)";
}

void TestDocumentCommands::openRefusesWhatIsNotADocument() {
#ifdef Q_OS_LINUX
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QString path = folder.filePath("page.htm");
    if (kind == QLatin1String("device")) {
        // /dev/zero is a character device; its would-be backup, /dev/zero.bak, is checked below.
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("huge")) {
        // Sparse: it takes no room on the disk.
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 1 << 31 gives the 2147483648-byte size.
        QVERIFY(huge.resize(qint64(1) << 31));
    } else {
        const QString fifo = folder.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind == QLatin1String("fifo"))
            path = fifo;
        else
            QVERIFY(QFile::link(fifo, path));
    }
    // Lists the folder, system entries such as the FIFO included, to check afterwards that Open
    // created nothing, not even a backup.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System);
    // Should the FIFO be waited on, a writer comes along after a while and ends the wait, so
    // the test fails instead of hanging.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        // Up to 100 sleeps of 50 ms, about five seconds, unless the open has finished first.
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A non-blocking open for writing succeeds only while a reader waits on the FIFO, and it
        // ends that reader's wait.
        const int fd =
            ::open(QFile::encodeName(folder.filePath("fifo")).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    TestWindow w;
    control<QCheckBox>(w.window.settings().preferences(), "chk_Backup")->setChecked(true);
    w.setText(QStringLiteral("what was there"));
    w.platform.files.enqueue(path);
    w.trigger("mnuOpen");
    // Ends the writer's wait once Open returns, then joins it before its captured locals go out of
    // scope.
    done = true;
    writer.join();

    QCOMPARE(w.platform.messages.size(), 1);
    QFETCH(QString, reason);
    QCOMPARE(w.platform.messages[0].text,
             QStringLiteral("Cannot open \"%1\": %2.").arg(path, reason));
    QCOMPARE(w.platform.messages[0].title, QStringLiteral("Non-Fatal Error"));
    // Everything stays as it was: the old text, no path, no recent entry and no new file in the
    // folder.
    QCOMPARE(w.doc().text(), QStringLiteral("what was there"));
    QCOMPARE(w.window.documentFiles().documentPath(), QString());
    QVERIFY(recentList(w).isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System), before);
    QVERIFY(!QFile::exists(QStringLiteral("/dev/zero.bak")));
    QVERIFY(!w.window.statusWindow());
    QVERIFY(!QApplication::overrideCursor());
#else
    QSKIP("FIFOs and devices are tested on Linux");
#endif
}

void TestDocumentCommands::fullDiskSaysWhy() {
    // If the small file system cannot be mounted, the case is skipped with the reason.
    SmallFileSystem disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
    const QString path = disk.filePath("page.htm");
    QVERIFY(writeFile(path, "old\r\n"));
    TestWindow w;
    w.window.documentFiles().loadDocument(path);
    // A text of 1024 * 1024 letters, which the case expects not to fit on the small file system.
    w.doc().writeBack(QString(1024 * 1024, QLatin1Char('x')), 0);
    w.trigger("mnuSave");
    QCOMPARE(w.platform.messages.size(), 1);
    // The system's reason, then a second line saying the document was not saved.
    QCOMPARE(w.platform.messages[0].text,
             QStringLiteral("Cannot save \"%1\": No space left on device.\n"
                            "The document has not been saved.")
                 .arg(path));
    // The old file survives whole, and the document stays dirty.
    QCOMPARE(readFile(path), QByteArray("old\r\n"));
    QVERIFY(w.doc().documentDirty());
}

void TestDocumentCommands::openFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing.htm"
                                  << "File not found.";
    // A folder gets the "Cannot open" form. Only its start is compared, because the reason after
    // it comes from the system.
    QTest::newRow("a folder") << "folder.htm"
                              << "Cannot open \"%1\": ";
    // A path under a regular file is reported as not found, the same as a missing file.
    QTest::newRow("a path inside a file") << "plain.txt/page.htm"
                                          << "File not found.";
}

void TestDocumentCommands::openFailures() {
    QFETCH(QString, target);
    QFETCH(QString, message);
    // mkdir simply fails when an earlier row has already made the folder.
    QDir(dir_.path()).mkdir("folder.htm");
    QVERIFY(writeFile(file("plain.txt"), "plain"));
    QVERIFY(writeFile(file("current.htm"), "current\r\n"));
    TestWindow w;
    w.window.documentFiles().loadDocument(file("current.htm"));
    w.doc().writeBack(QStringLiteral("edited"), 2);
    w.platform.files.enqueue(file(target));
    w.trigger("mnuOpen");
    // Two messages: the lose-changes question for the dirty document, then the error.
    QCOMPARE(w.platform.messages.size(), 2);
    const ScriptedPlatform::Message& shown = w.platform.messages[1];
    QVERIFY2(shown.text.startsWith(message.arg(file(target))), qPrintable(shown.text));
    QCOMPARE(shown.title, QStringLiteral("Non-Fatal Error"));
    QCOMPARE(shown.buttons, Platform::Buttons::Ok);
    // The failed open leaves the edited text, its dirty flag, the path and the recent list in
    // place.
    QCOMPARE(w.doc().text(), QStringLiteral("edited"));
    QVERIFY(w.doc().documentDirty());
    QCOMPARE(w.window.documentFiles().documentPath(), file("current.htm"));
    QCOMPARE(recentList(w), QStringList{file("current.htm")});
    QVERIFY(!w.window.statusWindow());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDocumentCommands::writeFailures_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::newRow("Save As into a path inside a file") << "mnuSaveAs"
                                                       << "plain.txt/page.htm";
    QTest::newRow("Save As onto a folder") << "mnuSaveAs"
                                           << "folder.htm";
    QTest::newRow("Save of an untitled page onto a folder") << "mnuSave"
                                                            << "folder.htm";
}

void TestDocumentCommands::writeFailures() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QDir(dir_.path()).mkdir("folder.htm");
    QVERIFY(writeFile(file("plain.txt"), "plain"));
    QVERIFY(writeFile(file("current.htm"), "current\r\n"));
    TestWindow w;
    // Save asks for a name only when the page is untitled, so the mnuSave row does not load a
    // file.
    const bool untitled = command == QLatin1String("mnuSave");
    if (!untitled)
        w.window.documentFiles().loadDocument(file("current.htm"));
    w.doc().writeBack(QStringLiteral("edited"), 0);
    w.platform.files.enqueue(file(target));
    w.trigger(command.toLatin1().constData());

    QCOMPARE(w.platform.messages.size(), 1);
    const ScriptedPlatform::Message& shown = w.platform.messages[0];
    // Only the start is fixed; the system's reason follows it.
    QVERIFY2(shown.text.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(file(target))),
             qPrintable(shown.text));
    QVERIFY(w.doc().documentDirty());
    QCOMPARE(w.window.documentFiles().documentPath(), untitled ? QString() : file("current.htm"));
    QCOMPARE(recentList(w), untitled ? QStringList() : QStringList{file("current.htm")});
    // The current file, the plain file and the folder are all left as they were.
    QCOMPARE(readFile(file("current.htm")), QByteArray("current\r\n"));
    QCOMPARE(readFile(file("plain.txt")), QByteArray("plain"));
    QVERIFY(QFileInfo(file("folder.htm")).isDir());
}

void TestDocumentCommands::failedSaveKeepsTheOldFile() {
#ifdef Q_OS_LINUX
    // Tests run as root; a file size limit makes the write fail as a full disk would.
    QVERIFY(writeFile(file("full.htm"), "old\r\n"));
    TestWindow w;
    w.window.documentFiles().loadDocument(file("full.htm"));
    w.doc().writeBack(QString(64 * 1024, QLatin1Char('x')), 0);
    // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of a signal that
    // ends the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // 1024 bytes, far below the 64 KiB of text.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    w.trigger("mnuSave");
    // Restores the limit and the handler straight after the save, so the reads below and later
    // cases are not limited.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(w.platform.messages.size(), 1);
    QVERIFY(w.platform.messages[0].text.contains(file("full.htm")));
    QCOMPARE(readFile(file("full.htm")), QByteArray("old\r\n"));
    QVERIFY(w.doc().documentDirty());
#else
    QSKIP("needs a file size limit");
#endif
}

void TestDocumentCommands::commandLineFile() {
    QVERIFY(writeFile(file("cmdline.htm"), "<p>from the command line\n"));
    const QString before = QDir::currentPath();
    // A relative name on the command line is resolved against the current folder, and the path
    // kept is the absolute one.
    QDir::setCurrent(dir_.path());
    TestWindow w;
    w.window.openFromCommandLine(QStringLiteral("cmdline.htm"));
    // Restores the current folder at once, so later cases are not affected.
    QDir::setCurrent(before);
    QCOMPARE(w.doc().text(), QStringLiteral("<p>from the command line"));
    QCOMPARE(w.window.documentFiles().documentPath(), file("cmdline.htm"));
    QVERIFY(!w.doc().documentDirty());
    QCOMPARE(recentList(w), QStringList{file("cmdline.htm")});
    w.doc().writeBack(QStringLiteral("<p>changed"), 0);
    w.trigger("mnuSave");
    // The command-line file counts as titled. Save writes it without a dialog and keeps its LF
    // line end.
    QVERIFY(w.platform.fileDialogs.isEmpty());
    QCOMPARE(readFile(file("cmdline.htm")), QByteArray("<p>changed\n"));
}

void TestDocumentCommands::missingCommandLineFile() {
    TestWindow w;
    // A missing file gives the same not-found message as a recent entry does, and the editor stays
    // empty.
    w.window.openFromCommandLine(file("nowhere.htm"));
    QCOMPARE(w.platform.messages.size(), 1);
    QCOMPARE(w.platform.messages[0].text, QStringLiteral("File not found."));
    QCOMPARE(w.platform.messages[0].title, QStringLiteral("Non-Fatal Error"));
    QCOMPARE(w.doc().text(), QString());
    QCOMPARE(w.window.documentFiles().documentPath(), QString());
    // The first New only asks for the title.
    w.trigger("mnuNew");
    // No question follows the earlier error.
    QCOMPARE(w.platform.messages.size(), 1);
    QVERIFY(w.window.documentFiles().titleDialog()->isVisible());
    QCOMPARE(w.doc().text(), QString());
}

void TestDocumentCommands::roundTripAcrossRuns() {
    const QString path = file("round trip.htm");
    TestWindow first;
    // keyClicks for the ASCII part, Return for a line end, and typeText for the ö.
    QTest::keyClicks(first.text1(), QStringLiteral("<p>Hello"));
    QTest::keyClick(first.text1(), Qt::Key_Return);
    typeText(first.text1(), QString::fromUtf8("wörld"));
    const QString typed = first.doc().text();
    // In a new document, Return inserts CR LF.
    QCOMPARE(typed, QString::fromUtf8("<p>Hello\r\nwörld"));
    first.platform.files.enqueue(path);
    first.trigger("mnuSaveAs");
    // The case exits through the menu, and the platform counts one exit.
    first.trigger("mnuExit");
    QCOMPARE(first.platform.exits, 1);

    // A second window on the first window's sandbox folder sees the recent list the first run
    // left.
    TestWindow second(first.sandbox.folder());
    QCOMPARE(recentList(second), QStringList{path});
    // The menu entry's caption is the full path.
    QCOMPARE(second.window.action(QStringLiteral("mnuDocument(0)"))->text(), path);
    second.trigger("mnuDocument(0)");
    QCOMPARE(second.doc().text(), typed);
    // On disk the ö is UTF-8, and the file ends with CR LF.
    QCOMPARE(readFile(path), QByteArray("<p>Hello\r\nw\xc3\xb6rld\r\n"));
}

// Creates the application and runs every slot in declaration order, with the moc include supplying
// the meta-object code.
QTEST_MAIN(TestDocumentCommands)
#include "test_document_commands.moc"
