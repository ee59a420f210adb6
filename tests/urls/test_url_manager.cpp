/*
 * Tests the URL manager window that the harness window opens through a command, driving it through
 * its menu actions, keys and mouse clicks as a user would. The harness's scripted platform
 * supplies what would otherwise need a person: queued file paths stand in for file dialog choices
 * and queued answers stand in for Yes/No questions, and it records each file dialog and message
 * for checking. Most tests start from managerWithTwo, which opens a two-entry file through the
 * manager's own Open item, so the file reader is exercised on every run. The URL Builder dialog is
 * looked up under the harness window, and its OK and Command1 buttons carry the add and edit flows
 * back into the manager's two parallel lists.
 */
#include "feature_harness.h"
#include "file_bytes.h"
#include "find_control.h"
#include "urls/url_commands.h"

#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using Harness = HarnessWith<UrlCommands>;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// The URL manager of a test window, opened as the user opens it.
QMainWindow* openManager(Harness& t, const char* how = "mnuInsertURL") {
    // Runs the command by name on the harness window; the default is the menu item, and
    // windowAsShown opens the manager through the "btn_CustomURL" command instead.
    t.run(QString::fromLatin1(how));
    // A window closed by its close box may not be gone yet; the one shown is the one in use.
    for (QMainWindow* manager : t.window.findChildren<QMainWindow*>(QStringLiteral("frm_URL"))) {
        // findChildren searches recursively, so a manager that is closed but not yet deleted can
        // still be found; only a visible one counts.
        if (manager->isVisible())
            return manager;
    }
    // Aborts the whole run, so callers never receive a null manager.
    qFatal("no URL manager");
}

QDialog* builder(Harness& t) {
    // The lookup starts at the harness window, not at the manager.
    return control<QDialog>(&t.window, "frm_URLBuilder");
}

void choose(QMainWindow* manager, const char* item) {
    // Triggering the action directly runs its handler without opening any menu.
    control<QAction>(manager, item)->trigger();
}

QListWidget* urls(QMainWindow* manager) {
    return control<QListWidget>(manager, "lst_URL");
}

QListWidget* aliases(QMainWindow* manager) {
    return control<QListWidget>(manager, "lst_Alias");
}

Pairs entries(QMainWindow* manager) {
    Pairs pairs;
    // Row i of the URL list is paired with row i of the alias list, so this relies on both lists
    // always holding the same number of rows.
    for (int i = 0; i < urls(manager)->count(); ++i)
        pairs << std::pair{urls(manager)->item(i)->text(), aliases(manager)->item(i)->text()};
    return pairs;
}

// Types into the builder and presses OK.
void build(Harness& t, const QString& url, const QString& alias) {
    control<QLineEdit>(builder(t), "txt_URL")->setText(url);
    control<QLineEdit>(builder(t), "txt_Alias")->setText(alias);
    // A real mouse click, so the button's own click handling runs and not just a slot.
    QTest::mouseClick(control<QPushButton>(builder(t), "btn_OK"), Qt::LeftButton);
}

// A manager holding a.htm/Home and b.htm/Back, loaded from a file as the user would.
QMainWindow* managerWithTwo(Harness& t, const QTemporaryDir& dir) {
    QMainWindow* manager = openManager(t);
    // fixtureFile writes the CR LF content into dir, and enqueueing its path makes the next file
    // dialog return it; dir must outlive the test, which is why callers own it.
    t.platform.files.enqueue(
        fixtureFile(dir, QStringLiteral("two.url"), "a.htm,Home\r\nb.htm,Back\r\n"));
    choose(manager, "mnuOpen");
    return manager;
}

} // namespace

// Each slot builds its own Harness, so no state carries over from one test to the next.
class TestUrlManager : public QObject {
    Q_OBJECT

  private slots:
    void windowAsShown();
    void open_data();
    void open();
    void openStartsInTheWorkingDirectory();
    void saveWritesExactBytes();
    void saveFailureIsReported();
    void clickingSelectsTheWholeEntry();
    void addNewAppendsAndKeepsTheFields();
    void editChangesOnlyTheSelectedEntry();
    void editOrRemoveWithoutSelectionDoNothing();
    void remove_data();
    void remove();
    void keys_data();
    void keys();
    void use_data();
    void use();
    void closeKeepsTheListButTheCloseBoxDoesNot();
};

