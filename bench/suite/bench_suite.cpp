// Measures the editor's own paths (the real window, the real commands) on generated pages and
// prints one table: scenario, our figure, the reference, their ratio, the goal, met or not.
#include "html_generator.h"
#include "measure.h"
#include "test_window.h"

#include "app/editor_view.h"
#include "app/html_colouring.h"
#include "completion/html_assist.h"
#include "core/word_wrap.h"
#include "external/live_preview.h"
#include "files/document_commands.h"
#include "find_control.h"
#include "validation/validation_commands.h"

#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Decimal units: 10 * MB is 10000000 bytes, and sizeName prints it as 10 MB.
constexpr qsizetype KB = 1000;
constexpr qsizetype MB = 1000 * 1000;

// One line of the printed table; every field is already text, so printTable only pads it.
struct Row {
    QString scenario;
    QString ours;
    QString reference;
    QString ratio;
    QString goal;
    QString met; // "yes", "no" or "" when the row sets no goal
};

// Three decimals below 10 ms and one from 10 up: 2.5 prints as 2.500 ms, 123.46 as 123.5 ms.
QString ms(double value) {
    return QString::number(value, 'f', value < 10 ? 3 : 1) + " ms";
}
// Two decimals and an x, so 1.5 becomes 1.50x.
QString times(double value) {
    return QString::number(value, 'f', 2) + "x";
}
QString yesNo(bool met) {
    return met ? QStringLiteral("yes") : QStringLiteral("no");
}
// Whole units by integer division, so 1500000 shows as 1 MB and 5000 as 5 KB.
QString sizeName(qsizetype size) {
    return size >= MB ? QString::number(size / MB) + " MB" : QString::number(size / KB) + " KB";
}

// Pads each column to the widest of its heading and its cells. It then prints the headings, a rule
// of dashes as wide as each column, and every row as pipe-separated lines on standard output.
void printTable(const QList<Row>& rows) {
    const QStringList heads = {"scenario", "ours", "reference", "ratio", "goal", "met"};
    QList<int> widths;
    for (const QString& head : heads)
        widths << int(head.size());
    for (const Row& r : rows) {
        const QStringList cells = {r.scenario, r.ours, r.reference, r.ratio, r.goal, r.met};
        for (int i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], int(cells[i].size()));
    }
    auto line = [&](const QStringList& cells) {
        QString text = "|";
        for (int i = 0; i < cells.size(); ++i)
            text += " " + cells[i].leftJustified(widths[i]) + " |";
        std::printf("%s\n", qPrintable(text));
    };
    line(heads);
    QStringList rule;
    for (int w : widths)
        rule << QString(w, '-');
    line(rule);
    for (const Row& r : rows)
        line({r.scenario, r.ours, r.reference, r.ratio, r.goal, r.met});
    std::fflush(stdout);
}

