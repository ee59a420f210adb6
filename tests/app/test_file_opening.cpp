/*
 * Checks how documents reach the editor: files dropped on the text or the toolbar, file lists from
 * the command line, the real program started with several files, Save As naming, and the
 * file-not-found report. The test window's platform object takes queued dialog answers and file
 * paths, records messages and program starts, and runs programs only when startForReal is set.
 * Only the first file of a drop or command line loads into the window; each further one is handed
 * to a new process with "--" before its path.
 */
#include "file_bytes.h"
#include "recording_program.h"
#include "test_window.h"

#include "app/command_line_files.h"
#include "files/document_commands.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Drops `data` on `target` as a file manager would, and lets the drop's work run.
bool drop(QWidget* target, const QMimeData& data) {
    // Both events go to the centre of the target, the enter first, and its refusal ends the drop.
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    // Queued work from the drop runs before the caller checks the document.
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

// Turns paths into local file URLs; the caller owns the returned object, which the tests hold in a
// unique_ptr.
QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

class TestFileOpening : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& content) {
        return fixtureFile(dir, name, content);
    }

  private slots:
    // Rows cover drops on the text and on the toolbar, and a changed document whose confirmation
    // is answered Yes or No; No leaves the old text and no path.
    void droppedFileOpens_data() {
        QTest::addColumn<bool>("onText");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<Platform::Answer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("on the text, clean") << true << false << Platform::Answer::Yes << true;
        QTest::newRow("on the bar, clean") << false << false << Platform::Answer::Yes << true;
        QTest::newRow("changed, Yes") << true << true << Platform::Answer::Yes << true;
        QTest::newRow("changed, No") << true << true << Platform::Answer::No << false;
    }
    void droppedFileOpens() {
        QFETCH(bool, onText);
        QFETCH(bool, dirty);
        QFETCH(Platform::Answer, answer);
        QFETCH(bool, opened);
        TestWindow w;
        w.setText("old");
        w.doc().setDocumentDirty(dirty);
        // The answer is queued for the confirmation; clean rows never ask, so there it stays
        // unused.
        w.platform.answers << answer;
        const QString path = write("dropped page.html", "<p>dropped</p>");
        std::unique_ptr<QMimeData> data(filesData({path}));
        // The toolbar is found by object name, the text by its viewport, which receives the drop
        // events.
        QWidget* target = onText ? w.text1()->viewport() : w.window.findChild<QWidget*>("Toolbar");
        QVERIFY(drop(target, *data));
        QCOMPARE(w.doc().text(), opened ? QString("<p>dropped</p>") : QString("old"));
        QCOMPARE(w.window.documentFiles().documentPath(), opened ? path : QString());
        QCOMPARE(w.platform.messages.size(), dirty ? 1 : 0);
        if (dirty)
            QCOMPARE(w.platform.messages[0].text,
                     QString("Loading a file will erase changes.  Are you sure?"));
        // A single dropped file starts no other process.
        QVERIFY(w.platform.started.isEmpty());
    }

    void droppedTextStaysText() {
        TestWindow w;
        QMimeData text;
        text.setText("plain words");
        // Plain text, not URLs, is offered, and only the enter event is sent.
        const QPointF at = QRectF(w.text1()->viewport()->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.text1()->viewport(), &enter);
        // The text control, not the file drop, takes it.
        QVERIFY(w.window.documentFiles().documentPath().isEmpty());
        QVERIFY(w.platform.messages.isEmpty());
    }

    void furtherDroppedFilesOpenInWindowsOfTheirOwn() {
        TestWindow w;
        const QString first = write("one.html", "1");
        const QString second = write("two.html", "2");
        // The name starting with a dash checks that "--" precedes every passed path.
        const QString third = write("-three.html", "3");
        std::unique_ptr<QMimeData> data(filesData({first, second, third}));
        QVERIFY(drop(w.text1()->viewport(), *data));
        QCOMPARE(w.doc().text(), QString("1"));
        // Two of the three files go to new processes, each running this same executable.
        QCOMPARE(w.platform.started.size(), 2);
        for (const auto& start : w.platform.started)
            QCOMPARE(start.program, QCoreApplication::applicationFilePath());
        QCOMPARE(w.platform.started[0].arguments, QStringList({"--", second}));
        QCOMPARE(w.platform.started[1].arguments, QStringList({"--", third}));
    }

    void furtherCommandLineFilesStartTheProgram() {
        TestWindow w;
        QTemporaryDir programDir;
        // Records the arguments it is started with, under the given name.
        RecordingProgram program(programDir.path(), "tagsmith");
        // With startForReal the platform runs the program rather than only recording the start.
        w.platform.startForReal = true;
        const QString first = write("a page.html", "first");
        const QString second = write("b.html", "second");
        // Relative names on the command line are resolved against the current folder, here dir, so
        // they match the full paths that write returned.
        QDir::setCurrent(dir.path());
        openCommandLineFiles(w.window.documentFiles(), w.platform, {"a page.html", "b.html"},
                             program.path());
        QCOMPARE(w.doc().text(), QString("first"));
        QCOMPARE(w.window.documentFiles().documentPath(), first);
        // The started program runs on its own, so its record is polled.
        QTRY_VERIFY(program.ran());
        QCOMPARE(program.arguments(), QStringList({"--", second}));
        QVERIFY(w.platform.messages.isEmpty());
    }

    void programThatCannotStartIsReported() {
        TestWindow w;
        w.platform.startForReal = true;
        const QString first = write("c.html", "c");
        const QString second = write("d.html", "d");
        // A path in dir that was never written cannot be started; the first file still loads, and
        // one message names the second file followed by the reason.
        openCommandLineFiles(w.window.documentFiles(), w.platform, {first, second},
                             dir.filePath("no such program"));
        QCOMPARE(w.doc().text(), QString("c"));
        QCOMPARE(w.platform.messages.size(), 1);
        QVERIFY(w.platform.messages[0].text.startsWith(
            QString("Cannot open \"%1\" in a window of its own: ").arg(second)));
    }

    // The program itself, started with several files: each opens in a process of its own, as
    // the backup copy each one makes on opening shows.
    void severalFilesOnTheCommandLine() {
        QTemporaryDir config;
        {
            // The settings file under the temporary config folder turns backup copies on, and
            // leaving the scope writes it out before the program starts.
            QSettings settings(config.filePath("Tagsmith/Tagsmith.ini"), QSettings::IniFormat);
            settings.setValue("SaveInfo/BackupCopies", "True");
        }
        const QStringList pages = {write("first page.htm", "1"), write("second.htm", "2"),
                                   write("third.htm", "3")};
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_CONFIG_HOME leads the program to that settings file, and the other two variables let
        // it run without a display and end on its own, which waitForFinished relies on.
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAGSMITH_QUIT_WHEN_SHOWN", "1");
        program.setProcessEnvironment(env);
        // The further processes outlive this one and would write into its closed pipes.
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start(TAGSMITH_PROGRAM, pages);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        for (const QString& page : pages) {
            // chopped(4) drops .htm, so first page.htm expects first page.bak beside it; the
            // further processes may finish later, hence the 60-second poll.
            const QString backup = page.chopped(4) + ".bak";
            QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(backup), qPrintable(backup), 60000);
        }
        // Never one file named by all of them together.
        QVERIFY(!QFileInfo::exists(pages.join(' ').chopped(4) + ".bak"));
    }

    // The dot in v1.2 belongs to the folder, so page still counts as bare and gets .html, while
    // names with an extension are kept.
    void saveAsAddsTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bare name") << "page"
                                   << "page.html";
        QTest::newRow("with an extension") << "notes.txt"
                                           << "notes.txt";
        QTest::newRow("html already") << "index.htm"
                                      << "index.htm";
        QTest::newRow("dotted folder, bare name") << "v1.2/page"
                                                  << "v1.2/page.html";
    }
    void saveAsAddsTheExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        // The dotted folder must exist for the save to succeed.
        QDir(folder.path()).mkpath("v1.2");
        TestWindow w;
        w.setText("abc");
        w.platform.files << folder.filePath(typed);
        w.trigger("mnuSaveAs");
        QCOMPARE(w.window.documentFiles().documentPath(), folder.filePath(saved));
        // Saving writes the one-line text with a CRLF after it.
        QCOMPARE(readFile(folder.filePath(saved)), QByteArray("abc\r\n"));
        QVERIFY(w.platform.messages.isEmpty());
    }

    void saveAsAsksBeforeReplacingTheExtendedName_data() {
        QTest::addColumn<Platform::Answer>("answer");
        QTest::newRow("Yes replaces") << Platform::Answer::Yes;
        QTest::newRow("No keeps it") << Platform::Answer::No;
    }
    void saveAsAsksBeforeReplacingTheExtendedName() {
        QFETCH(Platform::Answer, answer);
        const QString existing = write("kept.html", "theirs");
        TestWindow w;
        w.setText("mine");
        w.doc().setDocumentDirty(true);
        // The typed name kept becomes kept.html once the extension is added, and that file exists,
        // so the replace question comes up with its path as detail.
        w.platform.files << dir.filePath("kept");
        w.platform.answers << answer;
        w.trigger("mnuSaveAs");
        QCOMPARE(w.platform.messages.size(), 1);
        QCOMPARE(w.platform.messages[0].text, QString("The file already exists. Replace it?"));
        QCOMPARE(w.platform.messages[0].detail, existing);
        const bool replaced = answer == Platform::Answer::Yes;
        QCOMPARE(readFile(existing), replaced ? QByteArray("mine\r\n") : QByteArray("theirs"));
        // No leaves the other file untouched and the document unsaved: still dirty and without a
        // path.
        QCOMPARE(w.doc().documentDirty(), !replaced);
        QCOMPARE(w.window.documentFiles().documentPath(), replaced ? existing : QString());
    }

    void fileNotFoundNamesTheFile() {
        TestWindow w;
        const QString missing = dir.filePath("gone.html");
        // Loading a missing file fails and reports it as non-fatal, with the path in the detail.
        QVERIFY(!w.window.documentFiles().loadDocument(missing));
        QCOMPARE(w.platform.messages.size(), 1);
        QCOMPARE(w.platform.messages[0].text, QString("File not found."));
        QCOMPARE(w.platform.messages[0].title, QString("Non-Fatal Error"));
        QCOMPARE(w.platform.messages[0].detail, missing);
    }
};

QTEST_MAIN(TestFileOpening)
#include "test_file_opening.moc"
