/*
 * Prints a document through the print dialog to a PDF file, then reads the PDF back with the
 * external pdftotext tool to check the lines and pages it holds. Most tests build a TestWindow and
 * open the dialog with btn_Print or mnuPrint. They queue a printer choice of copies and output
 * file on the window's scripted platform, and press Setup so that choice is taken. Then they set
 * Print Tags and press OK (Command1). The platform records every message, printer setup and help
 * topic, and the tests compare those records afterwards. Failures, a print module that cannot be
 * loaded, the dialog's controls and an autosave tick that comes due mid-print are covered as well.
 */
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "core/program_modules.h"
#include "files/document_commands.h"
#include "files/print_commands.h"
#include "files/print_dialog.h"
#include "files/print_module.h"
#include "find_control.h"
#include "module_that_does_not_load.h"
#include "small_file_system.h"
#include "test_window.h"

#include <QGroupBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The exact text of the warning for a '<' found while a tag is already open; printout turns it
// into a short label for comparison.
const QString tagWithinTag = QStringLiteral("Just thought you should know that there's a "
                                            "tag-within-a-tag in the document.  I'm moving the "
                                            "cursor.");
// The exact text of the warning for a '>' with no tag open.
const QString extraClose =
    QStringLiteral("There's an extra > character.  I'm moving the cursor...");

// Finds the window's PrintCommands child and dereferences it without a check, so every TestWindow
// must have one.
PrintCommands& printing(TestWindow& w) {
    return *w.window.findChild<PrintCommands*>();
}

// The text of a PDF file as pdftotext reads it: its pages, each a list of lines without the
// blanks at their ends and without empty lines at the end of the page.
QList<QStringList> pdfPages(const QString& path) {
    // -layout keeps column positions, so indents come out as spaces; "-" sends the text to
    // standard output instead of a file.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // On a 60 second timeout or a nonzero exit, returns one page with one line holding the error
    // text, so the caller's comparison fails and shows why.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {{QStringLiteral("<pdftotext failed: %1>")
                     .arg(QString::fromLocal8Bit(reader.readAllStandardError()))}};
    // pdftotext ends every page with a form feed, so "a\fb\f" splits into "a", "b" and a trailing
    // empty item.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    pages.removeLast(); // after the last page's form feed
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines = page.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            // Layout mode pads lines with blanks, which would make comparisons depend on the page
            // width.
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
        }
        // An empty page becomes an empty list, which is what emptyDocument expects.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result << lines;
    }
    return result;
}

} // namespace

// All tests share one temporary folder, dir_, for their PDF files.
class TestPrint : public QObject {
    Q_OBJECT
  private slots:
    // Fails the whole run at the start when pdftotext is not on the PATH, since every PDF check
    // needs it.
    void initTestCase();
    void printout_data();
    void printout();
    void twoCopies();
    void emptyDocument();
    void longLinesAndPages();
    void windowLivesBetweenPages();
    void printDialog();
    void setupCancelKeepsTheChoice();
    void failures_data();
    void failures();
    void aPrintModuleThatDoesNotLoad_data();
    void aPrintModuleThatDoesNotLoad();

  private:
    // Chooses `pdf` and the copies in Setup, sets the option and presses OK.
    void print(TestWindow& w, const QString& pdf, bool withTags, int copies = 1);

    // Rows and tests name their PDFs differently, so no two of them write the same file here.
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }
};

void TestPrint::initTestCase() {
    QVERIFY(dir_.isValid());
    // pdftotext must be on the PATH before any test can read a PDF.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is missing: run scripts/setup.sh");
}

void TestPrint::print(TestWindow& w, const QString& pdf, bool withTags, int copies) {
    w.run(QStringLiteral("btn_Print"));
    PrintDialog* dialog = printing(w).dialog();
    QVERIFY(dialog && dialog->isVisible());
    // The choice is queued after the dialog opens and before Setup, which takes it from the queue
    // as though the user had picked that many copies and that file.
    w.platform.printerChoices.enqueue({copies, pdf});
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Setup"), Qt::LeftButton);
    auto* option = control<QCheckBox>(dialog, "chk_PrintTags");
    // Clicking toggles the box, and the box keeps its state between showings, so it is clicked
    // only when it differs.
    if (option->isChecked() != withTags)
        QTest::mouseClick(option, Qt::LeftButton);
    // Command1 is OK; it prints, and the dialog must be hidden by the time it returns.
    QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
}