// Progress goes to standard error and is flushed at once, so it shows while a scenario runs and
// stays out of the table. A child process's notes also reach the parent this way without mixing
// into the figures the child prints on standard output.
void note(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// Writes the generated page once for each size and marker count and reuses it afterwards. The name
// carries both numbers, so a 10 MB page with 100000 markers is page-10000000-100000.html. A failed
// open or write ends the program.
QString writePage(const QTemporaryDir& dir, qsizetype size, int markers = 0) {
    const QString path = dir.filePath(QStringLiteral("page-%1-%2.html").arg(size).arg(markers));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(generateHtml(size, markers)) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// Fewer runs for larger pages: 3 from 100 MB up, 5 from 10 MB, 11 below; each count is odd.
int runsFor(qsizetype size) {
    return size >= 100 * MB ? 3 : size >= 10 * MB ? 5 : 11;
}

// The editor program, which the window runs as its checker; empty when not given.
QString checkerProgram;

// One editor window per scenario. The constructor finds the window's DocumentFiles and gives
// validation the checker program when there is one. It then shows the window and waits for it to
// be exposed, and it ends the program if the window never appears or DocumentFiles is missing.
struct Editor {
    TestWindow w;
    DocumentFiles* files;
    Editor() : files(w.window.findChild<DocumentFiles*>()) {
        if (!checkerProgram.isEmpty())
            w.window.validation().setChecker(checkerProgram);
        w.window.show();
        if (!QTest::qWaitForWindowExposed(&w.window) || !files)
            qFatal("the editor window did not come up");
    }
    // Empties the document and lets pending events run, so the control has dealt with the change
    // before the next timed step begins.
    void clear() {
        w.doc().writeBack(QString(), 0);
        QCoreApplication::processEvents();
    }
    // A failed load ends the program, so no time is ever recorded for a page that did not open.
    void open(const QString& path) {
        if (!files->loadDocument(path))
            qFatal("cannot open %s", qPrintable(path));
        QCoreApplication::processEvents(); // the text shown
    }
};

// For each size, times four things: the read floor (a readAll of the file), Open against that
// floor, the text control receiving the bytes alone, and Save against a plain write of the same
// bytes. Goals are set only from 100 MB up; smaller rows leave the goal and met cells empty.
void openAndSave(const QTemporaryDir& dir, const QList<qsizetype>& sizes, QList<Row>& rows) {
    for (qsizetype size : sizes) {
        const QString path = writePage(dir, size);
        note("open and save " + sizeName(size));
        const int runs = runsFor(size);
        const double floor = medianMs(runs, [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            Q_UNUSED(bytes);
        });
        Editor editor;
        const double open = medianMs(
            runs, [&] { editor.clear(); }, [&] { editor.open(path); });
        // For example, a 100 MB open of 300 ms against a 120 ms read gives 2.50x and meets both
        // parts of the goal. 400 ms against the same read would miss the 3x part, since the limit
        // is 360 ms.
        const bool big = size >= 100 * MB;
        rows << Row{
            "open " + sizeName(size),        ms(open),
            ms(floor) + " readAll",          times(open / floor),
            big ? "<= 3x and < 500 ms" : "", big ? yesNo(open <= 3 * floor && open < 500) : ""};
        // What the text control alone takes to receive the same bytes: the bound under Open.
        QFile whole(path);
        whole.open(QIODevice::ReadOnly);
        const QByteArray content = whole.readAll();
        whole.close();
        // Inserts the whole file at the start of the emptied control, with nothing removed.
        const double control = medianMs(
            runs, [&] { editor.clear(); }, [&] { editor.w.text1()->replaceBytes(0, 0, content); });
        rows << Row{"  the text control alone, " + sizeName(size), ms(control), "", "", "", ""};

        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        const QString copy = dir.filePath("write-floor.html");
        // The write floor truncates and rewrites a scratch copy in every run; the copy is removed
        // afterwards.
        const double writeFloor = medianMs(runs, [&] {
            QFile out(copy);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(bytes);
        });
        QFile::remove(copy);
        // No clearing step: each run saves the page the editor holds at this point.
        const double save = medianMs(runs, [&] { editor.files->save(); });
        rows << Row{"save " + sizeName(size),  ms(save),
                    ms(writeFloor) + " write", times(save / writeFloor),
                    big ? "<= 2x" : "",        big ? yesNo(save <= 2 * writeFloor) : ""};
    }
}

// One key with what it causes (the repaint), in milliseconds.
double keyMs(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// One key at a time, each timed with the repaint it causes; live conversion on.
double typingMs(Editor& editor, bool atEnd) {
    // Takes 201 keys and returns their median, the 101st fastest. The caret goes back to the end,
    // or to half the current length, before each key, because every X moves it and lengthens the
    // page.
    Document& doc = editor.w.doc();
    editor.w.text1()->setFocus();
    std::vector<double> keys;
    for (int i = 0; i < 201; ++i) {
        doc.setSelStart(atEnd ? doc.length() : doc.length() / 2);
        QCoreApplication::processEvents();
        keys.push_back(keyMs(editor.w.text1(), Qt::Key_X));
    }
    return medianOf(keys);
}

// Runs the event loop until the control has nothing left to do in the background (wrapping or
// colouring lines, in pieces too short to tell from an idle loop by their time) and three turns
// of the loop in a row are quick; returns how long that took.
double settle(const TextControl* text) {
    QElapsedTimer total;
    total.start();
    int quiet = 0;
    while (quiet < 3 && total.elapsed() < 600'000) {
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents();
        const bool idle = step.nsecsElapsed() < 2'000'000 && !text->busyInBackground();
        quiet = idle ? quiet + 1 : 0;
    }
    return total.nsecsElapsed() / 1e6;
}

// For the middle and then the end, opens a 5 KB page and the big page, each in a fresh editor with
// mnuEntitler triggered. It lets the editor settle and then types; the 5 KB figure is the
// reference for the ratio. The layout row keeps the big page's settle time from the end pass, the
// last one to assign it.
void typing(const QTemporaryDir& dir, qsizetype bigSize, QList<Row>& rows) {
    note("typing");
    double small[2], big[2];
    double layout = 0;
    for (int atEnd = 0; atEnd < 2; ++atEnd) {
        for (qsizetype size : {5 * KB, bigSize}) {
            Editor editor;
            editor.w.trigger("mnuEntitler");
            editor.open(writePage(dir, size));
            const double settled = settle(editor.w.text1());
            if (size == bigSize)
                layout = settled;
            (size == bigSize ? big : small)[atEnd] = typingMs(editor, atEnd);
        }
    }
    rows << Row{"background layout after opening " + sizeName(bigSize), ms(layout), "", "", "", ""};
    for (int atEnd = 0; atEnd < 2; ++atEnd) {
        // For example, 0.6 ms at the big size against 0.4 ms at 5 KB is 1.50x and meets the goal.
        // 0.9 ms against 0.4 ms is 2.25x and misses it, even though it is under 1 ms.
        const double ratio = big[atEnd] / small[atEnd];
        rows << Row{QString("type a key, %1, %2").arg(atEnd ? "end" : "middle", sizeName(bigSize)),
                    ms(big[atEnd]),
                    ms(small[atEnd]) + " at 5 KB",
                    times(ratio),
                    "<= 2x and < 1 ms",
                    yesNo(ratio <= 2 && big[atEnd] < 1)};
    }
}

// Typing with the page coloured: the lexer restyles from the changed line on, never the whole
// page, so a key costs the same at 10 MB as at 5 KB.
void colouredTyping(const QTemporaryDir& dir, QList<Row>& rows) {
    note("typing, coloured");
    constexpr qsizetype bigSize = 10 * MB;
    double small[2], big[2];
    for (int atEnd = 0; atEnd < 2; ++atEnd) {
        for (qsizetype size : {5 * KB, bigSize}) {
            Editor editor;
            editor.open(writePage(dir, size));
            settle(editor.w.text1());
            // Checked after settling, so these rows can only report typing while the colouring is
            // active.
            if (!editor.w.window.view().colouring().active())
                qFatal("the page of %s is not coloured", qPrintable(sizeName(size)));
            (size == bigSize ? big : small)[atEnd] = typingMs(editor, atEnd);
        }
    }
    for (int atEnd = 0; atEnd < 2; ++atEnd) {
        const double ratio = big[atEnd] / small[atEnd];
        rows << Row{QString("type a key, coloured, %1, %2")
                        .arg(atEnd ? "end" : "middle", sizeName(bigSize)),
                    ms(big[atEnd]),
                    ms(small[atEnd]) + " at 5 KB",
                    times(ratio),
                    "<= 2x",
                    yesNo(ratio <= 2)};
    }
}

// For each size, selects 10 characters in the middle before every run and applies Bold. The cost
// is then scaled to one megabyte: 20 ms on a 10 MB page is 2.00 ms/MB.
void bold(const QTemporaryDir& dir, const QList<qsizetype>& sizes, QList<Row>& rows) {
    QList<double> perMB;
    for (qsizetype size : sizes) {
        note("bold " + sizeName(size));
        Editor editor;
        editor.open(writePage(dir, size));
        Document& doc = editor.w.doc();
        const double time = medianMs(
            runsFor(size),
            [&] {
                doc.setSelStart(doc.length() / 2);
                doc.setSelLength(10);
            },
            [&] {
                editor.w.trigger("mnuBold");
                QCoreApplication::processEvents();
            });
        perMB << time / (double(size) / MB);
        rows << Row{"bold, 10 characters, " + sizeName(size),
                    ms(time),
                    QString::number(perMB.last(), 'f', 2) + " ms/MB",
                    "",
                    "",
                    ""};
    }
    // Linear: the cost per megabyte of the largest page no more than twice the smallest's.
    const double growth = perMB.last() / perMB.first();
    // Compares the cost per megabyte of the last size with that of the first. For example, 2.00
    // ms/MB at 1 MB and 3.00 ms/MB at 100 MB give 1.50x and count as linear.
    rows << Row{"bold, cost per MB " + sizeName(sizes.last()) + " vs " + sizeName(sizes.first()),
                times(growth),
                "",
                "",
                "linear (<= 2x)",
                yesNo(growth <= 2)};
}

// The reference: sed replacing every OLDWORD in the file, with its output sent to a scratch file.
// Each of the three runs waits without a time limit.
double sedMs(const QString& path, const QString& out) {
    return medianMs(3, [&] {
        QProcess sed;
        sed.setStandardOutputFile(out);
        sed.start(QStringLiteral("sed"), {QStringLiteral("s/OLDWORD/NEWWORD/g"), path});
        sed.waitForFinished(-1);
    });
}

// Each run reopens the page with 100000 markers, puts the caret at the start, and queues the word
// to find and then its replacement for the command to take. It then triggers Replace and lets the
// events finish.
void replace(const QTemporaryDir& dir, QList<Row>& rows) {
    note("replace");
    const QString path = writePage(dir, 10 * MB, 100000);
    Editor editor;
    const double ours = medianMs(
        3,
        [&] {
            editor.clear();
            editor.open(path);
            editor.w.doc().setSelStart(0);
            editor.w.platform.inputs << QStringLiteral("OLDWORD") << QStringLiteral("NEWWORD");
        },
        [&] {
            editor.w.trigger("mnuSearchReplace");
            QCoreApplication::processEvents();
        });
    // Checked after the last run only; because every run reopens the page, this shows the last
    // replace reached every occurrence.
    if (editor.w.doc().text().contains(QStringLiteral("OLDWORD")))
        qFatal("Replace left occurrences behind");
    const double sed = sedMs(path, dir.filePath("sed-out.html"));
    rows << Row{"replace 100,000 in 10 MB", ms(ours), ms(sed) + " sed",
                times(ours / sed),          "<= 3x",  yesNo(ours <= 3 * sed)};
}

// In a child process, so the peak belongs to this scenario alone.
int memoryChild(const QString& path) {
    // The peak with the window up and empty is the baseline. The notes on standard error give the
    // growth above it after opening and after 1000 keys in the middle. The baseline and the final
    // peak go to standard output; peaks only rise, so the final one covers the replace as well.
    Editor editor;
    QCoreApplication::processEvents();
    const qint64 empty = peakResidentBytes();
    auto phase = [&](const char* name) {
        note(QString("  peak after %1: %2 MB above empty")
                 .arg(name)
                 .arg((peakResidentBytes() - empty) / MB));
    };
    editor.open(path);
    phase("open");
    editor.w.text1()->setFocus();
    editor.w.doc().setSelStart(editor.w.doc().length() / 2);
    for (int i = 0; i < 1000; ++i)
        QTest::keyClick(editor.w.text1(), Qt::Key_X);
    phase("typing");
    editor.w.doc().setSelStart(0);
    editor.w.platform.inputs << QStringLiteral("OLDWORD") << QStringLiteral("NEWWORD");
    editor.w.trigger("mnuSearchReplace");
    QCoreApplication::processEvents();
    std::printf("%lld %lld\n", static_cast<long long>(empty),
                static_cast<long long>(peakResidentBytes()));
    return 0;
}

// Runs this same program with --memory-child on a page with 1000 markers and reads the two numbers
// it prints; a missing number reads as 0. The ratio is the growth over the file size: 250 MB above
// empty for a 100 MB page is 2.50x, which just meets the goal.
void memory(const QTemporaryDir& dir, qsizetype size, QList<Row>& rows) {
    note("memory " + sizeName(size));
    const QString path = writePage(dir, size, 1000);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), path});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    const double empty = figures.value(0).toDouble();
    const double peak = figures.value(1).toDouble();
    const double ratio = (peak - empty) / double(QFileInfo(path).size());
    rows << Row{"peak memory, " + sizeName(size) + " open, typed, replaced",
                QString::number((peak - empty) / MB, 'f', 0) + " MB above empty",
                QString::number(QFileInfo(path).size() / MB) + " MB page",
                times(ratio),
                "<= 2.5x",
                yesNo(ratio <= 2.5)};
}