void TestUrlManager::windowAsShown() {
    Harness t;
    // Help mode does not stop it.
    t.helpMode = true;
    // The manager still opens while help mode is on.
    QMainWindow* manager = openManager(t, "btn_CustomURL");
    QCOMPARE(manager->windowTitle(), QStringLiteral("URL Manager"));
    QVERIFY(!manager->isModal());
    // The window has neither minimize nor maximize buttons.
    QVERIFY(!(manager->windowFlags() & Qt::WindowMinMaxButtonsHint));
    const QList<std::pair<const char*, const char*>> items = {
        {"mnuNew", "&New"},
        {"mnuOpen", "&Open"},
        {"mnuSave", "&Save"},
        {"mnuClose", "&Close"},
        {"mnuAddNew", "Add &New"},
        {"mnuEdit", "&Edit"},
        {"mnuRemove", "&Remove"},
        {"mnuUse", "&Use"},
        {"mnuClearBeforeLoad", "Clear Before Load"}};
    for (const auto& [name, caption] : items)
        QCOMPARE(control<QAction>(manager, name)->text(), QString::fromUtf8(caption));
    // Clear Before Load starts out checked.
    QVERIFY(control<QAction>(manager, "mnuClearBeforeLoad")->isChecked());
    QCOMPARE(control<QMenu>(manager, "mnuFile")->title(), QStringLiteral("&File"));
    QCOMPARE(control<QMenu>(manager, "mnuURL")->title(), QStringLiteral("&URL"));
    QCOMPARE(urls(manager)->count(), 0);
    // Its items are its own, not the window's, which has items of the same names.
    QVERIFY(control<QAction>(manager, "mnuOpen")->parent() != &t.window);
    QVERIFY(!t.window.findChild<QAction*>(QStringLiteral("mnuOpen"), Qt::FindDirectChildrenOnly));
}

void TestUrlManager::open_data() {
    QTest::addColumn<bool>("clearBeforeLoad");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Pairs>("expected");
    // Read from ":comment\na.htm,Home\n\nc,One, two": the ':' line yields no entry, the blank line
    // yields an empty pair, and only the first comma splits, so the alias is "One, two".
    const Pairs loaded{{"a.htm", "Home"}, {"", ""}, {"c", "One, two"}};
    QTest::newRow("cleared first") << true << true << loaded;
    // With the mark cleared, loaded entries are appended after the existing "old" entry.
    QTest::newRow("added after") << false << true << (Pairs{{"old", "Old"}} + loaded);
    // A missing file leaves the list untouched whether the mark is set or not.
    QTest::newRow("missing, mark set") << true << false << Pairs{{"old", "Old"}};
    QTest::newRow("missing, mark cleared") << false << false << Pairs{{"old", "Old"}};
}

void TestUrlManager::open() {
    QFETCH(bool, clearBeforeLoad);
    QFETCH(bool, exists);
    QFETCH(Pairs, expected);
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = openManager(t);
    choose(manager, "mnuAddNew");
    // Seeds one entry so that clearing and appending can be told apart.
    build(t, "old", "Old");
    if (!clearBeforeLoad)
        choose(manager, "mnuClearBeforeLoad");
    QCOMPARE(control<QAction>(manager, "mnuClearBeforeLoad")->isChecked(), clearBeforeLoad);
    const QString path = dir.filePath(QStringLiteral("links.url"));
    if (exists)
        QVERIFY(writeFile(path, ":comment\na.htm,Home\n\nc,One, two"));
    // The path is enqueued even when no file was written, so the dialog returns a path that does
    // not exist.
    t.platform.files.enqueue(path);
    choose(manager, "mnuOpen");
    QCOMPARE(entries(manager), expected);
    QCOMPARE(t.platform.fileDialogs.last().title, QStringLiteral("Open URL File"));
    // The filter is given in pipe-separated description|pattern pairs.
    QCOMPARE(t.platform.fileDialogs.last().filter, QStringLiteral("URL Files|*.URL|All Files|*.*"));
    if (exists) {
        QVERIFY(t.platform.messages.isEmpty());
    } else {
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, QStringLiteral("File not Found"));
        // The message has no title.
        QCOMPARE(t.platform.messages[0].title, QString());
    }
    // Cancelling the dialog changes nothing.
    choose(manager, "mnuOpen");
    // The queue is now empty, which the scripted dialog treats as Cancel.
    QCOMPARE(entries(manager), expected);
}

