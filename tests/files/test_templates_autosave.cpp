/*
 * Tests Open Template, Save As Template and autosave. Template files are decoded with their
 * encoding and line end detected, and written back byte for byte. Opening one into a fresh window
 * gives an untitled document with unsaved changes; a titled document keeps its path. Autosave is
 * driven by calling tmr_Autosave's timeout slot directly, one tick per call, with the interval
 * typed in minutes into the preferences' txt_AutoSave field. The platform's queues supply dialog
 * files and answers and record messages.
 */
#include "app/hint_panel.h"
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "file_bytes.h"
#include "files/autosave.h"
#include "files/document_commands.h"
#include "find_control.h"
#include "test_window.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>

namespace {

// The filter both template dialogs must receive, in pipe-separated pairs of a label and its
// patterns.
const QString templateFilter =
    QStringLiteral("Template Files|*.tmp;*.temp|Text Files|*.txt|All Files|*.*");

// One tick of tmr_Autosave, as the timer gives it.
void tick(TestWindow& w) {
    // Calling the slot directly lets the test decide when each tick happens, with no waiting.
    QVERIFY(QMetaObject::invokeMethod(w.window.autosaveTimer(), "timeout"));
}

// Autosave reads its interval in minutes from this preferences field.
void setInterval(TestWindow& w, const QString& minutes) {
    control<QLineEdit>(w.window.settings().preferences(), "txt_AutoSave")->setText(minutes);
}

} // namespace

class TestTemplatesAutosave : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void templateRoundTrip_data();
    void templateRoundTrip();
    void saveAsTemplateKeepsTheDocument_data();
    void saveAsTemplateKeepsTheDocument();
    void openTemplate_data();
    void openTemplate();
    void savingAfterATemplate();
    void autosaveTicks_data();
    void autosaveTicks();
    void autosaveToggle_data();
    void autosaveToggle();
    void failedAutosaveSaysSoOnce();
    void autosaveAsksBeforeWritingOverAnotherProgramsChange();

  private:
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }
};

void TestTemplatesAutosave::templateRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The bytes on disk and the text they decode to; the final line end is not part of the text.
    QTest::newRow("CR LF") << QByteArray("<p>{Name}\r\n<mod>1 May, 1999</mod>\r\n")
                           << "<p>{Name}\r\n<mod>1 May, 1999</mod>";
    QTest::newRow("LF, no final line end") << QByteArray("a\nb") << "a\nb";
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n") << QString::fromUtf8("café");
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xef\xbb\xbf\xc3\xa9\n") << QString::fromUtf8("é");
    // The literal holds zero bytes, which QByteArray's plain char-pointer constructor would stop
    // at, so bytes from file_bytes.h builds it.
    QTest::newRow("UTF-16 LE") << bytes("\xff\xfe"
                                        "a\0\r\0\n\0")
                               << "a";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestTemplatesAutosave::templateRoundTrip() {
    QFETCH(QByteArray, bytes);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The .tmp and .temp names match the filter's two template patterns.
    const QString original = file(tag + QStringLiteral(".tmp"));
    const QString copy = file(tag + QStringLiteral(" copy.temp"));
    QVERIFY(writeFile(original, bytes));
    TestWindow w;
    w.platform.files.enqueue(original);
    w.trigger("mnuOpenTemplate");
    QCOMPARE(w.platform.fileDialogs.size(), 1);
    QCOMPARE(w.platform.fileDialogs[0].kind, QStringLiteral("open"));
    QCOMPARE(w.platform.fileDialogs[0].title, QStringLiteral("Open Template"));
    QCOMPARE(w.platform.fileDialogs[0].filter, templateFilter);
    QTEST(w.doc().text(), "text");
    QCOMPARE(w.doc().selStart(), 0);
    // The template is now the text of an untitled document with unsaved changes.
    QVERIFY(w.doc().documentDirty());
    QVERIFY(w.window.documentFiles().documentPath().isEmpty());

    w.platform.files.enqueue(copy);
    w.trigger("mnuSaveTemplate");
    QCOMPARE(w.platform.fileDialogs[1].kind, QStringLiteral("save"));
    QCOMPARE(w.platform.fileDialogs[1].title, QStringLiteral("Save As Template"));
    QCOMPARE(w.platform.fileDialogs[1].filter, templateFilter);
    // Byte for byte, the stamp's date untouched.
    QCOMPARE(readFile(copy), bytes);
    QVERIFY(w.platform.messages.isEmpty());
}

void TestTemplatesAutosave::saveAsTemplateKeepsTheDocument_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("choose");
    // Each row sets the document's dirty state and whether the save dialog gets a file.
    QTest::newRow("unsaved changes stay unsaved") << true << true;
    QTest::newRow("a clean document stays clean") << false << true;
    QTest::newRow("dialog cancelled") << true << false;
}

