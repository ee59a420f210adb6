/*
 * Drives the Preview command through a test window whose platform is scripted, and checks which
 * program is started with which argument, what messages and status lines appear, and where the
 * preview copy is written. An untitled document is previewed through a copy in a per-user cache
 * folder. init points HOME at a fresh temporary folder before each case, so that cache folder is
 * new every time. A titled document is passed by its own path, and it is saved first when that
 * preference is ticked. The helpers below set preferences through the dialog's own controls, load
 * an edited document and press the toolbar button, so each case takes the route a user's clicks
 * take.
 */
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "core/status_window.h"
#include "external/preview_commands.h"
#include "external/preview_copy.h"
#include "file_bytes.h"
#include "files/document_commands.h"
#include "files/private_folder.h"
#include "find_control.h"
#include "recording_program.h"
#include "test_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets the browser as the user does: in the preferences, confirmed with OK.
void setBrowser(TestWindow& t, const QString& path) {
    // Command1 is the dialog's OK button, and the path is typed into the field before it is
    // clicked.
    PreferencesDialog* prefs = t.window.settings().preferences();
    control<QLineEdit>(prefs, "txt_BrowserPath")->setText(path);
    control<QPushButton>(prefs, "Command1")->click();
}

// Unlike setBrowser, this only changes the check box and does not click OK.
void setSaveBeforePreview(TestWindow& t, bool on) {
    control<QCheckBox>(t.window.settings().preferences(), "chk_PreviewSave")->setChecked(on);
}

// A document loaded from `bytes` in `path`, then given `text` and left unsaved.
bool openEdited(TestWindow& t, const QString& path, const QByteArray& bytes, const QString& text) {
    // Returns false if the file cannot be written or loaded, so the caller's QVERIFY stops the
    // case before anything is edited.
    if (!writeFile(path, bytes) || !t.window.documentFiles().loadDocument(path))
        return false;
    // Replacing the text after the load is what the case relies on to make the document dirty. The
    // return value confirms it, so no case previews an unedited document by accident.
    t.doc().writeBack(text, 0);
    return t.doc().documentDirty();
}

// The permission bits of the owner, the group and the others.
QFile::Permissions ownerAndOthers(const QString& path) {
    // The mask keeps Qt's owner, group and other bits and drops the User bits, which Qt fills in
    // for the current user. The result can then be compared with owner-only flags alone.
    return QFileInfo(path).permissions() & 0x7077;
}

void pressPreview(TestWindow& t) {
    // Clicks the button by its object name, so the same code runs as for a user's click.
    QTest::mouseClick(t.window.button(QStringLiteral("btn_Preview")), Qt::LeftButton);
}

// Handed to PreviewCommands in place of the window's status display. It keeps every status call in
// order and adds a marker where the display is hidden, so the whole sequence can be compared in
// one step.
struct RecordingStatus : StatusReporter {
    QStringList shown;
    void showStatus(const QString& message) override { shown << message; }
    void hideStatus() override { shown << QStringLiteral("(hidden)"); }
};

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies the table rows for the slot
// of the same name, and init runs before every case.
class TestPreview : public QObject {
    Q_OBJECT

  private slots:
    // A cache folder of the test's own: the cases below make it hostile.
    void init() {
        // Resetting the unique_ptr deletes the previous case's folder together with any links and
        // modes that case made, so none of them reach the next case.
        cacheHome_ = std::make_unique<QTemporaryDir>();
        // The preview copy's location follows HOME, so each case's cache lands here instead of in
        // the real user's.
        qputenv("HOME", QFile::encodeName(cacheHome_->path()));
        // Guards that assumption. If the cache path came from anywhere else, the cases that spoil
        // folders would act on a real folder.
        QVERIFY(previewCopyPath().startsWith(cacheHome_->path() + QLatin1Char('/')));
    }

    void helpModeOnlyExplains();
    void untitledDocumentThroughThePreviewCopy();
    void statusMessages();
    void saveBeforePreview_data();
    void saveBeforePreview();
    void failedSaveIsReportedAndPreviewGoesOn();
    void saveBeforePreviewAsksAboutAnotherProgramsChange_data();
    void saveBeforePreviewAsksAboutAnotherProgramsChange();
    void browserThatCannotStart_data();
    void browserThatCannotStart();
    void theBrowserGetsThePathUnchanged();
    void folderNotTheUsersOwn_data();
    void folderNotTheUsersOwn();