void TestUrlManager::openStartsInTheWorkingDirectory() {
    Harness t;
    QMainWindow* manager = openManager(t);
    choose(manager, "mnuOpen");
    // With no working directory set, the dialog is given an empty start folder.
    QCOMPARE(t.platform.fileDialogs.last().startFolder, QString());
    t.preferences.workingDirectory = QStringLiteral("/srv/urls");
    choose(manager, "mnuOpen");
    QCOMPARE(t.platform.fileDialogs.last().startFolder, QStringLiteral("/srv/urls"));
}

void TestUrlManager::saveWritesExactBytes() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    const QString path = dir.filePath(QStringLiteral("saved.url"));
    t.platform.files.enqueue(path);
    choose(manager, "mnuSave");
    QCOMPARE(t.platform.fileDialogs.last().kind, QStringLiteral("save"));
    QCOMPARE(t.platform.fileDialogs.last().title, QStringLiteral("Save URL File"));
    // Each entry is written as url,alias followed by CR LF, including the last one.
    QCOMPARE(readFile(path), QByteArray("a.htm,Home\r\nb.htm,Back\r\n"));
    // Read back with the mark set: the same two entries in the same order.
    t.platform.files.enqueue(path);
    choose(manager, "mnuOpen");
    QCOMPARE(entries(manager), (Pairs{{"a.htm", "Home"}, {"b.htm", "Back"}}));
    // New empties the list; saving it gives an empty file.
    choose(manager, "mnuNew");
    QCOMPARE(urls(manager)->count(), 0);
    t.platform.files.enqueue(path);
    choose(manager, "mnuSave");
    // Zero entries give a zero-byte file, not a lone line end.
    QCOMPARE(readFile(path), QByteArray());
    // Cancelled: nothing written.
    choose(manager, "mnuSave");
    // The file still holds the empty save from before, and no message means the cancel was not
    // reported as an error.
    QCOMPARE(readFile(path), QByteArray());
    QVERIFY(t.platform.messages.isEmpty());
}

void TestUrlManager::saveFailureIsReported() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    // The "missing" subfolder does not exist, so the write cannot succeed; the message must name
    // the path.
    const QString path = dir.filePath(QStringLiteral("missing/links.url"));
    t.platform.files.enqueue(path);
    choose(manager, "mnuSave");
    QCOMPARE(t.platform.messages.size(), 1);
    QVERIFY2(t.platform.messages[0].text.contains(path), qPrintable(t.platform.messages[0].text));
}

void TestUrlManager::clickingSelectsTheWholeEntry() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    QListWidget* lower = aliases(manager);
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport.
    QTest::mouseClick(lower->viewport(), Qt::LeftButton, {},
                      lower->visualItemRect(lower->item(1)).center());
    // A click in either list selects the same row in the other.
    QCOMPARE(urls(manager)->currentRow(), 1);
    QVERIFY(urls(manager)->item(1)->isSelected());
    QListWidget* upper = urls(manager);
    QTest::mouseClick(upper->viewport(), Qt::LeftButton, {},
                      upper->visualItemRect(upper->item(0)).center());
    QCOMPARE(lower->currentRow(), 0);
    QVERIFY(lower->item(0)->isSelected());
}

void TestUrlManager::addNewAppendsAndKeepsTheFields() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    choose(manager, "mnuAddNew");
    QVERIFY(builder(t)->isVisible());
    QVERIFY(!builder(t)->isModal());
    QCOMPARE(builder(t)->windowTitle(), QStringLiteral("URL Builder"));
    // The mode label tells the builder whether OK appends or replaces.
    QCOMPARE(control<QLabel>(builder(t), "lbl_LoadMode")->text(), QStringLiteral("add"));
    build(t, "c.htm", "");
    QVERIFY(!builder(t)->isVisible());
    // An empty alias is stored as an empty string, not skipped.
    QCOMPARE(entries(manager).last(), (std::pair{QStringLiteral("c.htm"), QString()}));
    QCOMPARE(urls(manager)->count(), 3);
    // The fields keep what was typed; Cancel stores nothing.
    choose(manager, "mnuAddNew");
    QCOMPARE(control<QLineEdit>(builder(t), "txt_URL")->text(), QStringLiteral("c.htm"));
    // Command1 hides the builder, and the count stays at 3.
    QTest::mouseClick(control<QPushButton>(builder(t), "Command1"), Qt::LeftButton);
    QVERIFY(!builder(t)->isVisible());
    QCOMPARE(urls(manager)->count(), 3);
}