// Each row gives the text, the Print Tags state, the lines expected in the PDF and the warnings
// expected, each as "label@caret", where the number is where the caret lands after that warning.
void TestPrint::printout_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withTags");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("faults");
    using L = QStringList;
    QTest::newRow("a tag, with tags") << "a<b>c" << true << L{"a<b>c"} << L{};
    QTest::newRow("a tag, without") << "a<b>c" << false << L{"ac"} << L{};
    // Tags are dropped and entities print as written. CR LF and a lone LF each end a line, and the
    // empty line stays; "four<br>\nfive" breaks at the \n.
    QTest::newRow("lines and entities")
        << "<h1>One</h1>\r\n<p>Two &amp; three\r\n\r\nfour<br>\nfive" << false
        << L{"One", "Two &amp; three", "", "four", "five"} << L{};
    // In "x<a<b>c" the second '<' at index 3 opens inside a tag, and the caret goes to 4, just
    // after it. Without tags, everything from the first '<' through the '>' is dropped, leaving
    // "xc".
    QTest::newRow("tag within a tag, with tags")
        << "x<a<b>c" << true << L{"x<a<b>c"} << L{"tag within a tag@4"};
    QTest::newRow("tag within a tag, without")
        << "x<a<b>c" << false << L{"xc"} << L{"tag within a tag@4"};
    // The '>' at index 1 has no tag open, so the caret goes to 2.
    QTest::newRow("extra >, without") << "a>b" << false << L{"ab"} << L{"extra >@2"};
    // The extra '>' at index 1 moves the caret to 2. The '<' at index 4 opens inside the tag begun
    // at 3 and moves it to 5. The warnings come in text order.
    QTest::newRow("both, in order")
        << "1>2<<3>4" << true << L{"1>2<<3>4"} << L{"extra >@2", "tag within a tag@5"};
    // An unclosed '<' gives no warning, and without tags the rest of that line after it is not
    // printed: "cd<ef" prints "cd".
    QTest::newRow("unclosed < near the end") << "ab\r\ncd<ef" << false << L{"ab", "cd"} << L{};
    QTest::newRow("letters beyond ASCII")
        << QString::fromUtf8("caf\xc3\xa9 <i>\xe2\x86\x92</i>") << false
        << L{QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92")} << L{};
}

void TestPrint::printout() {
    QFETCH(QString, text);
    QFETCH(bool, withTags);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, faults);
    // The PDF is named after the row's tag, so each row writes its own file.
    const QString pdf = file(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    TestWindow w;
    // The caret starts at 1, which is the position paired with the first expected warning.
    w.setText(text, 1);
    // Each message with the caret where it stands while the message is up: it moves after the
    // message to just after the bracket, so it shows where the message before it pointed.
    QStringList said;
    // The long warning texts become short labels so the rows stay readable.
    w.platform.onMessage = [&](const ScriptedPlatform::Message& message) {
        said << (message.text == tagWithinTag ? QStringLiteral("tag within a tag")
                 : message.text == extraClose ? QStringLiteral("extra >")
                                              : message.text) +
                    QStringLiteral("@%1").arg(w.doc().selStart());
    };
    print(w, pdf, withTags);
    QStringList expected;
    // Pairs each fault's label with the caret left by the fault before it, starting from 1. For
    // "extra >@2" and "tag within a tag@5" this gives "extra >@1" and "tag within a tag@2", and
    // caret ends at 5.
    int caret = 1;
    for (const QString& fault : faults) {
        expected << fault.section(QLatin1Char('@'), 0, 0) + QStringLiteral("@%1").arg(caret);
        caret = fault.section(QLatin1Char('@'), 1).toInt();
    }
    QCOMPARE(said, expected);
    // After the last warning, the caret stands where that warning pointed.
    QCOMPARE(w.doc().selStart(), caret);
    QCOMPARE(pdfPages(pdf), QList<QStringList>{lines});
    // Printing leaves the text as it was and the document unchanged.
    QCOMPARE(w.doc().text(), text);
    QVERIFY(!w.doc().documentDirty());
}