  private:
    std::unique_ptr<QTemporaryDir> cacheHome_;
};

void TestPreview::helpModeOnlyExplains() {
    TestWindow t;
    t.setText(QStringLiteral("ab"));
    // Help is pressed first, then Preview. That press must only show the button's explanation.
    QTest::mouseClick(t.window.button(QStringLiteral("btn_Help")), Qt::LeftButton);
    pressPreview(t);
    // Exactly one message box, OK only, with its text compared in full.
    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages[0].text,
             QStringLiteral("The Preview Page button previews your HTML document without saving "
                            "and exiting.  It assumes you have a Netscape browser located in "
                            "C:\\NETSCAPE."));
    QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
    // In help mode neither a browser start nor a preview copy happens.
    QVERIFY(t.platform.started.isEmpty());
    QVERIFY(!QFile::exists(previewCopyPath()));
}

void TestPreview::untitledDocumentThroughThePreviewCopy() {
    TestWindow t;
    // The spaces in the folder and the program name check that the path reaches the start request
    // as one program.
    const QString browser = QStringLiteral("/opt/Web Browser/Run It");
    setBrowser(t, browser);
    // Nothing to save for a document without a file: it stays as it was.
    setSaveBeforePreview(t, true);
    t.setText(QStringLiteral("ab"));
    // The dirty flag is set by hand. With no file there is nothing to save first, so the flag must
    // survive the preview.
    t.doc().setDocumentDirty(true);
    QString statusAtStart;
    // Reads the status display at the moment of the start, because it has closed again by the time
    // pressPreview returns.
    t.platform.onStart = [&] { statusAtStart = t.window.statusWindow()->message(); };
    pressPreview(t);

    const QString copy = previewCopyPath();
    // One start, with the copy as its only argument, because an untitled document has no file of
    // its own.
    QCOMPARE(t.platform.started.size(), 1);
    QCOMPARE(t.platform.started[0].program, browser);
    QCOMPARE(t.platform.started[0].arguments, QStringList{copy});
    // The browser path appears on a second line, in quotes.
    QCOMPARE(statusAtStart, QStringLiteral("Spawning Browser:\n\"") + browser + "\"");
    // The status display is closed once the start is done.
    QVERIFY(!t.window.statusWindow());
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(t.doc().documentDirty());

    // The copy is the text behind a marker comment and a blank line, with CR LF line ends and a
    // final line end, so "ab" becomes exactly these bytes.
    QCOMPARE(readFile(copy), QByteArray("<!-- Tagsmith Preview File -->\r\n\r\nab\r\n"));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("~preview.htm"));
    // Private to the user, in the program's folder of the user's cache, never in the shared
    // temporary folder.
    QCOMPARE(copy, userCacheBase() + "/Tagsmith/preview/~preview.htm");
    QVERIFY(QFileInfo(copy).path() != QDir::tempPath());
    // The owner may read and write; the group and others get nothing.
    QCOMPARE(ownerAndOthers(copy), QFile::ReadOwner | QFile::WriteOwner);
    // The folder also has the owner's search bit, so only the owner can enter or list it.
    QCOMPARE(ownerAndOthers(QFileInfo(copy).path()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The next preview replaces the copy.
    t.setText(QStringLiteral("c\u00e9"));
    // A second press overwrites the copy instead of appending to it, and the letter outside ASCII
    // arrives in UTF-8.
    pressPreview(t);
    QCOMPARE(readFile(copy), QByteArray("<!-- Tagsmith Preview File -->\r\n\r\nc\xC3\xA9\r\n"));
}

void TestPreview::statusMessages() {
    TestWindow t;
    RecordingStatus status;
    // Builds PreviewCommands by hand with its own preferences, its own recent list and the
    // recording reporter, so the status calls go to RecordingStatus rather than to the window.
    Preferences preferences;
    preferences.browserPath = QStringLiteral("Mixed/Case Browser");
    RecentDocuments recent;
    PreviewCommands preview(
        CommandContext{t.doc(), t.platform, preferences, recent, status, t.window},
        t.window.documentFiles());
    // With no document file, the recorded order is the autosave line, then the spawn line with the
    // browser quoted, then the hide.
    preview.preview();
    // The path as stored: paths differ by letter case here.
    QCOMPARE(status.shown, (QStringList{"Autosaving Document",
                                        "Spawning Browser:\n\"Mixed/Case Browser\"", "(hidden)"}));
}

void TestPreview::saveBeforePreview_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("afterwards");
    // Each row gives the save preference, the bytes on disk, the edited text and the bytes
    // expected after the preview. A saved row keeps the <mod> date as it was, while the Save
    // command refreshes it.
    const QByteArray page("<mod>1 May, 2020</mod>old\r\n");
    const QString edited = QStringLiteral("<mod>1 May, 2020</mod>new");
    QTest::newRow("saved, stamp as it was")
        << true << page << edited << QByteArray("<mod>1 May, 2020</mod>new\r\n");
    // With saving off, the file keeps its old bytes and the document stays dirty.
    QTest::newRow("not saved") << false << page << edited << page;
    // The file's single-byte encoding and its LF line end are kept by the save.
    QTest::newRow("Windows-1252 with LF kept")
        << true << QByteArray("caf\xE9\n") << QStringLiteral("caf\u00e9!")
        << QByteArray("caf\xE9!\n");
    // A file that had no final line end is saved without one: "ab", two bytes.
    QTest::newRow("no final line end kept")
        << true << QByteArray("a") << QStringLiteral("ab") << QByteArray("ab");
}