void TestUrlManager::editChangesOnlyTheSelectedEntry() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    // Selecting row 1 of the URL list is enough; Edit takes its row from that selection.
    urls(manager)->setCurrentRow(1);
    choose(manager, "mnuEdit");
    QCOMPARE(control<QLabel>(builder(t), "lbl_LoadMode")->text(), QStringLiteral("edit"));
    QCOMPARE(control<QLineEdit>(builder(t), "txt_URL")->text(), QStringLiteral("b.htm"));
    QCOMPARE(control<QLineEdit>(builder(t), "txt_Alias")->text(), QStringLiteral("Back"));
    build(t, "b.htm", "Go back");
    // OK in edit mode replaces only row 1; row 0 is untouched.
    QCOMPARE(entries(manager), (Pairs{{"a.htm", "Home"}, {"b.htm", "Go back"}}));
    // Add New afterwards shows the edited values.
    choose(manager, "mnuAddNew");
    // The fields keep the last values typed, even after an edit; only the mode label changes to
    // "add".
    QCOMPARE(control<QLineEdit>(builder(t), "txt_Alias")->text(), QStringLiteral("Go back"));
    QCOMPARE(control<QLabel>(builder(t), "lbl_LoadMode")->text(), QStringLiteral("add"));
    // An edit whose entry is gone by the time of OK changes nothing.
    choose(manager, "mnuEdit");
    // Edit is open for row 1, then New empties the list, so OK has no row to replace and appends
    // nothing.
    choose(manager, "mnuNew");
    build(t, "x", "X");
    QCOMPARE(urls(manager)->count(), 0);
}

void TestUrlManager::editOrRemoveWithoutSelectionDoNothing() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    // Loading selects no row, so both items find no selection.
    choose(manager, "mnuEdit");
    choose(manager, "mnuRemove");
    // The builder counts as not shown if it was never created or if it is hidden.
    QVERIFY(t.window.findChild<QDialog*>(QStringLiteral("frm_URLBuilder")) == nullptr ||
            !builder(t)->isVisible());
    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(urls(manager)->count(), 2);
}

void TestUrlManager::remove_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<Platform::Answer>("answer");
    QTest::addColumn<Pairs>("left");
    const Pairs both{{"a.htm", "Home"}, {"b.htm", "Back"}};
    const Pairs removed{{"a.htm", "Home"}};
    // The answer is queued for the Yes/No question; Delete in either list asks the same question
    // as the menu item.
    QTest::newRow("menu, Yes") << "mnuRemove" << Platform::Answer::Yes << removed;
    QTest::newRow("menu, No") << "mnuRemove" << Platform::Answer::No << both;
    QTest::newRow("Delete in URLs, Yes") << "lst_URL" << Platform::Answer::Yes << removed;
    QTest::newRow("Delete in aliases, No") << "lst_Alias" << Platform::Answer::No << both;
}

void TestUrlManager::remove() {
    QFETCH(QString, how);
    QFETCH(Platform::Answer, answer);
    QFETCH(Pairs, left);
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    // The row is selected through the alias list, and the question must still name that row.
    aliases(manager)->setCurrentRow(1);
    // Queued before the action because the question is asked during it.
    t.platform.answers.enqueue(answer);
    if (how.startsWith(QLatin1String("mnu")))
        choose(manager, qPrintable(how));
    else
        QTest::keyClick(control<QListWidget>(manager, qPrintable(how)), Qt::Key_Delete);
    QCOMPARE(t.platform.messages.size(), 1);
    const ScriptedPlatform::Message& question = t.platform.messages[0];
    // The question quotes the alias of the selected row, not its URL.
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to remove the item Back?"));
    QCOMPARE(question.buttons, Platform::Buttons::YesNo);
    QCOMPARE(question.icon, Platform::Icon::Question);
    QCOMPARE(question.title, QString());
    QCOMPARE(entries(manager), left);
}