// Two copies of "<p>a>b" with tags off. There is one Setup, and each copy gives its own warning
// and its own page reading "ab".
void TestPrint::twoCopies() {
    const QString pdf = file(QStringLiteral("two copies.pdf"));
    TestWindow w;
    w.setText(QStringLiteral("<p>a>b"));
    print(w, pdf, false, 2);
    QCOMPARE(w.platform.printerSetups.size(), 1);
    QCOMPARE(w.platform.printerSetups[0].title, QStringLiteral("Print Setup"));
    // The setup showed one copy; the 2 comes from the queued choice.
    QCOMPARE(w.platform.printerSetups[0].copiesShown, 1);
    // The check runs once per copy; in a file each copy starts on a page of its own.
    QCOMPARE(w.platform.messages.size(), 2);
    QCOMPARE(w.platform.messages[1].text, extraClose);
    QCOMPARE(pdfPages(pdf), (QList<QStringList>{{"ab"}, {"ab"}}));
    // The copies stay chosen for the next print.
    QCOMPARE(printing(w).printer()->copyCount(), 2);
}

// An empty document with two copies warns about nothing and still gives two pages, each empty once
// pdfPages trims it.
void TestPrint::emptyDocument() {
    const QString pdf = file(QStringLiteral("empty.pdf"));
    TestWindow w;
    print(w, pdf, true, 2);
    QVERIFY(w.platform.messages.isEmpty());
    QCOMPARE(pdfPages(pdf), (QList<QStringList>{{}, {}}));
}

// The text holds a 400-character line with no space, a line of 40 words and 150 tab-indented
// lines, enough for at least three pages.
void TestPrint::longLinesAndPages() {
    QString text = QStringLiteral("<p>") + QString(400, QLatin1Char('x')) + QStringLiteral("\r\n");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("\r\n\tline %1").arg(i);
    const QString pdf = file(QStringLiteral("long.pdf"));
    TestWindow w;
    w.setText(text);
    print(w, pdf, false);
    const QList<QStringList> pages = pdfPages(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // Everything is there, in order, whatever was wrapped or broken onto another page.
    QString printed;
    int longest = 0;
    for (const QStringList& page : pages) {
        for (const QString& line : page) {
            printed += line;
            longest = std::max(longest, int(line.size()));
        }
    }
    // mid(3) skips the "<p>" tag, which is not printed with tags off. Whitespace is removed on
    // both sides, so wraps and page breaks do not affect the comparison.
    QString words = text.mid(3);
    words.remove(QRegularExpression(QStringLiteral("\\s")));
    printed.remove(QRegularExpression(QStringLiteral("\\s")));
    QCOMPARE(printed, words);
    // No printed line reaches 120 characters, so the 400-character line was broken.
    QVERIFY2(longest < 120, qPrintable(QString::number(longest)));
    // Long lines wrap at a space where they have one, and tabs indent.
    QCOMPARE(pages[0][0], QString(pages[0][0].size(), QLatin1Char('x')));
    QVERIFY(pages[0].contains(QStringLiteral("        line 0")));
    for (const QString& line : pages[0]) {
        // A word line is whole words joined by single spaces, so no word was cut at a wrap.
        if (line.startsWith(QLatin1String("word")))
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("^(word\\d+ )*word\\d+$"))),
                     qPrintable(line));
    }
}

