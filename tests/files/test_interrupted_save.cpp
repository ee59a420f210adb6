#include "file_bytes.h"
#include "files/document_commands.h"
#include "files/document_file.h"
#include "files/interrupted_saves.h"
#include "files/journal_recovery.h"
#include "files/safe_write.h"
#include "files/save_step.h"
#include "scripted_platform.h"
#include "settings_sandbox.h"
#include "test_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SaveStep)
Q_DECLARE_METATYPE(Recovery)
Q_DECLARE_METATYPE(Platform::Answer)

// Saves killed part way, as a crash or a power cut would stop them: the file and its save journal
// always give back the old or the new text, the user is asked at the next start, and the
// temporaries a killed save leaves go with the page's next save or opening. The writer is this
// program started again (see main() below), stopped at a step of the save by the step hook.
namespace {

// The child's side: --save-child <step> <kill|wait> <path> <file with the new content>.
SaveStep childStep;
bool childWaits = false;

void stopAtStep(SaveStep step) {
    if (step != childStep)
        return;
    if (!childWaits)
        ::raise(SIGKILL);
    // A writer still at work: it goes on once the test closes its input.
    const char marker[] = "stopped\n";
    if (::write(STDOUT_FILENO, marker, sizeof marker - 1) < 0)
        ::_exit(3);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

int runSaveChild(char* argv[]) {
    childStep = SaveStep(QByteArray(argv[2]).toInt());
    childWaits = qstrcmp(argv[3], "wait") == 0;
    QFile content(QFile::decodeName(argv[5]));
    if (!content.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray text = content.readAll();
    // In three pieces, so that a step can fall between them.
    const qsizetype third = text.size() / 3;
    const QList<QByteArray> pieces{text.left(third), text.mid(third, third), text.mid(2 * third)};
    setSaveStepHook(stopAtStep);
    const QString error = saveFileContent(QFile::decodeName(argv[4]), pieces);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

// Text whose every line says which text and which line it is, so a mix of two is seen.
QByteArray textOf(const char* word, qsizetype size) {
    QByteArray text;
    text.reserve(size + 32);
    for (int line = 0; text.size() < size; ++line)
        text += word + QByteArray::number(line).rightJustified(8, '0') + '\n';
    text.truncate(size);
    return text;
}

const QByteArray oldText = textOf("old ", 200 * 1024);

// A page with the old text, and a second name for it, so that it is saved in place.
struct Page {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("page.html"));
    QString otherName = dir.filePath(QStringLiteral("other.html"));
    QString newTextFile = dir.filePath(QStringLiteral("new-text"));

    explicit Page(bool secondName = true) {
        if (!writeFile(path, oldText))
            qFatal("cannot write the page");
        if (secondName && ::link(QFile::encodeName(path).constData(),
                                 QFile::encodeName(otherName).constData()) != 0)
            qFatal("cannot link the page");
    }
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList temporaries() const {
        return QDir(dir.path())
            .entryList({QStringLiteral(".page.html.tagsmith-*")}, QDir::Files | QDir::Hidden);
    }
};

// Starts the child that saves `text` over the page and stops at `step`.
void startSave(QProcess& child, Page& page, SaveStep step, const QByteArray& text, bool wait) {
    if (!writeFile(page.newTextFile, text))
        qFatal("cannot write the new text");
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--save-child"), QString::number(int(step)),
                 wait ? QStringLiteral("wait") : QStringLiteral("kill"), page.path,
                 page.newTextFile});
}

// A save of `text` killed at `step`; false when the child did not die there.
bool killSave(Page& page, SaveStep step, const QByteArray& text) {
    QProcess child;
    startSave(child, page, step, text, false);
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::CrashExit;
}

// A save of `text` stopped at `step`, its writer alive and waiting.
bool stopSave(QProcess& child, Page& page, SaveStep step, const QByteArray& text) {
    startSave(child, page, step, text, true);
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(60000))
            return false;
    }
    return child.readLine() == "stopped\n";
}

// A save stopped at `step` goes on to its end.
bool finishSave(QProcess& child) {
    child.closeWriteChannel();
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit &&
           child.exitCode() == 0;
}