void TestPreview::saveBeforePreview() {
    QFETCH(bool, save);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    TestWindow t;
    setSaveBeforePreview(t, save);
    // Save's own steps are not taken: no backup copy, no change to the recent documents.
    control<QCheckBox>(t.window.settings().preferences(), "chk_Backup")->setChecked(true);
    QVERIFY(openEdited(t, path, onDisk, text));
    // Loading with backups on may already have written page.bak. Removing it means the later check
    // sees only what the preview did.
    QFile::remove(dir.filePath(QStringLiteral("page.bak")));
    // An unrelated entry gives the recent list a known state to compare with after the press.
    t.window.settings().rememberDocument(QStringLiteral("/elsewhere/other.htm"));
    const QStringList recent = t.window.settings().recentDocuments();
    pressPreview(t);
    QTEST(readFile(path), "afterwards");
    QCOMPARE(t.doc().documentDirty(), !save);
    QCOMPARE(t.doc().text(), text);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("page.bak"))));
    QCOMPARE(t.window.settings().recentDocuments(), recent);
    QCOMPARE(t.platform.started.size(), 1);
    // A titled document is previewed by its own path, saved or not, and never through the copy.
    QCOMPARE(t.platform.started[0].arguments, QStringList{path});
    QVERIFY(!QFile::exists(previewCopyPath()));
    QVERIFY(t.platform.messages.isEmpty());
}

void TestPreview::saveBeforePreviewAsksAboutAnotherProgramsChange_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("afterwards");
    // Yes loads the other program's text into the editor; No writes this document's text over the
    // file.
    QTest::newRow("Yes reloads") << int(Platform::Answer::Yes) << "theirs"
                                 << QByteArray("theirs\r\n");
    QTest::newRow("No keeps and saves this version")
        << int(Platform::Answer::No) << "mine" << QByteArray("mine\r\n");
}