// A loaded document is made dirty, and the autosave timer is fired from inside printing to check
// that the tick writes nothing while pages are being made.
void TestPrint::windowLivesBetweenPages() {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("page.htm"));
    QFile original(page);
    QVERIFY(original.open(QIODevice::WriteOnly));
    original.write("old\n");
    original.close();
    TestWindow w;
    // At 0.1 minutes a single tick is enough to save, as the tick after printing shows.
    control<QLineEdit>(w.window.settings().preferences(), "txt_AutoSave")->setText("0.1");
    QVERIFY(w.window.documentFiles().loadDocument(page));
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    // Replacing the text marks the document as changed, so an autosave tick has something to
    // write.
    w.doc().writeBack(text, 0);
    w.trigger("mnuPrint");
    PrintDialog* dialog = printing(w).dialog();
    w.platform.printerChoices.enqueue({1, file(QStringLiteral("pages.pdf"))});
    control<QPushButton>(dialog, "btn_Setup")->click();
    // A timer comes due while the first page is being made; its autosave tick is held back.
    bool ranWhilePrinting = false;
    // A zero-delay timer runs only when the event loop gets control. Finding printing() true
    // inside it shows that printing lets events run between pages.
    QTimer::singleShot(0, this, [&] {
        ranWhilePrinting = printing(w).printing();
        QVERIFY(QMetaObject::invokeMethod(w.window.autosaveTimer(), "timeout"));
    });
    control<QPushButton>(dialog, "Command1")->click();
    QVERIFY(ranWhilePrinting);
    QVERIFY(!printing(w).printing());
    // Still dirty after printing, so the tick fired during printing wrote nothing.
    QVERIFY(w.doc().documentDirty());
    QVERIFY(QMetaObject::invokeMethod(w.window.autosaveTimer(), "timeout"));
    QVERIFY(!w.doc().documentDirty());
    // 200 lines fill at least three pages.
    QVERIFY(pdfPages(file(QStringLiteral("pages.pdf"))).size() >= 3);
}

// Checks the dialog's names, texts and window flags, and that Cancel and Escape hide it.
void TestPrint::printDialog() {
    TestWindow w;
    // Help mode leaves Print alone.
    QTest::mouseClick(w.window.button(QStringLiteral("btn_Help")), Qt::LeftButton);
    // The Help button was pressed first, yet Print opens the dialog and records no help topic.
    w.trigger("mnuPrint");
    PrintDialog* dialog = printing(w).dialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(w.platform.helpTopics.isEmpty());
    QCOMPARE(dialog->objectName(), QStringLiteral("frm_Print"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Print"));
    QVERIFY(!dialog->isModal());
    // There is no close button in the title bar; Cancel and Escape are the ways out.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(control<QGroupBox>(dialog, "Frame3D1")->title(), QStringLiteral("Printing Options"));
    auto* option = control<QCheckBox>(dialog, "chk_PrintTags");
    QCOMPARE(option->text(), QStringLiteral("Print Tags"));
    // Print Tags starts checked.
    QVERIFY(option->isChecked());
    QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(dialog, "btn_Setup")->text(), QStringLiteral("Setup..."));
    QCOMPARE(control<QPushButton>(dialog, "Command2")->text(), QStringLiteral("Cancel"));
    // Cancel puts it away; the option keeps its state for the next showing, from the button.
    QTest::mouseClick(option, Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(dialog, "Command2"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    w.run(QStringLiteral("btn_Print"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!option->isChecked());
    // Showing the dialog again reuses the same dialog, so only one exists.
    QCOMPARE(w.window.findChildren<PrintDialog*>().size(), 1);
    // Escape works as Cancel.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isHidden());
    QVERIFY(w.platform.messages.isEmpty());
}

// The first Setup takes 3 copies and kept.pdf from the queue. The second finds the queue empty,
// which counts as a cancel.
void TestPrint::setupCancelKeepsTheChoice() {
    TestWindow w;
    w.trigger("mnuPrint");
    PrintDialog* dialog = printing(w).dialog();
    w.platform.printerChoices.enqueue({3, file(QStringLiteral("kept.pdf"))});
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Setup"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Setup"), Qt::LeftButton); // cancelled
    QCOMPARE(w.platform.printerSetups.size(), 2);
    // The second setup is shown with one copy, yet the printer keeps the first choice's copies and
    // file.
    QCOMPARE(w.platform.printerSetups[1].copiesShown, 1);
    QCOMPARE(printing(w).printer()->copyCount(), 3);
    QCOMPARE(printing(w).printer()->outputFileName(), file(QStringLiteral("kept.pdf")));
    QVERIFY(dialog->isVisible());
}

// An empty "where" means Setup is never pressed. "<small disk>" means a tiny mounted file system,
// and any other text is a path under dir_. A %1 in the message stands for the PDF path.
void TestPrint::failures_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("message");
    QTest::newRow("no printer chosen")
        << ""
        << "Cannot print: there is no printer to print on. Choose a printer, or a file to "
           "print to, with Setup.";
    QTest::newRow("a missing folder")
        << "no such folder/out.pdf"
        << "Cannot print: \"%1\" could not be written: No such file or directory.";
    QTest::newRow("a full disk")
        << "<small disk>"
        << "Cannot print: \"%1\" could not be written: No space left on device.";
}

void TestPrint::failures() {
    QFETCH(QString, where);
    QFETCH(QString, message);
    // The small file system is made for every row but used only by the "<small disk>" row, which
    // is skipped when it cannot be mounted.
    SmallFileSystem disk(64);
    QString pdf;
    if (where == QLatin1String("<small disk>")) {
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
        pdf = disk.filePath(QStringLiteral("out.pdf"));
    } else if (!where.isEmpty()) {
        pdf = file(where);
    }
    TestWindow w;
    // Enough pages to fill the small disk.
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("line %1 of a long page\r\n").arg(i);
    w.setText(text);
    w.trigger("mnuPrint");
    PrintDialog* dialog = printing(w).dialog();
    // With no path, Setup is never pressed, so OK finds no printer chosen.
    if (!pdf.isEmpty()) {
        w.platform.printerChoices.enqueue({1, pdf});
        QTest::mouseClick(control<QPushButton>(dialog, "btn_Setup"), Qt::LeftButton);
    }
    QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(w.platform.messages.size(), 1);
    // Exactly one warning, with the path filled in when there is one.
    QCOMPARE(w.platform.messages[0].text, pdf.isEmpty() ? message : message.arg(pdf));
    QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Warning);
    // Back to the dialog, where Setup can choose another printer.
    QVERIFY(dialog->isVisible());
    // A failed print leaves no busy cursor behind.
    QVERIFY(!QApplication::overrideCursor());
}