// One start of `program` to its window's first paint and its exit, in milliseconds.
double startOnceMs(const QString& program, const QString& configHome) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program quits once its window is painted (minimal_window adds QuitWhenPainted when this
    // variable is set), so the process's exit marks the first paint.
    env.insert(QStringLiteral("TAGSMITH_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    // Both programs keep their settings in the shared scratch config folder, not the user's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

void startUp(const QTemporaryDir& dir, const QString& editor, const QString& minimal,
             QList<Row>& rows) {
    note("start-up");
    const QString config = dir.filePath("config");
    // A first start of each writes its settings and warms the caches: not counted. Then the two
    // start in turns, each round in the other order, so that whatever else the machine is doing
    // weighs on both alike.
    startOnceMs(editor, config);
    startOnceMs(minimal, config);
    std::vector<double> editorTimes;
    std::vector<double> minimalTimes;
    // 31 rounds give 31 times for each program: even rounds start the editor first, odd rounds the
    // empty window first.
    for (int round = 0; round < 31; ++round) {
        if (round % 2 == 0)
            editorTimes.push_back(startOnceMs(editor, config));
        minimalTimes.push_back(startOnceMs(minimal, config));
        if (round % 2 == 1)
            editorTimes.push_back(startOnceMs(editor, config));
    }
    const double ours = medianOf(std::move(editorTimes));
    const double reference = medianOf(std::move(minimalTimes));
    // For example, 180 ms against 130 ms is 1.38x and meets the 1.5x goal.
    rows << Row{"start-up to the window first painted",
                ms(ours),
                ms(reference) + " empty window",
                times(ours / reference),
                "<= 1.5x",
                yesNo(ours <= 1.5 * reference)};
}

// The text's vertical scroll bar, as the user drags it.
QScrollBar* verticalScrollBar(QWidget* text) {
    // Returns the first vertical bar among the text's children; if there is none, the program
    // ends.
    for (QScrollBar* bar : text->findChildren<QScrollBar*>()) {
        if (bar->orientation() == Qt::Vertical)
            return bar;
    }
    qFatal("the text has no vertical scroll bar");
}

// A key pressed and everything it causes drawn, in milliseconds.

// Right after a large page is opened, before anything in the background has finished: each way
// of moving through it on a freshly opened page, a typed key, and how long until the program is
// idle.
void largePage(const QTemporaryDir& dir, qsizetype size, QList<Row>& rows) {
    const QString path = writePage(dir, size);
    Editor editor;
    TextControl* text = editor.w.text1();
    // Every move starts from a page reopened just before it, so no move gains from layout done
    // while an earlier one was timed.
    auto freshlyOpened = [&] {
        editor.clear();
        editor.open(path);
        text->setFocus();
        QCoreApplication::processEvents();
    };
    // Each move returns its own time: some time a key through keyMs, others time a caret or scroll
    // change with a timer of their own.
    struct Move {
        const char* name;
        std::function<double()> run;
    };
    const QList<Move> moves = {
        {"Down", [&] { return keyMs(text, Qt::Key_Down); }},
        {"Page Down", [&] { return keyMs(text, Qt::Key_PageDown); }},
        {"Ctrl+End", [&] { return keyMs(text, Qt::Key_End, Qt::ControlModifier); }},
        {"Ctrl+Home after Ctrl+End",
         [&] {
             // The time of the Ctrl+End is dropped; only the jump back to the start is reported.
             keyMs(text, Qt::Key_End, Qt::ControlModifier);
             return keyMs(text, Qt::Key_Home, Qt::ControlModifier);
         }},
        {"caret placed in the middle",
         [&] {
             QElapsedTimer timer;
             timer.start();
             editor.w.doc().setSelStart(editor.w.doc().length() / 2);
             QCoreApplication::processEvents();
             return timer.nsecsElapsed() / 1e6;
         }},
        {"scroll-bar jump to the middle",
         [&] {
             QScrollBar* bar = verticalScrollBar(text);
             QElapsedTimer timer;
             timer.start();
             // Half the maximum puts the view near the middle of the scroll range.
             bar->setValue(bar->maximum() / 2);
             QCoreApplication::processEvents();
             return timer.nsecsElapsed() / 1e6;
         }},
    };
    for (const Move& move : moves) {
        note(QString("%1 right after opening %2").arg(move.name, sizeName(size)));
        freshlyOpened();
        const double time = move.run();
        rows << Row{QString("%1 right after opening %2").arg(move.name, sizeName(size)),
                    ms(time),
                    "",
                    "",
                    "< 50 ms",
                    yesNo(time < 50)};
    }
    note("typing right after opening " + sizeName(size));
    freshlyOpened();
    const qint64 before = editor.w.doc().byteLength();
    std::vector<double> keys;
    for (int i = 0; i < 21; ++i)
        keys.push_back(keyMs(text, Qt::Key_X));
    // The byte length must grow by exactly 21, one byte per X; otherwise the keys did not reach
    // the text and the program ends.
    if (editor.w.doc().byteLength() != before + 21)
        qFatal("the keys typed nothing");
    const double key = medianOf(keys);
    rows << Row{"type a key right after opening " + sizeName(size),
                ms(key),
                "",
                "",
                "< 2 ms",
                yesNo(key < 2)};
    note("idle after opening " + sizeName(size));
    freshlyOpened();
    // Settling right after a fresh open measures all the background work this page causes; the
    // goal is under 2000 ms.
    const double idle = settle(text);
    rows << Row{
        "idle after opening " + sizeName(size), ms(idle), "", "", "< 2 s", yesNo(idle < 2000)};
}

// A page that is one line: no line ends at all.
QString writeOneLinePage(const QTemporaryDir& dir, qsizetype size) {
    // Each CRLF becomes two spaces, so the page keeps its generated size byte for byte but has no
    // line ends. Like writePage, it is written only once for each size.
    const QString path = dir.filePath(QStringLiteral("one-line-%1.html").arg(size));
    if (!QFile::exists(path)) {
        QByteArray page = generateHtml(size);
        page.replace("\r\n", "  ");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// A page of one line: opened and shown, then keys typed in the middle of the line, each with
// its repaint. `openGoal` and `keyGoal` in ms, 0 for none.
void oneLineRows(const QString& path, const QString& what, double openGoal, double keyGoal,
                 QList<Row>& rows) {
    Editor editor;
    TextControl* text = editor.w.text1();
    const double open = medianMs(
        3, [&] { editor.clear(); }, [&] { editor.open(path); });
    // A limit of 0 leaves both cells empty, as for the 1 MB page. A limit of 1000 gives the text
    // "< 1000.0 ms" and yes when the value is below it.
    auto goal = [](double value, double limit) {
        return limit > 0 ? std::pair{"< " + ms(limit), yesNo(value < limit)}
                         : std::pair{QString(), QString()};
    };
    const auto [openText, openMet] = goal(open, openGoal);
    rows << Row{"open a page of one line, " + what, ms(open), "", "", openText, openMet};
    text->setFocus();
    Document& doc = editor.w.doc();
    std::vector<double> keys;
    for (int i = 0; i < 11; ++i) {
        // The caret goes back to the middle before each key, because every X moves it one place
        // on.
        doc.setSelStart(doc.length() / 2);
        QCoreApplication::processEvents();
        keys.push_back(keyMs(text, Qt::Key_X));
    }
    const double key = medianOf(keys);
    const auto [keyText, keyMet] = goal(key, keyGoal);
    rows << Row{"type a key in a line of " + what, ms(key), "", "", keyText, keyMet};
}

// A page of one line (minified, or saved from a site).
void oneLinePage(const QTemporaryDir& dir, qsizetype size, double openGoal, double keyGoal,
                 QList<Row>& rows) {
    note("one line of " + sizeName(size));
    oneLineRows(writeOneLinePage(dir, size), sizeName(size), openGoal, keyGoal, rows);
}

// Lines that are hard on a text control: 5 MB of one wide character, of a letter with a
// combining mark, of tabs, of right-to-left words.
void hostileLines(const QTemporaryDir& dir, QList<Row>& rows) {
    // Each unit is repeated until the page passes 5 MB of its UTF-8 bytes, then closed with </p>.
    // The file name keeps the first four letters of the kind, so combining marks writes
    // hostile-comb.html.
    const std::pair<const char*, const char*> kinds[] = {
        {"wide characters", "\u6f22"},
        {"combining marks", "e\u0301"},
        {"tabs", "\t"},
        {"right-to-left words", "\u05e9\u05dc\u05d5\u05dd "}};
    for (const auto& [what, unit] : kinds) {
        note(QString("one line of %1").arg(what));
        const QString path = dir.filePath(QString("hostile-%1.html").arg(QString(what).left(4)));
        const QByteArray piece(unit);
        QByteArray page = "<p>";
        while (page.size() < 5 * MB)
            page += piece;
        page += "</p>";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) < 0)
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        // The goals are 1000 ms to open and 16 ms for a key.
        oneLineRows(path, QString("5 MB of %1").arg(what), 1000, 16, rows);
    }
}

// Word wrap turned on for a large page of ordinary lines: how long until the control has laid
// every line out and the window is idle again.
void wrapLayout(const QTemporaryDir& dir, qsizetype size, QList<Row>& rows) {
    note("word wrap on " + sizeName(size));
    Editor editor;
    // A page small enough would be opened wrapped; the row times wrapping from none.
    editor.w.window.wordWrap().setWanted(false);
    editor.open(writePage(dir, size));
    settle(editor.w.text1());
    if (editor.w.window.wordWrap().isOn())
        qFatal("word wrap is already on for %s", qPrintable(sizeName(size)));
    QScrollBar* bar = verticalScrollBar(editor.w.text1());
    // The scroll maximum counts the lines to scroll through. Word wrap must raise it, which is how
    // the code tells that wrapping took effect.
    const int unwrapped = bar->maximum();
    QElapsedTimer timer;
    timer.start();
    // The timer spans the command and the settle after it, so the row covers the whole background
    // layout.
    editor.w.trigger("mnuWordWrap");
    settle(editor.w.text1());
    const double layout = timer.nsecsElapsed() / 1e6;
    if (!editor.w.window.wordWrap().isOn() || bar->maximum() <= unwrapped)
        qFatal("word wrap did not come on: %d lines before, %d after", unwrapped, bar->maximum());
    note(QString("  %1 lines to scroll unwrapped, %2 wrapped").arg(unwrapped).arg(bar->maximum()));
    rows << Row{
        "lay out word wrap, " + sizeName(size), ms(layout), "", "", "< 5 s", yesNo(layout < 5000)};
}

// Insert > Text File and Tools > Extract URLs over 50 MB files, against reading the file.
void importAndExtract(const QTemporaryDir& dir, QList<Row>& rows) {
    note("import and extract URLs");
    constexpr int links = 100000;
    const QString data = dir.filePath(QStringLiteral("data.txt"));
    const QString html = dir.filePath(QStringLiteral("links.htm"));
    {
        QFile file(data);
        file.open(QIODevice::WriteOnly);
        // 50000000 / 40 gives 1250000 copies of the line.
        file.write(QByteArray("one,two,three,four and some more text\n").repeated(50'000'000 / 40));
        const QByteArray filler =
            QByteArray("<p>Some ordinary text of the page. </p>\r\n").repeated(12);
        QFile page(html);
        page.open(QIODevice::WriteOnly);
        for (int i = 0; i < links; ++i)
            page.write(filler + "<a href=\"page" + QByteArray::number(i) + ".htm\">Page\r\n" +
                       QByteArray::number(i) + "</a>\r\n");
    }
    auto readMs = [](const QString& path) {
        return medianMs(5, [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            Q_UNUSED(bytes);
        });
    };
    Editor editor;
    editor.w.trigger("mnuImport");
    auto* dialog = control<QDialog>(&editor.w.window, "frm_Import");
    control<QLineEdit>(dialog, "txt_File")->setText(data);
    control<QRadioButton>(dialog, "opt_Database")->click();
    // Each press inserts the file into the document; the lambda then lets the events the insert
    // queued run.
    auto importOnce = [&] {
        control<QPushButton>(dialog, "btn_OK")->click();
        QCoreApplication::processEvents();
    };
    // The first import also pays for memory the process has never had; later ones reuse it.
    const double firstImport = medianMs(
        1, [&] { editor.clear(); }, importOnce);
    const double import = medianMs(
        3, [&] { editor.clear(); }, importOnce);
    if (editor.w.doc().byteLength() < 50'000'000)
        qFatal("Import did not insert the file");
    const double dataRead = readMs(data);
    rows << Row{"import a text file of 50 MB", ms(import), ms(dataRead) + " readAll",
                times(import / dataRead),      "< 1 s",    yesNo(import < 1000)};
    rows << Row{"  the first import in the window", ms(firstImport), "", "", "", ""};
    editor.clear();
    // Extract takes the input page and then the output name from the platform's file queue, which
    // is filled again before each run. The old output is removed first, so every run writes it
    // whole.
    const QString urls = dir.filePath(QStringLiteral("links.url"));
    const double extract = medianMs(
        3,
        [&] {
            QFile::remove(urls);
            editor.w.platform.files.enqueue(html);
            editor.w.platform.files.enqueue(urls);
        },
        [&] { editor.w.trigger("mnuExtractURLs"); });
    // Fewer than 10 bytes per link on average, that is under 1000000 bytes for 100000 links, ends
    // the program.
    if (QFileInfo(urls).size() < links * 10)
        qFatal("Extract URLs wrote too little");
    const double htmlRead = readMs(html);
    rows << Row{"extract 100,000 URLs from 50 MB", ms(extract), ms(htmlRead) + " readAll",
                times(extract / htmlRead),         "< 1 s",     yesNo(extract < 1000)};
}

// The checker: --check of a 10 MB page as a build script runs it, and a key typed in a page of
// 2 MB while the window's check of it runs in its own process, against a key without one.
void validation(const QTemporaryDir& dir, QList<Row>& rows) {
    note("validation");
    const QString big = writePage(dir, 10 * MB);
    const double check = medianMs(3, [&] {
        QProcess process;
        // A normal exit with code 0 or 1 counts as a finished check; any other exit, or more than
        // 120000 ms, ends the program.
        process.start(checkerProgram, {"--check", big});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() > 1)
            qFatal("--check failed on %s", qPrintable(big));
    });
    rows << Row{"--check a page of 10 MB", ms(check), "", "", "< 2 s", yesNo(check < 2000)};

    Editor editor;
    ValidationCommands& validation = editor.w.window.validation();
    // With validation as you type off, checks run only when validate() is called below.
    validation.setValidatesAsYouType(false);
    editor.open(writePage(dir, 2 * MB));
    settle(editor.w.text1());
    const double alone = typingMs(editor, false);
    Document& doc = editor.w.doc();
    // Keys a few milliseconds apart from the start of each check to its end, as a typist's
    // come; a key makes the running check's result stale, never ends it.
    std::vector<double> keys;
    // Starts a check, then types keys 5 ms apart for as long as it runs. When a check ends before
    // 201 keys, another one starts, so every timed key falls while a check is running.
    while (keys.size() < 201) {
        validation.validate();
        editor.w.text1()->setFocus();
        while (validation.checking() && keys.size() < 201) {
            doc.setSelStart(doc.length() / 2);
            QCoreApplication::processEvents();
            keys.push_back(keyMs(editor.w.text1(), Qt::Key_X));
            QTest::qWait(5);
        }
    }
    const double during = medianOf(keys);
    // For example, 0.50 ms during a check against 0.45 ms without one is 1.11x and meets the goal.
    rows << Row{"type a key while a 2 MB page is checked",
                ms(during),
                ms(alone) + " without",
                times(during / alone),
                "<= 1.2x",
                yesNo(during <= 1.2 * alone)};
}

} // namespace

// Live Preview runs a real browser, headless here.
void headlessPreviewBrowser() {
    // Sets the arguments only when the variable is empty, so a value given from outside wins.
    // Running as root (effective user 0) adds --no-sandbox to the headless flag.
    if (qEnvironmentVariableIsEmpty("TAGSMITH_PREVIEW_BROWSER_ARGS"))
        qputenv("TAGSMITH_PREVIEW_BROWSER_ARGS",
                ::geteuid() == 0 ? "--headless=new --no-sandbox" : "--headless=new");
}

bool previewShown(LivePreview& preview) {
    // Waits up to 60000 ms for the preview to report itself up to date, and returns false if it
    // never does.
    return QTest::qWaitFor([&preview] { return preview.upToDate(); }, 60'000);
}

// Keys spaced a little more than the pause apart, so each comes after an update of the preview:
// the median time of a key with its repaint.
double spacedKeysMs(Editor& editor, int keys) {
    // The caret is placed in the middle once; each X then moves it along.
    Document& doc = editor.w.doc();
    editor.w.text1()->setFocus();
    doc.setSelStart(doc.length() / 2);
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        QTest::qWait(LivePreview::pause + 50);
        times.push_back(keyMs(editor.w.text1(), Qt::Key_X));
    }
    return medianOf(times);
}

// The resident memory of the processes whose command line names `text`, in bytes.
qint64 residentBytesOfProcessesNaming(const QString& text) {
    // Reads every /proc entry and skips any whose cmdline cannot be opened or does not contain the
    // text in UTF-8. For each match it adds the VmRSS figure times 1024: a line "VmRSS: 20480 kB"
    // adds 20971520 bytes.
    qint64 total = 0;
    const QByteArray needle = text.toUtf8();
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains(needle))
            continue;
        QFile status("/proc/" + pid + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                total += line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return total;
}

// In a child process, so the peak belongs to this scenario alone: the editor's peak with Live
// Preview following 50 keys on the page, and the browser's memory apart.
int livePreviewMemoryChild(const QString& path) {
    headlessPreviewBrowser();
    Editor editor;
    QCoreApplication::processEvents();
    // empty and opened are the peaks before and after opening; the peak taken at the end, after
    // the preview and the keys, is the third number printed.
    const qint64 empty = peakResidentBytes();
    editor.open(path);
    const qint64 opened = peakResidentBytes();
    editor.w.trigger("mnuLivePreview");
    LivePreview& preview = editor.w.window.livePreview();
    if (!previewShown(preview))
        qFatal("the preview did not come up");
    spacedKeysMs(editor, 50);
    previewShown(preview);
    // The browser's command line gives its --user-data-dir folder; the prefix is 16 characters
    // long. Every process that names that folder counts toward the browser's memory, and the
    // figure is 0 if no folder is found.
    QFile cmdline(QString("/proc/%1/cmdline").arg(preview.browserProcessId()));
    cmdline.open(QIODevice::ReadOnly);
    QString profile;
    for (const QByteArray& argument : cmdline.readAll().split('\0'))
        if (argument.startsWith("--user-data-dir="))
            profile = QString::fromUtf8(argument.mid(16));
    const qint64 browser = profile.isEmpty() ? 0 : residentBytesOfProcessesNaming(profile);
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(empty),
                static_cast<long long>(opened), static_cast<long long>(peakResidentBytes()),
                static_cast<long long>(browser));
    return 0;
}