void TestPreview::saveBeforePreviewAsksAboutAnotherProgramsChange() {
    QFETCH(int, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    TestWindow t;
    setSaveBeforePreview(t, true);
    QVERIFY(openEdited(t, path, "old\r\n", QStringLiteral("mine")));
    // The change on disk comes after the load, so the save finds a file newer than the document.
    // The one queued answer goes to the question that follows.
    QVERIFY(writeFile(path, "theirs\r\n"));
    t.platform.answers << Platform::Answer(answer);
    pressPreview(t);
    QCOMPARE(t.platform.messages.size(), 1);
    // The question names the changed file.
    QVERIFY(t.platform.messages[0].text.contains(path));
    QTEST(t.doc().text(), "text");
    QTEST(readFile(path), "afterwards");
    // Either answer leaves the document clean, whether it was reloaded or saved, and the browser
    // still starts.
    QVERIFY(!t.doc().documentDirty());
    QCOMPARE(t.platform.started.size(), 1);
}

void TestPreview::failedSaveIsReportedAndPreviewGoesOn() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/page.htm");
    TestWindow t;
    setSaveBeforePreview(t, true);
    QVERIFY(openEdited(t, path, "old\r\n", QStringLiteral("new")));
    // Deleting the folder after the load makes the save fail with the system's reason for a
    // missing path.
    QVERIFY(QDir(folder).removeRecursively());
    pressPreview(t);
    QCOMPARE(t.platform.messages.size(), 1);
    const ScriptedPlatform::Message& message = t.platform.messages[0];
    // The warning quotes the path and carries the system's text. QVERIFY2 prints the whole message
    // if either part is missing.
    QVERIFY2(message.text.contains(QStringLiteral("\"%1\"").arg(path)) &&
                 message.text.contains(QStringLiteral("No such file or directory")),
             qPrintable(message.text));
    QCOMPARE(message.icon, Platform::Icon::Warning);
    // The failed save leaves the document dirty, and the browser is still started with the
    // document's own path.
    QVERIFY(t.doc().documentDirty());
    QCOMPARE(t.platform.started.size(), 1);
    QCOMPARE(t.platform.started[0].arguments, QStringList{path});
    QVERIFY(!t.window.statusWindow());
}

void TestPreview::browserThatCannotStart_data() {
    QTest::addColumn<Platform::StartResult>("result");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not found") << Platform::StartResult::NotFound << "No such file or directory";
    QTest::newRow("not allowed") << Platform::StartResult::Failed << "Permission denied";
}

void TestPreview::browserThatCannotStart() {
    QFETCH(Platform::StartResult, result);
    QFETCH(QString, reason);
    TestWindow t;
    setBrowser(t, QStringLiteral("/opt/browser"));
    // Makes the scripted start report the row's outcome with the row's reason text.
    t.platform.startResult = result;
    t.platform.startReason = reason;
    pressPreview(t);
    QCOMPARE(t.platform.messages.size(), 1);
    // The reason follows the quoted path and a colon, and a full stop is added.
    QCOMPARE(t.platform.messages[0].text,
             QStringLiteral("Cannot start the browser \"/opt/browser\": %1.").arg(reason));
    QCOMPARE(t.platform.messages[0].icon, Platform::Icon::Warning);
    // After the failure the status display is closed as well.
    QVERIFY(!t.window.statusWindow());
}

void TestPreview::theBrowserGetsThePathUnchanged() {
    QTemporaryDir dir;
    TestWindow t;
    // Here the program really runs, so the quoting is judged by what the program itself received.
    t.platform.startForReal = true;
    // Quotes, parentheses, a dollar sign and an apostrophe in the program name would all break a
    // command line built for a shell.
    const RecordingProgram browser(dir.path(), QStringLiteral("my browser (\"new\") $HOME's"));
    setBrowser(t, browser.path());
    // The page name holds shell syntax: a semicolon, a command substitution, both kinds of quote
    // and a glob.
    const QString page = dir.filePath(QStringLiteral("a b;$(echo x) 'q' \"d\" *.htm"));
    // A titled document, so its path is the argument the browser must receive.
    QVERIFY(openEdited(t, page, "x", QStringLiteral("y")));
    pressPreview(t);
    // QTRY_VERIFY keeps the event loop running and polls, because the program may finish after the
    // press has returned.
    QTRY_VERIFY(browser.ran());
    // Exactly one argument, equal to the page path character for character.
    QCOMPARE(browser.arguments(), QStringList{page});
    QVERIFY(t.platform.messages.isEmpty());

    // A program that is not there, or that may not be run, is named with the system's reason.
    const QString notThere = dir.filePath(QStringLiteral("no browser"));
    // An entry that exists but may not be run gives Permission denied.
    const QString notAllowed = dir.filePath(QStringLiteral("arguments"));
    // A bare name found nowhere is reported as not found, the same as a missing absolute path.
    for (const auto& [program, reason] :
         {std::pair{notThere, QStringLiteral("No such file or directory")},
          std::pair{notAllowed, QStringLiteral("Permission denied")},
          std::pair{dir.path(), QStringLiteral("Is a directory")},
          std::pair{QStringLiteral("no-such-browser-on-path"),
                    QStringLiteral("No such file or directory")}}) {
        // Clearing the records makes message index 0 belong to this pass of the loop alone.
        t.platform.clearRecords();
        setBrowser(t, program);
        pressPreview(t);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text,
                 QStringLiteral("Cannot start the browser \"%1\": %2.").arg(program, reason));
    }
}