QStringList stateFiles(const SettingsSandbox& sandbox) {
    return QDir(sandbox.folder() + QStringLiteral("/state/Tagsmith"))
        .entryList(QDir::Files | QDir::Hidden);
}

QStringList oldContentCopies() {
    return QDir::temp().entryList({QStringLiteral("tagsmith-old-content-*")}, QDir::Files);
}

} // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT

  private slots:
    // Wherever the writer dies, the file and the journal give back the old text or the new,
    // byte for byte, either way the user chooses.
    void killedInPlaceSaveIsMadeWhole_data() {
        QTest::addColumn<SaveStep>("step");
        QTest::addColumn<qsizetype>("newSize");
        QTest::addColumn<Recovery>("recovery");
        QTest::addColumn<QString>("withoutJournal"); // "old", "new" or "" for a journal left
        const QList<std::pair<const char*, SaveStep>> steps{
            {"journal made", SaveStep::JournalMade},
            {"journal written", SaveStep::JournalWritten},
            {"journal ready", SaveStep::JournalReady},
            {"file partly written", SaveStep::FilePartlyWritten},
            {"file written", SaveStep::FileWritten},
            {"journal removed", SaveStep::JournalRemoved}};
        for (const auto& [name, step] : steps) {
            const QString left = step < SaveStep::JournalReady      ? QStringLiteral("old")
                                 : step == SaveStep::JournalRemoved ? QStringLiteral("new")
                                                                    : QString();
            for (const qsizetype size : {qsizetype(300 * 1024), qsizetype(100 * 1024)}) {
                const char* longer = size > oldText.size() ? "longer" : "shorter";
                QTest::addRow("%s, new text %s, restore", name, longer)
                    << step << size << Recovery::RestoreOld << left;
                QTest::addRow("%s, new text %s, finish", name, longer)
                    << step << size << Recovery::FinishNew << left;
            }
        }
    }
    void killedInPlaceSaveIsMadeWhole() {
        QFETCH(SaveStep, step);
        QFETCH(qsizetype, newSize);
        QFETCH(Recovery, recovery);
        QFETCH(QString, withoutJournal);
        SettingsSandbox sandbox;
        Page page;
        const QByteArray newText = textOf("new ", newSize);
        const QStringList copiesBefore = oldContentCopies();
        QVERIFY(killSave(page, step, newText));

        JournalSearch search = findLeftJournals();
        QCOMPARE(search.error, QString());
        if (!withoutJournal.isEmpty()) {
            QCOMPARE(search.journals.size(), size_t(0));
            QCOMPARE(readFile(page.path), withoutJournal == "old" ? oldText : newText);
        } else {
            QCOMPARE(search.journals.size(), size_t(1));
            LeftJournal& journal = search.journals.front();
            QCOMPARE(journal.state, LeftJournal::State::Usable);
            QCOMPARE(journal.filePath, page.path);
            QCOMPARE(journal.oldSize, qint64(oldText.size()));
            QCOMPARE(journal.newSize, qint64(newText.size()));
            QCOMPARE(recoverFromJournal(search, journal, recovery), QString());
            QCOMPARE(readFile(page.path), recovery == Recovery::RestoreOld ? oldText : newText);
        }
        QCOMPARE(readFile(page.otherName), readFile(page.path));
        // Nothing is left: no journal, no journal half written, no copy in the temporary folder.
        QCOMPARE(stateFiles(sandbox), QStringList());
        QCOMPARE(page.files(), QStringList({"new-text", "other.html", "page.html"}));
        QCOMPARE(oldContentCopies(), copiesBefore);
    }

    // A journal a save in another run is still writing is not offered, and its save ends well.
    void journalOfARunningSaveIsLeftAlone() {
        SettingsSandbox sandbox;
        Page page;
        const QByteArray newText = textOf("new ", 300 * 1024);
        QProcess child;
        QVERIFY(stopSave(child, page, SaveStep::FilePartlyWritten, newText));
        QCOMPARE(stateFiles(sandbox).size(), 1);
        QCOMPARE(findLeftJournals().journals.size(), size_t(0));
        QVERIFY(finishSave(child));
        QCOMPARE(readFile(page.path), newText);
        QCOMPARE(stateFiles(sandbox), QStringList());
    }

    // When the window is shown, the user is told of the interrupted save and chooses.
    void theWindowOffersTheInterruptedSave_data() {
        QTest::addColumn<Platform::Answer>("answer");
        QTest::addColumn<QString>("content"); // "old", "new" or "" for as the save left it
        QTest::newRow("put back the old text") << Platform::Answer::Yes << "old";
        QTest::newRow("finish the new text") << Platform::Answer::No << "new";
        QTest::newRow("later") << Platform::Answer::Cancel << "";
    }
    void theWindowOffersTheInterruptedSave() {
        QFETCH(Platform::Answer, answer);
        QFETCH(QString, content);
        SettingsSandbox sandbox;
        Page page;
        const QByteArray newText = textOf("new ", 100 * 1024);
        QVERIFY(killSave(page, SaveStep::FilePartlyWritten, newText));
        const QByteArray torn = readFile(page.path);
        QVERIFY(torn != oldText && torn != newText);
        const QStringList journals = stateFiles(sandbox);
        QCOMPARE(journals.size(), 1);

        // The page is opened with the window, as a file named on the command line is.
        TestWindow w(sandbox.folder());
        w.window.openFromCommandLine(page.path);
        w.platform.answers << answer << Platform::Answer::Yes; // made whole, then reloaded
        QVERIFY(w.platform.messages.isEmpty());
        w.window.show();
        QTRY_COMPARE(w.platform.messages.size(), content.isEmpty() ? 1 : 2);
        const ScriptedPlatform::Message& message = w.platform.messages.first();
        QCOMPARE(message.title, QStringLiteral("Interrupted Save"));
        QCOMPARE(message.buttons, Platform::Buttons::YesNoCancel);
        QCOMPARE(message.defaultAnswer, Platform::Answer::Cancel);
        QVERIFY2(message.text.contains('"' + page.path + '"'), qPrintable(message.text));
        QVERIFY2(message.detail.contains(journals.first()), qPrintable(message.detail));
        if (content.isEmpty()) {
            QCOMPARE(readFile(page.path), torn);
            QCOMPARE(stateFiles(sandbox), journals);
        } else {
            QCOMPARE(readFile(page.path), content == "old" ? oldText : newText);
            QCOMPARE(stateFiles(sandbox), QStringList());
            QCOMPARE(w.platform.messages.last().title, QStringLiteral("File Changed on Disk"));
        }
        QCOMPARE(w.doc().text(), decodeDocument(readFile(page.path)).text);
    }

    // A journal that cannot be trusted, or whose file is another now, is named and kept.
    void unusableJournalIsKept_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        QTest::newRow("head damaged") << "damage"
                                      << "is damaged";
        QTest::newRow("cut short") << "cut"
                                   << "is damaged";
        QTest::newRow("file replaced") << "replace"
                                       << "replaced or removed";
        QTest::newRow("file removed") << "remove"
                                      << "replaced or removed";
    }
    void unusableJournalIsKept() {
        QFETCH(QString, how);
        QFETCH(QString, said);
        SettingsSandbox sandbox;
        Page page;
        QVERIFY(killSave(page, SaveStep::FilePartlyWritten, textOf("new ", 100 * 1024)));
        const QString journalPath =
            sandbox.folder() + "/state/Tagsmith/" + stateFiles(sandbox).value(0);
        QByteArray journal = readFile(journalPath);
        if (how == "damage")
            journal[70] = char(journal[70] ^ 1); // in the file's path
        else if (how == "cut")
            journal.chop(1);
        if (how == "damage" || how == "cut")
            QVERIFY(writeFile(journalPath, journal));
        if (how == "replace") {
            QVERIFY(writeFile(page.dir.filePath("replacement"), "another file"));
            QVERIFY(::rename(QFile::encodeName(page.dir.filePath("replacement")).constData(),
                             QFile::encodeName(page.path).constData()) == 0);
        }
        if (how == "remove")
            QVERIFY(QFile::remove(page.path));
        const QByteArray fileBefore = readFile(page.path);

        ScriptedPlatform platform;
        offerInterruptedSaves(platform);
        QCOMPARE(platform.messages.size(), 1);
        const ScriptedPlatform::Message& message = platform.messages.first();
        QCOMPARE(message.buttons, Platform::Buttons::Ok);
        QVERIFY2(message.text.contains(said), qPrintable(message.text));
        QVERIFY2(message.text.contains('"' + journalPath + '"'), qPrintable(message.text));
        QVERIFY(!message.detail.isEmpty());
        QCOMPARE(readFile(journalPath), journal);
        QCOMPARE(readFile(page.path), fileBefore);
    }

    // Without a state folder it may use, an in-place save writes nothing and says why.
    void inPlaceSaveNeedsItsJournal_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open to others") << "open"
                                        << "is open to other users";
        QTest::newRow("a symbolic link") << "link"
                                         << "is a symbolic link";
    }
    void inPlaceSaveNeedsItsJournal() {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        SettingsSandbox sandbox;
        const QString state = sandbox.folder() + "/state";
        QVERIFY(QDir().mkpath(state + "/elsewhere"));
        if (how == "open") {
            QVERIFY(QDir().mkpath(state + "/Tagsmith"));
            QCOMPARE(::chmod(QFile::encodeName(state + "/Tagsmith").constData(), 0755), 0);
        } else {
            QVERIFY(QFile::link(state + "/elsewhere", state + "/Tagsmith"));
        }
        Page page;
        const QString error = saveFileContent(page.path, {textOf("new ", 1000)});
        QVERIFY2(error.startsWith("the file must be written in place, and its save journal "
                                  "cannot be kept: \"" +
                                  state + "/Tagsmith\" " + reason),
                 qPrintable(error));
        QCOMPARE(readFile(page.path), oldText);
        QCOMPARE(QDir(state + "/elsewhere").entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A save killed while it writes its new file leaves it beside the page; the page's next save
    // or opening removes it.
    void killedSaveLeavesNoTemporary_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("the next save") << false;
        QTest::newRow("the next opening") << true;
    }
    void killedSaveLeavesNoTemporary() {
        QFETCH(bool, open);
        SettingsSandbox sandbox;
        Page page(false);
        QVERIFY(killSave(page, SaveStep::TemporaryPartlyWritten, textOf("new ", 300 * 1024)));
        QCOMPARE(readFile(page.path), oldText);
        QCOMPARE(page.temporaries().size(), 1);
        if (open) {
            TestWindow w(sandbox.folder());
            QVERIFY(w.window.documentFiles().loadDocument(page.path));
        } else {
            QCOMPARE(saveFileContent(page.path, {QByteArray("saved again\n")}), QString());
        }
        QCOMPARE(page.temporaries(), QStringList());
        QCOMPARE(page.files(), QStringList({"new-text", "page.html"}));
    }

    // What cannot be proven left behind stays: a temporary a live writer holds, another user's,
    // a name the program does not give.
    void temporaryNotLeftBehindIsKept() {
        SettingsSandbox sandbox;
        Page page(false);
        QVERIFY(writeFile(page.dir.filePath(".page.html.tagsmith-0000000000abc"), "another's"));
        QCOMPARE(::chown(QFile::encodeName(page.dir.filePath(".page.html.tagsmith-0000000000abc"))
                             .constData(),
                         4321, 4321),
                 0);
        QVERIFY(writeFile(page.dir.filePath(".page.html.tagsmith-short"), "not ours"));
        QVERIFY(writeFile(page.dir.filePath(".page.html.5x2kq"), "an older kind"));
        const QByteArray childText = textOf("child ", 300 * 1024);
        QProcess child;
        QVERIFY(stopSave(child, page, SaveStep::TemporaryPartlyWritten, childText));
        const QStringList before = page.files();
        QCOMPARE(page.temporaries().size(), 3); // the child's, another user's, "short"

        QCOMPARE(saveFileContent(page.path, {QByteArray("saved meanwhile\n")}), QString());
        QCOMPARE(page.files(), before);
        QVERIFY(finishSave(child));
        QCOMPARE(readFile(page.path), childText);
        QCOMPARE(page.temporaries().size(), 2);
    }
};

// The test program, or the writer it starts and stops.
int main(int argc, char* argv[]) {
    if (argc == 6 && qstrcmp(argv[1], "--save-child") == 0)
        return runSaveChild(argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestInterruptedSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_interrupted_save.moc"