// For 100 KB and 1 MB, times a key to the preview's updated signal. At 1 MB it also times spaced
// keys before the preview is turned on and after. The memory is then measured in a child process
// on the 1 MB page.
void livePreview(const QTemporaryDir& dir, QList<Row>& rows) {
    headlessPreviewBrowser();
    for (const qsizetype size : {100 * KB, 1 * MB}) {
        note("live preview " + sizeName(size));
        Editor editor;
        editor.open(writePage(dir, size));
        // Only the 1 MB page needs the reference without the preview; at 100 KB this stays 0 and
        // is not used.
        const double keysOff = size == 1 * MB ? spacedKeysMs(editor, 40) : 0;
        editor.w.trigger("mnuLivePreview");
        LivePreview& preview = editor.w.window.livePreview();
        if (!previewShown(preview))
            qFatal("the preview did not come up");
        Document& doc = editor.w.doc();
        editor.w.text1()->setFocus();
        QSignalSpy updated(&preview, &LivePreview::updated);
        std::vector<double> shown;
        for (int i = 0; i < 11; ++i) {
            doc.setSelStart(doc.length() / 2);
            // Waits for the preview to catch up with the caret move, then clears the spy so an
            // earlier update cannot end the wait for this key.
            previewShown(preview);
            updated.clear();
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(editor.w.text1(), Qt::Key_X);
            if (!updated.wait(30'000))
                qFatal("the preview did not follow a key");
            shown.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double median = medianOf(shown);
        const double goal = size == 1 * MB ? 600 : 300;
        rows << Row{"live preview: key to page shown, " + sizeName(size),
                    ms(median),
                    ms(LivePreview::pause) + " pause",
                    "",
                    "< " + ms(goal),
                    yesNo(median < goal)};
        if (size == 1 * MB) {
            const double keysOn = spacedKeysMs(editor, 40);
            rows << Row{"type a key with live preview on, " + sizeName(size),
                        ms(keysOn),
                        ms(keysOff) + " off",
                        times(keysOn / keysOff),
                        "<= 1.2x",
                        yesNo(keysOn <= 1.2 * keysOff)};
        }
    }
    note("live preview memory");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--live-preview-child"), writePage(dir, 1 * MB)});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    // The child prints empty, opened, final peak and browser bytes, in that order. Both growths
    // are taken above empty: 40 MB when opened and 60 MB at the peak give 1.50x.
    const double opened = figures.value(1).toDouble() - figures.value(0).toDouble();
    const double peak = figures.value(2).toDouble() - figures.value(0).toDouble();
    rows << Row{"peak memory, 1 MB open, live preview on, 50 keys",
                QString::number(peak / MB, 'f', 0) + " MB above empty",
                QString::number(opened / MB, 'f', 0) + " MB with it off",
                times(peak / opened),
                "",
                ""};
    rows << Row{"  the preview browser's own memory",
                QString::number(figures.value(3).toDouble() / MB, 'f', 0) + " MB resident",
                "",
                "",
                "",
                ""};
}

// The list after a key and the partner of the tag at the caret, in the middle of a large page:
// both look only near the caret, so they cost what they cost on a small page.
void htmlWhileTyping(const QTemporaryDir& dir, qsizetype size, QList<Row>& rows) {
    note("HTML while typing, " + sizeName(size));
    Editor editor;
    editor.open(writePage(dir, size));
    settle(editor.w.text1());
    TextControl* text = editor.w.text1();
    Document& doc = editor.w.doc();
    auto* assist = editor.w.window.findChild<HtmlAssist*>();
    text->setFocus();
    // A place between two tags in the middle of the page.
    const qint64 middle = text->byteLength() / 2;
    const QByteArray near = text->byteRange(middle, 64 * 1024);
    const qint64 tag = middle + near.indexOf("<p");
    if (tag < middle)
        qFatal("no paragraph in the middle of the page");
    std::vector<double> shows;
    for (int i = 0; i < 21; ++i) {
        text->placeCaretAtByte(tag);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        // Times from typing '<' until the events are done; the list must then be showing. Escape
        // and Backspace close the list and remove the character, so every round starts from the
        // same text.
        QTest::keyClicks(text, "<");
        QCoreApplication::processEvents();
        shows.push_back(timer.nsecsElapsed() / 1e6);
        if (!text->suggestionsShown())
            qFatal("no list after \"<\"");
        QTest::keyClick(text, Qt::Key_Escape);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    const double show = medianOf(shows);
    rows << Row{
        "the list after \"<\", " + sizeName(size), ms(show), "", "", "< 50 ms", yesNo(show < 50)};

    // Times markNow alone at the given caret. A wrong outcome ends the program, so a fast but
    // wrong answer is never reported.
    auto matchMs = [&](qint64 caret, TagMatch::Outcome expected) {
        std::vector<double> times;
        for (int i = 0; i < 11; ++i) {
            text->placeCaretAtByte(caret);
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            assist->markNow();
            times.push_back(timer.nsecsElapsed() / 1e6);
            if (assist->currentMatch().outcome != expected)
                qFatal("the tag at the caret was not found as expected");
        }
        return medianOf(times);
    };
    // tag + 2 puts the caret just after '<p'.
    const double matched = matchMs(tag + 2, TagMatch::Outcome::Matched);
    rows << Row{
        "matching tag, " + sizeName(size), ms(matched), "", "", "< 50 ms", yesNo(matched < 50)};
    // A start tag whose element the rest of the page never closes: the search goes as far as
    // it may, then gives up.
    doc.apply(Utf8Edit{tag, 0, "<section>", Caret::none()});
    const double givenUp = matchMs(tag + 2, TagMatch::Outcome::GaveUp);
    rows << Row{"matching tag given up, " + sizeName(size),
                ms(givenUp),
                "",
                "",
                "< 50 ms",
                yesNo(givenUp < 50)};
}

// The two internal options turn this program into its own child for the memory scenarios; they
// return before any scenario runs. --quick lowers the big size from 100 MB to 10 MB and leaves out
// the 100 MB open and the 50 MB one-line page. The table is printed once, after every chosen
// scenario.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption quick("quick", "Stop at 10 MB instead of 100 MB.");
    QCommandLineOption editorOption("editor", "The editor program, for start-up.", "path");
    QCommandLineOption minimalOption("minimal", "The empty-window program, for start-up.", "path");
    QCommandLineOption child("memory-child", "Internal: measure memory with this page.", "path");
    QCommandLineOption previewChild(
        "live-preview-child", "Internal: measure Live Preview's memory with this page.", "path");
    QCommandLineOption onlyOption(
        "only",
        "Run only these scenarios: "
        "open,typing,colouring,bold,replace,memory,start-up,large,one-line,hostile,wrap,import,"
        "live-preview,html,validation.",
        "list");
    parser.addOptions({quick, editorOption, minimalOption, child, previewChild, onlyOption});
    parser.process(app);
    if (parser.isSet(child))
        return memoryChild(parser.value(child));
    if (parser.isSet(previewChild))
        return livePreviewMemoryChild(parser.value(previewChild));

    // The --editor program serves both as the windows' checker and as the start-up program.
    // Validation runs only when it is given, and start-up only when --minimal is given too.
    checkerProgram = parser.value(editorOption);
    QTemporaryDir dir;
    const qsizetype big = parser.isSet(quick) ? 10 * MB : 100 * MB;
    QList<qsizetype> openSizes = {5 * KB, 1 * MB, 10 * MB};
    if (!parser.isSet(quick))
        openSizes << 100 * MB;
    const QStringList only = parser.value(onlyOption).split(',', Qt::SkipEmptyParts);
    // An empty --only runs every scenario; --only=open,bold runs just those two, and a name not in
    // the list matches nothing.
    auto wanted = [&](const char* name) { return only.isEmpty() || only.contains(name); };
    QList<Row> rows;
    if (wanted("open"))
        openAndSave(dir, openSizes, rows);
    if (wanted("typing"))
        typing(dir, big, rows);
    if (wanted("colouring"))
        colouredTyping(dir, rows);
    if (wanted("bold"))
        bold(dir, {1 * MB, 10 * MB, big}, rows);
    if (wanted("replace"))
        replace(dir, rows);
    if (wanted("memory"))
        memory(dir, big, rows);
    if (wanted("start-up") && parser.isSet(editorOption) && parser.isSet(minimalOption))
        startUp(dir, parser.value(editorOption), parser.value(minimalOption), rows);
    if (wanted("large"))
        largePage(dir, big, rows);
    if (wanted("one-line")) {
        oneLinePage(dir, 1 * MB, 0, 0, rows);
        oneLinePage(dir, 5 * MB, 1000, 16, rows);
        if (!parser.isSet(quick))
            oneLinePage(dir, 50 * MB, 2000, 50, rows);
    }
    if (wanted("hostile"))
        hostileLines(dir, rows);
    if (wanted("wrap"))
        wrapLayout(dir, big, rows);
    if (wanted("import"))
        importAndExtract(dir, rows);
    if (wanted("live-preview"))
        livePreview(dir, rows);
    if (wanted("html"))
        htmlWhileTyping(dir, big, rows);
    if (wanted("validation") && !checkerProgram.isEmpty())
        validation(dir, rows);
    printTable(rows);
    return 0;
}