void TestTemplatesAutosave::saveAsTemplateKeepsTheDocument() {
    QFETCH(bool, dirty);
    QFETCH(bool, choose);
    const QString document = file(QStringLiteral("page.htm"));
    const QString saved = file(QStringLiteral("page %1.tmp").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(document, "<p>page\r\n"));
    TestWindow w;
    QVERIFY(w.window.documentFiles().loadDocument(document));
    // The dirty state is set by hand after loading, so rows can start clean or dirty.
    w.doc().setDocumentDirty(dirty);
    if (choose)
        w.platform.files.enqueue(saved);
    w.trigger("mnuSaveTemplate");
    // The template exists only when a file was chosen, and the document's dirty state, path,
    // recent list and file are untouched.
    QCOMPARE(QFile::exists(saved), choose);
    QCOMPARE(w.doc().documentDirty(), dirty);
    QCOMPARE(w.window.documentFiles().documentPath(), document);
    QCOMPARE(w.window.settings().recentDocuments(), (QStringList{document, "", "", ""}));
    QCOMPARE(readFile(document), QByteArray("<p>page\r\n"));

    // A template that cannot be written says which and why, and changes nothing.
    const QString nowhere = file(QStringLiteral("no such folder/page.tmp"));
    w.platform.files.enqueue(nowhere);
    w.trigger("mnuSaveTemplate");
    QCOMPARE(w.platform.messages.size(), 1);
    const QString said = w.platform.messages[0].text;
    QVERIFY2(said.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(nowhere)) &&
                 said.endsWith(
                     QLatin1String("No such file or directory.\nThe template has not been saved.")),
             qPrintable(said));
    QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Warning);
    QCOMPARE(w.doc().documentDirty(), dirty);
}

void TestTemplatesAutosave::openTemplate_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loads");
    const int yes = int(Platform::Answer::Yes);
    const int no = int(Platform::Answer::No);
    // Asked only when the document has unsaved changes.
    const QString loseChanges = QStringLiteral("Loading a file will erase changes.  Are you sure?");
    // An empty message means none is shown; %1 stands for the chosen path.
    QTest::newRow("clean") << false << yes << "t.tmp"
                           << "" << true;
    QTest::newRow("unsaved, yes") << true << yes << "t.tmp" << loseChanges << true;
    QTest::newRow("unsaved, no") << true << no << "t.tmp" << loseChanges << false;
    QTest::newRow("dialog cancelled") << false << yes << ""
                                      << "" << false;
    QTest::newRow("missing file") << false << yes << "gone.tmp"
                                  << "File Not Found: %1" << false;
    QTest::newRow("a folder") << false << yes << "folder.tmp"
                              << "Cannot open \"%1\": Is a directory." << false;
}