void TestPrint::aPrintModuleThatDoesNotLoad_data() {
    // Supplies the "module" and "reason" columns fetched below.
    addModulesThatDoNotLoad("libtagsmith-tidy.so", "tagsmith_print_module");
}

// Setup and OK each say which file could not be loaded and why, and go back to the dialog; the
// module found later prints.
void TestPrint::aPrintModuleThatDoesNotLoad() {
    QFETCH(QString, module);
    // The folder for this row's module; its path must appear in each failure message.
    const ModuleFolderThatDoesNotLoad folder(QStringLiteral("libtagsmith-print.so"), module);
    QVERIFY(folder.isValid());
    const QString path = folder.path();

    TestWindow w;
    w.setText(QStringLiteral("<p>kept</p>"));
    w.trigger("mnuPrint");
    PrintDialog* dialog = printing(w).dialog();
    // Setup and OK are tried in turn. Each must fail on its own with one warning naming the path
    // and the reason, and leave the dialog open.
    for (const char* button : {"btn_Setup", "Command1"}) {
        w.platform.messages.clear();
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
        QCOMPARE(w.platform.messages.size(), 1);
        const QString text = w.platform.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Cannot print: the print module could not be "
                                                "loaded: ")),
                 qPrintable(text));
        QVERIFY2(text.contains(path), qPrintable(text));
        QFETCH(QString, reason);
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Warning);
        QVERIFY(dialog->isVisible());
    }
    // After both failures no setup was shown, no printer exists and nothing is printing.
    QVERIFY(w.platform.printerSetups.isEmpty());
    QVERIFY(!printing(w).printer());
    QVERIFY(!printing(w).printing());
    QVERIFY(!QApplication::overrideCursor());

    // The module in its place: the next Setup loads it, and OK prints.
    setModuleFoldersForTest({QCoreApplication::applicationDirPath()});
    w.platform.messages.clear();
    const QString pdf = file(QStringLiteral("found later.pdf"));
    // print() presses Setup again, which now loads the module, so the earlier failed load is not
    // held against it.
    print(w, pdf, true);
    QVERIFY(w.platform.messages.isEmpty());
    QCOMPARE(pdfPages(pdf), QList<QStringList>{{QStringLiteral("<p>kept</p>")}});
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