void TestUrlManager::keys_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("URLs") << "lst_URL" << Qt::KeyboardModifiers();
    // Shift held does not change what Space and Insert do.
    QTest::newRow("aliases, Shift held") << "lst_Alias" << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestUrlManager::keys() {
    QFETCH(QString, list);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    QListWidget* box = control<QListWidget>(manager, qPrintable(list));
    box->setCurrentRow(0);
    // Space on the current row opens the builder in edit mode, filled from that row.
    QTest::keyClick(box, Qt::Key_Space, modifiers);
    QVERIFY(builder(t)->isVisible());
    QCOMPARE(control<QLabel>(builder(t), "lbl_LoadMode")->text(), QStringLiteral("edit"));
    QCOMPARE(control<QLineEdit>(builder(t), "txt_URL")->text(), QStringLiteral("a.htm"));
    // Hidden directly so that the next visibility check shows Insert opened it again.
    builder(t)->hide();
    QTest::keyClick(box, Qt::Key_Insert, modifiers);
    QVERIFY(builder(t)->isVisible());
    QCOMPARE(control<QLabel>(builder(t), "lbl_LoadMode")->text(), QStringLiteral("add"));
    // Other keys move as usual, and the other list follows.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(urls(manager)->currentRow(), 1);
    QCOMPARE(aliases(manager)->currentRow(), 1);
}

void TestUrlManager::use_data() {
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("entry"); // -1: none selected
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // The inserted text is <A HREF="url">alias</A>; for a.htm/Home that is 9 + 5 + 2 + 4 + 4 = 24
    // characters, so "at the caret" ends with the caret at 5 + 24 = 29.
    const QString link = QStringLiteral("<A HREF=\"a.htm\">Home</A>");
    QTest::newRow("at the caret") << 5 << 0 << 0 << false
                                  << QStringLiteral("01234") + link + QStringLiteral("56789")
                                  << 5 + int(link.size());
    QTest::newRow("over a selection")
        << 2 << 3 << 0 << false << QStringLiteral("01") + link + QStringLiteral("56789")
        << 2 + int(link.size());
    QTest::newRow("double click") << 0 << 0 << 1 << true
                                  << QStringLiteral("<A HREF=\"b.htm\">Back</A>0123456789") << 24;
    QTest::newRow("nothing selected")
        << 10 << 0 << -1 << false << QStringLiteral("0123456789<A HREF=\"\"></A>") << 25;
}

void TestUrlManager::use() {
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, entry);
    QFETCH(bool, doubleClick);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    t.setText(QStringLiteral("0123456789"), selStart, selLength);
    // Row -1 clears the current row.
    urls(manager)->setCurrentRow(entry);
    if (doubleClick) {
        QListWidget* upper = urls(manager);
        const QPoint at = upper->visualItemRect(upper->item(entry)).center();
        // A double click as the window system sends it: the first click, then the second.
        QTest::mouseClick(upper->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(upper->viewport(), Qt::LeftButton, {}, at);
    } else {
        choose(manager, "mnuUse");
    }
    QCOMPARE(t.doc().text(), expected);
    QCOMPARE(t.doc().selStart(), caret);
    // The link replaces the selection and the caret lands after it with nothing selected.
    QCOMPARE(t.doc().selLength(), 0);
    // The insert marks the document as changed.
    QVERIFY(t.doc().documentDirty());
    // The manager stays open for the next link.
    QVERIFY(manager->isVisible());
}

void TestUrlManager::closeKeepsTheListButTheCloseBoxDoesNot() {
    QTemporaryDir dir;
    Harness t;
    QMainWindow* manager = managerWithTwo(t, dir);
    choose(manager, "mnuClearBeforeLoad");
    // Close only hides the manager; reopening returns the same object with its list and its
    // cleared mark.
    choose(manager, "mnuClose");
    QVERIFY(!manager->isVisible());
    QCOMPARE(openManager(t), manager);
    QCOMPARE(urls(manager)->count(), 2);
    QVERIFY(!control<QAction>(manager, "mnuClearBeforeLoad")->isChecked());
    QPointer<QMainWindow> closed = manager;
    // The close box deletes the manager, and the deletion is posted as a deferred event.
    manager->close();
    // Running the posted deferred deletions now lets the guarded pointer become null before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    QMainWindow* fresh = openManager(t);
    // A fresh manager starts empty with the mark checked again.
    QCOMPARE(urls(fresh)->count(), 0);
    QVERIFY(control<QAction>(fresh, "mnuClearBeforeLoad")->isChecked());
}

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(TestUrlManager)
#include "test_url_manager.moc"