void TestPreview::folderNotTheUsersOwn_data() {
    // Each row says how the folders are spoiled, which folder under the cache base the message
    // must name, and the phrase that follows that name.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("preview folder a link to an open folder") << "link"
                                                             << "Tagsmith/preview"
                                                             << "is a symbolic link";
    QTest::newRow("preview folder another user's, open to all") << "foreign"
                                                                << "Tagsmith/preview"
                                                                << "belongs to another user";
    QTest::newRow("program's folder a link") << "link above"
                                             << "Tagsmith"
                                             << "is a symbolic link";
}

// Another user must not get to swap the page before the browser opens it: the copy goes only
// into a folder that is the user's own and no one else's.
void TestPreview::folderNotTheUsersOwn() {
    QFETCH(QString, how);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    const QString base = userCacheBase();
    // The program's folder exists before each spoiling step, so the links and the foreign folder
    // sit where the preview looks.
    QVERIFY(QDir().mkpath(base + "/Tagsmith"));
    // Open to everyone, as /tmp is.
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()), 01777) == 0);
    // "link" makes the preview folder itself a symbolic link to the open folder.
    if (how == "link")
        QVERIFY(QFile::link(open.path(), base + "/Tagsmith/preview"));
    // "link above" replaces the program's folder with a link, so the preview folder would resolve
    // inside the open folder.
    if (how == "link above") {
        QVERIFY(QDir(base + "/Tagsmith").removeRecursively());
        QVERIFY(QFile::link(open.path(), base + "/Tagsmith"));
    }
    if (how == "foreign") {
        // Giving a folder away needs root, so without root the row is skipped, not failed.
        if (::geteuid() != 0)
            QSKIP("a folder of another user needs root to make");
        QVERIFY(QDir().mkdir(base + "/Tagsmith/preview"));
        // Gives the folder to uid and gid 65534 and opens it to everyone, so it exists but is not
        // the user's.
        QVERIFY(::chown(QFile::encodeName(base + "/Tagsmith/preview"), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(base + "/Tagsmith/preview"), 0777) == 0);
    }

    TestWindow t;
    setBrowser(t, QStringLiteral("/opt/browser"));
    // An untitled document, so the preview would have to go through the copy.
    t.setText(QStringLiteral("unsaved"));
    pressPreview(t);

    // The preview is refused outright: no start and a single warning.
    QVERIFY(t.platform.started.isEmpty());
    QCOMPARE(t.platform.messages.size(), 1);
    // The message gives the copy's path, then the folder that was refused and the reason, as in
    // "<base>/Tagsmith/preview" is a symbolic link.
    QCOMPARE(t.platform.messages[0].text,
             QStringLiteral("Cannot write the preview copy \"%1\": \"%2/%3\" %4.")
                 .arg(previewCopyPath(), base, refused, reason));
    QCOMPARE(t.platform.messages[0].icon, Platform::Icon::Warning);
    QVERIFY(!t.window.statusWindow());
    // Nothing went into a folder others may write to, nor through a link into one.
    QVERIFY(QDir(open.path()).isEmpty());
    QVERIFY(!QFileInfo::exists(base + "/Tagsmith/preview/~preview.htm"));
    QCOMPARE(t.doc().text(), QStringLiteral("unsaved"));
}

// QTEST_MAIN creates the application and runs every slot. The moc include supplies the meta-object
// code for a QObject class declared in a .cpp file.
QTEST_MAIN(TestPreview)
#include "test_preview.moc"