void TestTemplatesAutosave::openTemplate() {
    QFETCH(bool, dirty);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(bool, loads);
    QVERIFY(writeFile(file("t.tmp"), "<p>{Name}\r\n"));
    // Made for every row, but only the "a folder" row opens it.
    QDir(dir_.path()).mkdir(QStringLiteral("folder.tmp"));
    TestWindow w;
    // The caret at 2 must stay there when nothing loads.
    w.setText(QStringLiteral("before"), 2);
    w.doc().setDocumentDirty(dirty);
    // Queued for every row, but taken only when the document is dirty and the question is asked.
    w.platform.answers.enqueue(static_cast<Platform::Answer>(answer));
    if (!chosen.isEmpty())
        w.platform.files.enqueue(file(chosen));
    w.trigger("mnuOpenTemplate");
    const QString path = file(chosen);
    QCOMPARE(w.platform.messages.isEmpty() ? QString() : w.platform.messages.last().text,
             message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    if (!w.platform.messages.isEmpty())
        QCOMPARE(w.platform.messages.last().title, QString()); // the program's title
    QCOMPARE(w.doc().text(), loads ? QStringLiteral("<p>{Name}") : QStringLiteral("before"));
    QCOMPARE(w.doc().selStart(), loads ? 0 : 2);
    // A loaded template always leaves the document dirty; otherwise the earlier state stays.
    QCOMPARE(w.doc().documentDirty(), loads || dirty);
}

void TestTemplatesAutosave::savingAfterATemplate() {
    // A template opened into a titled document is saved to that document's file, stored the way
    // the template was; the document keeps its path and the recent list stays as it was.
    const QString page = file(QStringLiteral("cp1252.htm"));
    // The page is Windows-1252 with CR LF; the template is UTF-8 without a byte order mark, with
    // LF.
    QVERIFY(writeFile(page, "caf\xe9\r\n"));
    QVERIFY(writeFile(file("lf.tmp"), "<p>\xc3\xa9\n<p>\n"));
    TestWindow w;
    QVERIFY(w.window.documentFiles().loadDocument(page));
    w.platform.files.enqueue(file("lf.tmp"));
    w.trigger("mnuOpenTemplate");
    QCOMPARE(w.window.documentFiles().documentPath(), page);
    // Return types the template's own line end.
    w.doc().setSelStart(w.doc().length());
    QTest::keyClick(w.text1(), Qt::Key_Return);
    w.trigger("mnuSave");
    // The text was "<p>é\n<p>" once the final line end was dropped. Return added "\n", and saving
    // adds the final "\n" again, all in UTF-8, so the template's format replaced the page's.
    QCOMPARE(readFile(page), QByteArray("<p>\xc3\xa9\n<p>\n\n"));
    QCOMPARE(w.window.settings().recentDocuments(), (QStringList{page, "", "", ""}));
}

void TestTemplatesAutosave::autosaveTicks_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("savedAt");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<int>>("writes");
    // A tick is 6 seconds: 10 make a minute.
    QTest::newRow("5 minutes") << "5" << true << 0 << 101 << QList<int>{50, 100};
    QTest::newRow("half a minute") << "0.5" << true << 0 << 12 << QList<int>{5, 10};
    // An interval of 0, or an empty field, turns autosave off.
    QTest::newRow("0") << "0" << true << 0 << 60 << QList<int>{};
    QTest::newRow("empty field") << "" << true << 0 << 60 << QList<int>{};
    // An untitled document is never autosaved.
    QTest::newRow("untitled") << "0.5" << false << 0 << 12 << QList<int>{};
    // Saved under a name after 7 ticks: the count that started at 5 goes on.
    QTest::newRow("untitled, then saved") << "0.5" << false << 7 << 16 << QList<int>{10, 15};
}

void TestTemplatesAutosave::autosaveTicks() {
    QFETCH(QString, interval);
    QFETCH(bool, titled);
    QFETCH(int, savedAt);
    QFETCH(int, ticks);
    const QString path = file(QStringLiteral("ticks %1.htm").arg(QTest::currentDataTag()));
    // Untitled rows must start with no file, so any write shows.
    QFile::remove(path);
    TestWindow w;
    setInterval(w, interval);
    if (titled) {
        QVERIFY(writeFile(path, "start\n"));
        QVERIFY(w.window.documentFiles().loadDocument(path));
    }
    QList<int> writes;
    for (int k = 1; k <= ticks; ++k) {
        if (k == savedAt) {
            // The queued path answers the Save As dialog of the untitled document.
            w.platform.files.enqueue(path);
            w.trigger("mnuSave");
        }
        // Each tick finds a text the file does not hold yet.
        w.doc().writeBack(QStringLiteral("<mod></mod>tick %1").arg(k), 0);
        tick(w);
        const QByteArray written = readFile(path);
        // A tick wrote when its own number appears in the file.
        if (written.contains(QByteArray("tick ") + QByteArray::number(k))) {
            writes << k;
            // The text as it is, stamp untouched, with the file's own line end.
            QCOMPARE(written, QByteArray("<mod></mod>tick ") + QByteArray::number(k) +
                                  (titled ? "\n" : "\r\n"));
        }
        // The document is clean only right after a tick that wrote.
        QCOMPARE(w.doc().documentDirty(), writes.isEmpty() || writes.last() != k);
    }
    QTEST(writes, "writes");
    QVERIFY(w.platform.messages.isEmpty());
    // The recent list starts with the path whenever the document has one.
    QCOMPARE(w.window.settings().recentDocuments().first(), savedAt || titled ? path : QString());
}

void TestTemplatesAutosave::autosaveToggle_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("runningAtStart");
    QTest::newRow("timer started by the setting")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=5\n") << true;
    QTest::newRow("timer off") << QByteArray() << false;
}

void TestTemplatesAutosave::autosaveToggle() {
    QFETCH(QByteArray, store);
    SettingsSandbox sandbox;
    // The settings file's folder must exist before it can be written.
    QDir().mkpath(QFileInfo(sandbox.iniFile()).absolutePath());
    QVERIFY(writeFile(sandbox.iniFile(), store));
    TestWindow w(sandbox.folder());
    QAction* toggle = w.window.action(QStringLiteral("mnuAutoSave"));
    QVERIFY(toggle->isEnabled());
    QTEST(w.window.autosaveTimer()->isActive(), "runningAtStart");
    // The check mark starts clear whatever the timer does; the first use sets it and leaves the
    // timer running, the second clears it and stops the timer.
    QVERIFY(!toggle->isChecked());
    for (bool on : {true, false, true}) {
        w.trigger("mnuAutoSave");
        QCOMPARE(toggle->isChecked(), on);
        QCOMPARE(w.window.autosaveTimer()->isActive(), on);
        // The timer's interval stays one tick in milliseconds, whatever the toggle does.
        QCOMPARE(w.window.autosaveTimer()->interval(), Autosave::TickSeconds * 1000);
    }
}

