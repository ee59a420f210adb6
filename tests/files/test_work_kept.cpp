/*
 * Tests that loading, New, saving and window activation keep the user's work. Each test writes
 * files into the shared temporary folder and drives a TestWindow through menu triggers. Platform
 * answers are queued beforehand, and the test then checks the document text, dirty flag, bytes on
 * disk and the messages Platform recorded, including their buttons and default answer. Several
 * checks show that a file's final CRLF is dropped from the document text on load and added back on
 * save.
 */
#include "app/settings.h"
#include "file_bytes.h"
#include "files/document_commands.h"
#include "files/title_dialog.h"
#include "find_control.h"
#include "test_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What a user's work is kept from: Undo bringing another document back under a new file's name,
// a forgotten title dialog replacing a loaded page, and another program's change being saved over.
class TestWorkKept : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // All test functions share the one folder, which lives as long as the test object, so each
    // test uses its own file name.
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  private slots:
    // Rows cover each way a different document replaces the current one. A row ending in "dirty"
    // marks the earlier document changed before New.
    void undoAfterALoadDoesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Open") << "open";
        QTest::newRow("a recent entry") << "recent";
        QTest::newRow("New with a title") << "new";
        QTest::newRow("New on a changed document") << "new, dirty";
    }
    // After the load, Undo must leave the text and dirty flag as they were, so the earlier
    // document cannot return under the new name. A Bold followed by Undo afterwards shows undo
    // still works for later edits.
    void undoAfterALoadDoesNothing() {
        QFETCH(QString, how);
        QVERIFY(writeFile(file("page.htm"), "<p>on disk</p>\r\n"));
        TestWindow w;
        w.setText(QStringLiteral("the earlier document"));
        if (how.endsWith(QLatin1String("dirty")))
            w.doc().setDocumentDirty(true);
        if (how == QLatin1String("open")) {
            w.platform.files << file("page.htm");
            w.trigger("mnuOpen");
        } else if (how == QLatin1String("recent")) {
            w.window.settings().rememberDocument(file("page.htm"));
            // Refreshing after remembering the file makes mnuDocument(0) its recent-menu entry.
            w.window.settings().refreshRecentMenu();
            w.trigger("mnuDocument(0)");
        } else {
            w.trigger("mnuNew");
            TitleDialog* title = w.window.documentFiles().titleDialog();
            QTest::keyClicks(control<QLineEdit>(title, "txt_Title"), QStringLiteral("T"));
            control<QPushButton>(title, "btn_OK")->click();
        }
        const QString loaded = w.doc().text();
        QVERIFY(loaded != QStringLiteral("the earlier document"));
        const bool dirty = w.doc().documentDirty();
        w.trigger("mnuUndo");
        QCOMPARE(w.doc().text(), loaded);
        QCOMPARE(w.doc().documentDirty(), dirty);
        // The next change is undone as before.
        w.doc().setSelStart(0);
        w.trigger("mnuBold");
        w.trigger("mnuUndo");
        QCOMPARE(w.doc().text(), loaded);
    }

    // Loading a file while New's dialog is open hides the dialog. A later click on None must not
    // overwrite the loaded page or mark it dirty.
    void aTitleDialogLeftOpenNoLongerActs() {
        QVERIFY(writeFile(file("kept.htm"), "<p>kept</p>\r\n"));
        TestWindow w;
        w.trigger("mnuNew");
        TitleDialog* title = w.window.documentFiles().titleDialog();
        QVERIFY(title->isVisible());
        QVERIFY(w.window.documentFiles().loadDocument(file("kept.htm")));
        QVERIFY(!title->isVisible());
        control<QPushButton>(title, "btn_None")->click();
        QCOMPARE(w.doc().text(), QStringLiteral("<p>kept</p>"));
        QVERIFY(!w.doc().documentDirty());
        // The next New asks again, and its answer acts.
        w.trigger("mnuNew");
        // The second New reshows the same dialog object, and this time None writes the skeleton.
        control<QPushButton>(title, "btn_None")->click();
        QVERIFY(w.doc().text().startsWith(QStringLiteral("<HTML>")));
    }

    // Rows give the answer to the overwrite question, the bytes then on disk and the document
    // text. Yes writes the bold version, No reloads the other program's text, and Cancel leaves
    // both as they were.
    void savingOverAnotherProgramsChange_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes saves this version")
            << int(Platform::Answer::Yes) << QByteArray("<b>mine</b>\r\n") << "<b>mine</b>";
        QTest::newRow("No reloads the file")
            << int(Platform::Answer::No) << QByteArray("theirs, longer\r\n") << "theirs, longer";
        QTest::newRow("Cancel writes nothing")
            << int(Platform::Answer::Cancel) << QByteArray("theirs, longer\r\n") << "<b>mine</b>";
    }
    void savingOverAnotherProgramsChange() {
        QFETCH(int, answer);
        const QString path = file("shared.htm");
        QVERIFY(writeFile(path, "mine\r\n"));
        TestWindow w;
        QVERIFY(w.window.documentFiles().loadDocument(path));
        // Selecting all before Bold wraps the whole text, giving "<b>mine</b>".
        w.doc().selectAll();
        w.trigger("mnuBold");
        // The file is rewritten after the load with different, longer content, so Save finds it
        // changed on disk.
        QVERIFY(writeFile(path, "theirs, longer\r\n"));
        w.platform.answers << Platform::Answer(answer);
        w.trigger("mnuSave");
        QCOMPARE(w.platform.messages.size(), 1);
        QVERIFY(w.platform.messages[0].text.contains(path));
        QCOMPARE(w.platform.messages[0].buttons, Platform::Buttons::YesNoCancel);
        QCOMPARE(w.platform.messages[0].defaultAnswer, std::optional(Platform::Answer::Cancel));
        QTEST(readFile(path), "onDisk");
        QTEST(w.doc().text(), "text");
        // Once the user has chosen, the same change is not asked about again.
        w.platform.clearRecords();
        w.trigger("mnuSave");
        // After Yes or No the second save asks nothing. After Cancel the change is still
        // unresolved, so at most one message may appear.
        QVERIFY(w.platform.messages.size() <= (answer == int(Platform::Answer::Cancel) ? 1 : 0));
    }

    // Only this program writes the file, so two save cycles ask nothing. Both Bolds are inserted
    // at the start, and the saved file ends with CRLF.
    void savingAnUnchangedFileAsksNothing() {
        const QString path = file("quiet.htm");
        QVERIFY(writeFile(path, "a\r\n"));
        TestWindow w;
        QVERIFY(w.window.documentFiles().loadDocument(path));
        w.trigger("mnuBold");
        w.trigger("mnuSave");
        w.trigger("mnuBold");
        w.trigger("mnuSave");
        QVERIFY(w.platform.messages.isEmpty());
        QCOMPARE(readFile(path), QByteArray("<b><b></b></b>a\r\n"));
    }

    void activatingTheWindowAfterAChange_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes reloads") << int(Platform::Answer::Yes) << "changed elsewhere";
        QTest::newRow("No keeps this version") << int(Platform::Answer::No) << "<b></b>first";
    }
    // The first activation, with the file unchanged, asks nothing. After a change on disk,
    // activation asks once with No as the default, and the file is never written. A further
    // activation for the same change asks nothing more.
    void activatingTheWindowAfterAChange() {
        QFETCH(int, answer);
        const QString path = file("watched.htm");
        QVERIFY(writeFile(path, "first\r\n"));
        TestWindow w;
        QVERIFY(w.window.documentFiles().loadDocument(path));
        w.trigger("mnuBold");
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w.window, &activate);
        // This runs any events the activation posted before the checks.
        QCoreApplication::processEvents();
        QVERIFY(w.platform.messages.isEmpty()); // nothing changed yet

        QVERIFY(writeFile(path, "changed elsewhere\r\n"));
        w.platform.answers << Platform::Answer(answer);
        QCoreApplication::sendEvent(&w.window, &activate);
        QCoreApplication::processEvents();
        QCOMPARE(w.platform.messages.size(), 1);
        QCOMPARE(w.platform.messages[0].defaultAnswer, std::optional(Platform::Answer::No));
        QTEST(w.doc().text(), "text");
        QCOMPARE(readFile(path), QByteArray("changed elsewhere\r\n"));
        // Asked once per change.
        QCoreApplication::sendEvent(&w.window, &activate);
        QCoreApplication::processEvents();
        QCOMPARE(w.platform.messages.size(), 1);
    }
};

QTEST_MAIN(TestWorkKept)
#include "test_work_kept.moc"
