#include "module_that_does_not_load.h"
#include "validation/check_output.h"
#include "validation/check_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString program = QStringLiteral(TAGSMITH_PROGRAM);

const QByteArray cleanPage = "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                             "<body><p>x</p></body></html>\n";
// One error (line 2, column 4) and one warning (line 3, column 1).
const QByteArray faultyPage = "<!DOCTYPE html>\n<p><foo>x</foo>\n<b>y\n";

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The editor as a build script runs it: no window system, standard input from `input`.
Run runEditor(const QStringList& arguments, const QByteArray& input = {},
              const QString& editor = program) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(editor, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The editor in a folder of its own beside the build's, with `module` (a file of the build, or
// "garbage") in its checker module's place, or nothing there. The program is a hard link, so
// that its own folder is this one; a copy where that cannot be made.
struct EditorWithoutModule {
    QTemporaryDir folder{QFileInfo(program).absolutePath() + QStringLiteral("/no-module-XXXXXX")};
    QString editor = folder.filePath(QStringLiteral("tagsmith"));
    QString modulePath = folder.filePath(QStringLiteral("libtagsmith-tidy.so"));

    explicit EditorWithoutModule(const QString& module) {
        if (!folder.isValid())
            qFatal("cannot make %s", qPrintable(folder.path()));
        if (::link(QFile::encodeName(program).constData(), QFile::encodeName(editor).constData()) !=
                0 &&
            !QFile::copy(program, editor))
            qFatal("cannot place the editor in %s", qPrintable(folder.path()));
        if (!placeModuleThatDoesNotLoad(modulePath, module, QFileInfo(program).absolutePath()))
            qFatal("cannot place %s as %s", qPrintable(module), qPrintable(modulePath));
    }
};

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

  private slots:
    // The compiler form, one line per problem, and the exit status of the worst file.
    void compilerForm() {
        const QString clean = write("clean.html", cleanPage);
        const QString faulty = write("faulty.html", faultyPage);
        const Run ok = runEditor({"--check", clean});
        QCOMPARE(ok.status, 0);
        QCOMPARE(ok.out, QByteArray());
        const Run both = runEditor({"--check", clean, faulty});
        QCOMPARE(both.status, 1);
        const QList<QByteArray> lines = both.out.trimmed().split('\n');
        QVERIFY(lines.contains(faulty.toUtf8() + ":2:4: error: <foo> is not recognized!"));
        QVERIFY(lines.contains(faulty.toUtf8() + ":3:1: warning: missing </b>"));
        for (const QByteArray& line : lines)
            QVERIFY2(line.startsWith(faulty.toUtf8() + ':'), line.constData());
    }

    // A page with warnings only passes; the JSON form is one array for the whole run.
    void jsonForm() {
        const QString warned = write("warned.html", "<!DOCTYPE html><title>t</title><b>x");
        const QString faulty = write("faulty.html", faultyPage);
        const Run run = runEditor({"--check", "--format=json", warned, faulty});
        QCOMPARE(run.status, 1);
        const QJsonArray all = QJsonDocument::fromJson(run.out).array();
        QVERIFY(!all.isEmpty());
        const QJsonObject first = all.first().toObject();
        QCOMPARE(first.value("file").toString(), warned);
        QCOMPARE(first.value("kind").toString(), QString("warning"));
        QVERIFY(first.value("line").toInt() >= 1 && first.value("column").toInt() >= 1);
        QVERIFY(problemsFromJson(run.out).has_value());
        QCOMPARE(runEditor({"--check", "--format=json", warned}).status, 0);
    }

    // "-" reads standard input; a file that cannot be read is named with the reason, the
    // others are still checked, and the status is 2.
    void inputAndUnreadableFiles() {
        const Run fromInput = runEditor({"--check", "-"}, faultyPage);
        QCOMPARE(fromInput.status, 1);
        QVERIFY(fromInput.out.startsWith("<stdin>:"));
        const QString faulty = write("faulty.html", faultyPage);
        const QString missing = dir.filePath("missing.html");
        const Run run = runEditor({"--check", missing, faulty, dir.path()});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains(missing.toUtf8() + ": "));
        QVERIFY(run.err.contains(dir.path().toUtf8() + ": "));
        QVERIFY(run.out.contains(faulty.toUtf8() + ":2:4: error:"));
        QCOMPARE(runEditor({"--check", "--format=xml", faulty}).status, 2);
        QCOMPARE(runEditor({"--check"}).status, 2);
    }

    // Tidy Up without a window: the page on standard output, or its errors and status 1.
    void tidyUp() {
        const Run tidied = runEditor({"--tidy-up", "-"}, "<!DOCTYPE html><title>t</title><p>x");
        QCOMPARE(tidied.status, 0);
        QVERIFY(tidied.out.contains("<p>x</p>"));
        const Run refused = runEditor({"--tidy-up", "-"}, faultyPage);
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.out, QByteArray());
        QVERIFY(refused.err.contains("<stdin>:2:4: error:"));
    }

    // The checking process of the window: a result, and the "stopped" outcome when the process
    // crashes, runs past its deadline or meets a page that runs away with it.
    void runnerOutcomes_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("problems");
        const int done = int(CheckRunner::Result::Outcome::Done);
        const int stopped = int(CheckRunner::Result::Outcome::Stopped);
        QTest::newRow("checked") << QByteArray() << faultyPage << done << 6;
        QTest::newRow("aborts") << QByteArray("abort") << faultyPage << stopped << 0;
        QTest::newRow("hangs") << QByteArray("hang") << faultyPage << stopped << 0;
        // The library recurses once per open element, and takes minutes before it crashes.
        QTest::newRow("100,000 nested elements")
            << QByteArray() << QByteArray("<div>").repeated(100000) << stopped << 0;
    }
    void runnerOutcomes() {
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, page);
        QFETCH(int, outcome);
        QFETCH(int, problems);
        qputenv("TAGSMITH_CHECK_FAULT", fault);
        CheckRunner runner(CheckRunner::Job::Check, program);
        QSignalSpy finished(&runner, &CheckRunner::finished);
        runner.start(page);
        qunsetenv("TAGSMITH_CHECK_FAULT");
        QVERIFY(finished.wait(CheckRunner::deadlineMs + 10000));
        const auto result = finished.first().first().value<CheckRunner::Result>();
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.problems.size(), problems);
        QVERIFY(!runner.busy());
    }

    // A newer text replaces the check still running: only its result comes.
    void newerTextReplacesPending() {
        CheckRunner runner(CheckRunner::Job::Check, program);
        QSignalSpy finished(&runner, &CheckRunner::finished);
        runner.start(faultyPage);
        runner.start(cleanPage);
        QVERIFY(finished.wait(20000));
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        const auto result = finished.first().first().value<CheckRunner::Result>();
        QCOMPARE(int(result.outcome), int(CheckRunner::Result::Outcome::Done));
        QVERIFY(result.problems.isEmpty());
    }

    // Without its checker module the editor checks nothing: status 2 and the module's file with
    // the reason on stderr, as for a file it cannot read; the window's runner says the same.
    void checkerModuleThatDoesNotLoad_data() {
        addModulesThatDoNotLoad("libtagsmith-devtools.so", "tagsmith_page_checker");
    }
    void checkerModuleThatDoesNotLoad() {
        QFETCH(QString, module);
        QFETCH(QString, reason);
        const EditorWithoutModule without(module);
        const QString page = write("faulty.html", faultyPage);
        for (const QStringList& arguments :
             {QStringList{"--check", page}, QStringList{"--check", "--format=json", "-"},
              QStringList{"--tidy-up", "-"}}) {
            const Run run = runEditor(arguments, faultyPage, without.editor);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QByteArray());
            QVERIFY2(run.err.startsWith("tagsmith: "), run.err.constData());
            QVERIFY2(run.err.contains(without.modulePath.toUtf8()), run.err.constData());
            QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
        }
        // The editor beside the build's modules still checks.
        QCOMPARE(runEditor({"--check", page}).status, 1);

        CheckRunner runner(CheckRunner::Job::Check, without.editor);
        QSignalSpy finished(&runner, &CheckRunner::finished);
        runner.start(faultyPage);
        QVERIFY(finished.wait(20000));
        const auto result = finished.first().first().value<CheckRunner::Result>();
        QCOMPARE(int(result.outcome), int(CheckRunner::Result::Outcome::NotStarted));
        QVERIFY2(result.reason.contains(without.modulePath), qPrintable(result.reason));
    }

    void programMissing() {
        CheckRunner runner(CheckRunner::Job::Check, dir.filePath("no-such-program"));
        QSignalSpy finished(&runner, &CheckRunner::finished);
        runner.start(cleanPage);
        QVERIFY(finished.size() == 1 || finished.wait(5000));
        const auto result = finished.first().first().value<CheckRunner::Result>();
        QCOMPARE(int(result.outcome), int(CheckRunner::Result::Outcome::NotStarted));
        QVERIFY(!result.reason.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_check_command.moc"