void TestTemplatesAutosave::failedAutosaveSaysSoOnce() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    QVERIFY(writeFile(path, "page\r\n"));
    TestWindow w;
    setInterval(w, QStringLiteral("0.5"));
    QVERIFY(w.window.documentFiles().loadDocument(path));
    auto* panel = w.window.findChild<HintPanel*>(QStringLiteral("MainPanel"));
    QSignalSpy said(panel, &HintPanel::captionWritten);
    // Removing the folder takes the file with it, so every later write fails.
    QVERIFY(folder.remove());

    w.doc().writeBack(QStringLiteral("changed"), 0);
    // At half a minute, 15 ticks make three due saves, all of which fail.
    for (int k = 0; k < 15; ++k)
        tick(w);
    // Three autosaves failed: said once in the hint panel, never in a box; nothing is lost.
    QVERIFY(w.platform.messages.isEmpty());
    QCOMPARE(said.size(), 1);
    QVERIFY2(
        panel->caption().startsWith(QStringLiteral("Autosave failed for \"%1\": ").arg(path)) &&
            panel->caption().endsWith(
                QLatin1String("No such file or directory. The document is not saved.")),
        qPrintable(panel->caption()));
    QVERIFY(w.doc().documentDirty());
    QCOMPARE(w.doc().text(), QStringLiteral("changed"));

    // Once a save succeeds the notice goes; a new failure is said again.
    QVERIFY(QDir().mkpath(folder.path()));
    // With the folder back, the next due save succeeds and writes the file's own CR LF line end.
    for (int k = 0; k < 5; ++k)
        tick(w);
    QCOMPARE(readFile(path), QByteArray("changed\r\n"));
    QVERIFY(!w.doc().documentDirty());
    QVERIFY(panel->caption().isEmpty());
    QVERIFY(folder.remove());
    for (int k = 0; k < 5; ++k)
        tick(w);
    // The caption was emptied and written again since the first notice, and the count has reached
    // 3.
    QCOMPARE(said.size(), 3);
    QVERIFY(panel->caption().startsWith(QLatin1String("Autosave failed")));
    QVERIFY(w.platform.messages.isEmpty());
}

// The tick that finds the file changed by another program asks and writes nothing; once the
// user keeps this version, the next due tick saves it, and the program's own writes never count
// as another program's.
void TestTemplatesAutosave::autosaveAsksBeforeWritingOverAnotherProgramsChange() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    QVERIFY(writeFile(path, "page\r\n"));
    TestWindow w;
    setInterval(w, QStringLiteral("0.5"));
    QVERIFY(w.window.documentFiles().loadDocument(path));
    w.doc().writeBack(QStringLiteral("mine"), 0);
    // With no outside change, the due save writes without asking.
    for (int k = 0; k < 5; ++k)
        tick(w);
    QCOMPARE(readFile(path), QByteArray("mine\r\n"));
    QVERIFY(w.platform.messages.isEmpty());

    // Changes the file behind the program's back.
    QVERIFY(writeFile(path, "theirs, changed\r\n"));
    w.doc().writeBack(QStringLiteral("mine again"), 0);
    w.platform.answers << Platform::Answer::No; // keep this version
    for (int k = 0; k < 5; ++k)
        tick(w);
    // One question naming the file; the file is left as the other program wrote it and the
    // document stays dirty.
    QCOMPARE(w.platform.messages.size(), 1);
    QVERIFY(w.platform.messages[0].text.contains(path));
    QCOMPARE(readFile(path), QByteArray("theirs, changed\r\n"));
    QVERIFY(w.doc().documentDirty());
    // The next due tick writes without asking again.
    for (int k = 0; k < 5; ++k)
        tick(w);
    QCOMPARE(readFile(path), QByteArray("mine again\r\n"));
    QCOMPARE(w.platform.messages.size(), 1);
    // Save after the program's own autosave asks nothing.
    w.trigger("mnuBold");
    w.trigger("mnuSave");
    QCOMPARE(w.platform.messages.size(), 1);
}

QTEST_MAIN(TestTemplatesAutosave)
#include "test_templates_autosave.moc"
