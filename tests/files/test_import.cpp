/*
 * Tests for the text import dialog, driven through a TestWindow. Each test finds the dialog and
 * its fields by object name, types a path, picks a method radio button and presses OK, Return or
 * Cancel. It then checks the HTML spliced into the document, the caret, the dirty flag, and the
 * messages, prompts, beeps and file dialogs the scripted platform records. Two tests call
 * writeImportedHtml and importedHtmlSize directly, to check how a large import is cut into pieces.
 */
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "file_bytes.h"
#include "files/text_import.h"
#include "find_control.h"
#include "test_window.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every expected insertion ends its lines with CR LF, whether the file used LF or CRLF.
const QString crlf = QStringLiteral("\r\n");

// The dialog is looked up by object name under the window after the menu action fires, so a test
// can reach it again after it has been hidden.
QDialog* openImport(TestWindow& t) {
    t.trigger("mnuImport");
    return control<QDialog>(&t.window, "frm_Import");
}

// The delimiter is set through the preferences dialog's field, so the import uses whatever that
// field holds at the moment OK is pressed.
void setDelimiter(TestWindow& t, const QString& delimiter) {
    control<QLineEdit>(t.window.settings().preferences(), "txt_Delimiter")->setText(delimiter);
}

// Names the file, picks the method and presses OK.
void import(TestWindow& t, const QString& path, const char* method) {
    // The dialog is opened again on every call, so a hidden dialog comes back before its fields
    // are set.
    QDialog* dialog = openImport(t);
    control<QLineEdit>(dialog, "txt_File")->setText(path);
    control<QRadioButton>(dialog, method)->click();
    QTest::mouseClick(control<QPushButton>(dialog, "btn_OK"), Qt::LeftButton);
}

} // namespace

// Each slot ending in _data supplies the rows that QTest feeds to the slot of the same name
// without the suffix.
class TestImport : public QObject {
    Q_OBJECT

  private slots:
    void dialogAsFirstShown();
    void methods_data();
    void methods();
    void delimiters_data();
    void delimiters();
    void bullet_data();
    void bullet();
    void emptyFile_data();
    void emptyFile();
    void enterInTheFileBoxImports();
    void aLargeFileGoesInPieces();
    void piecesAreWhole_data();
    void piecesAreWhole();
    void failuresLeaveTheDocument_data();
    void failuresLeaveTheDocument();
    void browse();
    void cancelOnlyHides();
};

void TestImport::dialogAsFirstShown() {
    TestWindow t;
    QAction* item = t.window.action(QStringLiteral("mnuImport"));
    QCOMPARE(item->text(), QStringLiteral("&Text File"));
    QDialog* dialog = openImport(t);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import Text File"));
    auto* tabs = control<QTabWidget>(dialog, "SSTab1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Select File"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("File Format"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(control<QLineEdit>(dialog, "txt_File")->text(), QString());
    QCOMPARE(control<QPushButton>(dialog, "btn_Browse")->text(), QStringLiteral("..."));
    const QList<std::pair<const char*, const char*>> options = {
        {"opt_Database", "Delimited Database"}, {"opt_URLDatabase", "Delimited URL Database"},
        {"opt_ImageList", "GIF-Bulleted List"}, {"opt_PreFormat", "Preformatted Text"},
        {"opt_OrderedList", "Numbered List"},   {"opt_UnOrderedList", "Bulleted List"},
        {"opt_URLList", "URL (Archive) List"},  {"opt_LineBreaks", "Text w/ Line Breaks"},
        {"opt_PlainText", "Plain Text"}};
    for (const auto& [name, caption] : options) {
        auto* option = control<QRadioButton>(dialog, name);
        QCOMPARE(option->text(), QString::fromUtf8(caption));
        // The names are compared as QByteArray, because comparing two const char* would compare
        // pointers. Exactly one option, "Text w/ Line Breaks", starts checked.
        QCOMPARE(option->isChecked(), QByteArray(name) == "opt_LineBreaks");
    }
    // Hidden and shown again, it keeps the tab, the name and the method.
    tabs->setCurrentIndex(1);
    control<QRadioButton>(dialog, "opt_PlainText")->click();
    control<QLineEdit>(dialog, "txt_File")->setText(QStringLiteral("x.txt"));
    // Escape only hides the dialog. The next openImport returns the same object, with its tab,
    // file name and method kept.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(openImport(t), dialog);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(control<QRadioButton>(dialog, "opt_PlainText")->isChecked());
    QCOMPARE(control<QLineEdit>(dialog, "txt_File")->text(), QStringLiteral("x.txt"));
}

void TestImport::methods_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("inserted");
    // The file: "a,b", an empty line, "c<&>" without a line end.
    QTest::newRow("Delimited Database")
        << "opt_Database"
        << "a<br>" + crlf + "b<br>" + crlf + "<br>" + crlf + "c<&><br>" + crlf;
    // The target is used both as the HREF and as the link text, with no escaping, so "c<&>" goes
    // in as it stands.
    const auto link = [](const QString& target) {
        return "<A HREF=\"" + target + "\">" + target + "</A><BR>" + crlf;
    };
    // Here each delimited field becomes its own link, and the empty line still gives one link with
    // an empty target.
    QTest::newRow("Delimited URL Database")
        << "opt_URLDatabase" << link("a") + link("b") + link("") + link("c<&>");
    QTest::newRow("Preformatted Text")
        << "opt_PreFormat"
        << "<pre>" + crlf + "a,b" + crlf + crlf + "c<&>" + crlf + "</pre>" + crlf;
    QTest::newRow("Numbered List")
        << "opt_OrderedList"
        << "<ol>" + crlf + "<li>a,b" + crlf + "<li>" + crlf + "<li>c<&>" + crlf + "</ol>" + crlf;
    QTest::newRow("Bulleted List")
        << "opt_UnOrderedList"
        << "<ul>" + crlf + "<li>a,b" + crlf + "<li>" + crlf + "<li>c<&>" + crlf + "</ul>" + crlf;
    // The URL list does not split on the delimiter, so "a,b" stays a single link.
    QTest::newRow("URL (Archive) List") << "opt_URLList" << link("a,b") + link("") + link("c<&>");
    QTest::newRow("Text w/ Line Breaks") << "opt_LineBreaks"
                                         << "a,b<br>" + crlf + "<br>" + crlf + "c<&><br>" + crlf;
    QTest::newRow("Plain Text") << "opt_PlainText"
                                << "a,b" + crlf + crlf + "c<&>" + crlf;
}

// "HEADselTAIL" with the selection at 4, length 3, covers "sel". The import replaces it, so the
// result is "HEAD" + inserted + "TAIL".
void TestImport::methods() {
    QFETCH(QString, method);
    QFETCH(QString, inserted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    // Linux line ends count as line ends.
    QVERIFY(writeFile(path, "a,b\n\r\nc<&>"));
    TestWindow t;
    t.setText(QStringLiteral("HEADselTAIL"), 4, 3);
    import(t, path, qPrintable(method));
    QCOMPARE(t.doc().text(), "HEAD" + inserted + "TAIL");
    // The caret at the start of what went in.
    QCOMPARE(t.doc().selStart(), 4);
    QCOMPARE(t.doc().selLength(), 0);
    QVERIFY(t.doc().documentDirty());
    QVERIFY(!control<QDialog>(&t.window, "frm_Import")->isVisible());
    // A successful import shows no message box.
    QVERIFY(t.platform.messages.isEmpty());
}

// With "," the line "a,,b" gives three fields: a, an empty one, and b. Each field is written as
// text plus "<br>" and CR LF.
void TestImport::delimiters_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("inserted");
    const QString br = "<br>" + crlf;
    QTest::newRow("two in a row") << "," << QByteArray("a,,b") << "a" + br + br + "b" + br;
    QTest::newRow("at the end") << "," << QByteArray("a,") << "a" + br + br;
    QTest::newRow("empty line") << "," << QByteArray("\r\n") << br;
    // Spaces and quotes are kept, so the fields are not trimmed or unquoted.
    QTest::newRow("fields as they stand")
        << "," << QByteArray(" \"a\" , b") << " \"a\" " + br + " b" + br;
    QTest::newRow("tab") << "\t" << QByteArray("a\tb,c") << "a" + br + "b,c" + br;
    QTest::newRow("case-sensitive") << "x" << QByteArray("aXbxc") << "aXb" + br + "c" + br;
    // A delimiter of two or more characters, or an empty one, never splits a line. The whole line
    // becomes one field.
    QTest::newRow("more than one character never matches")
        << ";;" << QByteArray("a;;b") << "a;;b" + br;
    QTest::newRow("empty setting never matches") << "" << QByteArray("a,b") << "a,b" + br;
}

// The window starts with an empty document, so the document's text equals the insertion alone.
void TestImport::delimiters() {
    QFETCH(QString, delimiter);
    QFETCH(QByteArray, file);
    QFETCH(QString, inserted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QVERIFY(writeFile(path, file));
    TestWindow t;
    setDelimiter(t, delimiter);
    import(t, path, "opt_Database");
    QCOMPARE(t.doc().text(), inserted);
}

void TestImport::bullet_data() {
    QTest::addColumn<QString>("answer"); // null: the prompt is cancelled
    QTest::addColumn<QString>("inserted");
    // The file "one\r\n\r\n" has two lines, "one" and "". Each line becomes the bullet, a space,
    // the line and CR LF.
    QTest::newRow("an image tag") << "<img src=\"b.gif\">"
                                  << "<img src=\"b.gif\"> one" + crlf + "<img src=\"b.gif\"> " +
                                         crlf;
    // A cancelled prompt leaves the bullet empty, but the space before each line stays.
    QTest::newRow("cancelled") << QString() << " one" + crlf + " " + crlf;
}

void TestImport::bullet() {
    QFETCH(QString, answer);
    QFETCH(QString, inserted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QVERIFY(writeFile(path, "one\r\n\r\n"));
    TestWindow t;
    // The answer is queued before the import, and the single prompt takes it.
    t.platform.inputs.enqueue(answer);
    import(t, path, "opt_ImageList");
    QCOMPARE(t.platform.prompts.size(), 1);
    QCOMPARE(t.platform.prompts[0].prompt, QStringLiteral("Enter Image to use as Bullet"));
    QCOMPARE(t.platform.prompts[0].title, QStringLiteral("Image List"));
    QCOMPARE(t.doc().text(), inserted);
}

void TestImport::emptyFile_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("inserted");
    // An empty file still gets the list's opening and closing tags.
    QTest::newRow("Bulleted List") << "opt_UnOrderedList"
                                   << "<ul>" + crlf + "</ul>" + crlf;
    // Text w/ Line Breaks adds nothing for an empty file.
    QTest::newRow("Text w/ Line Breaks") << "opt_LineBreaks" << QString();
}

void TestImport::emptyFile() {
    QFETCH(QString, method);
    QFETCH(QString, inserted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.txt"));
    QVERIFY(writeFile(path, ""));
    TestWindow t;
    // The selection "selected" (4 to 12) is deleted even when the insertion is empty.
    t.setText(QStringLiteral("0123selected"), 4, 8);
    import(t, path, qPrintable(method));
    QCOMPARE(t.doc().text(), "0123" + inserted);
    QCOMPARE(t.doc().selStart(), 4);
    QCOMPARE(t.doc().selLength(), 0);
}

void TestImport::enterInTheFileBoxImports() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QVERIFY(writeFile(path, "x"));
    TestWindow t;
    // The caret is at 0 with nothing selected, so the line goes in before "ab". The method is the
    // fresh dialog's default, Text w/ Line Breaks.
    t.setText(QStringLiteral("ab"), 0);
    QDialog* dialog = openImport(t);
    auto* field = control<QLineEdit>(dialog, "txt_File");
    field->clear();
    QTest::keyClicks(field, path);
    // Return in the file box imports just as OK does.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(t.doc().text(), "x<br>" + crlf + "ab");
    QCOMPARE(t.doc().selStart(), 0);
    QVERIFY(!dialog->isVisible());
}

// A file of several megabytes goes in as many pieces: the page gets every line whole, in order,
// as one change that Undo takes back.
void TestImport::aLargeFileGoesInPieces() {
    QByteArray file;
    QString expected = QStringLiteral("<ol>") + crlf;
    // The file grows past 5 << 20 = 5,242,880 bytes. Lines where i % 3 == 0 end in CRLF and the
    // rest in LF. Each line starts with a two-byte UTF-8 character, so a piece boundary can fall
    // inside one.
    for (int i = 0; file.size() < (5 << 20); ++i) {
        const QString line = QStringLiteral("é %1 ").arg(i) + QString(i % 200, QLatin1Char('w'));
        file += line.toUtf8() + (i % 3 ? "\n" : "\r\n");
        expected += "<li>" + line + crlf;
    }
    expected += "</ol>" + crlf;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    QVERIFY(writeFile(path, file));
    TestWindow t;
    t.setText(QStringLiteral("HEADselTAIL"), 4, 3);
    import(t, path, "opt_OrderedList");
    // QVERIFY is used because QCOMPARE would print both multi-megabyte strings on failure.
    QVERIFY(t.doc().text() == "HEAD" + expected + "TAIL");
    QCOMPARE(t.doc().selStart(), 4);
    // One Undo brings back the original text, "sel" included, so the whole import counts as one
    // change.
    t.trigger("mnuUndo");
    QCOMPARE(t.doc().text(), QStringLiteral("HEADselTAIL"));
}

// No piece ends inside a character or between the CR and LF of a line end, a piece is never
// over a megabyte unless one line alone is, and the pieces add up to the size counted first.
void TestImport::piecesAreWhole_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("method");
    QTest::addColumn<qsizetype>("longestLine");
    // Each 10-byte line holds a multi-byte character. 300,000 lines make 3,000,000 bytes, and no
    // line is longer than the 1 MiB cap, so longestLine is 0.
    QTest::newRow("short lines") << QByteArray("ab,\xE2\x82\xAC,cd\n").repeated(300'000)
                                 << int(ImportMethod::UrlDatabase) << qsizetype(0);
    QTest::newRow("a line of 3 MB among short ones")
        << QByteArray("x\xC3\xA9\n").repeated(400'000) + QByteArray(3 << 20, 'y') + "\r\nz"
        << int(ImportMethod::ImageList) << qsizetype(3 << 20);
}

void TestImport::piecesAreWhole() {
    QFETCH(QByteArray, text);
    QFETCH(int, method);
    QFETCH(qsizetype, longestLine);
    // The format bundles the method, the delimiter, a bullet and the line end. writeImportedHtml
    // hands each piece to the callback, and importedHtmlSize counts the total beforehand.
    const ImportFormat format = ImportFormat::of(ImportMethod(method), QStringLiteral(","),
                                                 QStringLiteral("<img src=\"•.gif\">"), crlf);
    QByteArrayList pieces;
    writeImportedHtml(text, format, [&](QByteArrayView piece) { pieces << piece.toByteArray(); });
    // More than two pieces means there are several boundaries to check.
    QVERIFY(pieces.size() > 2);
    qint64 total = 0;
    for (const QByteArray& piece : pieces) {
        // If each piece is valid UTF-8 on its own, no boundary splits a character.
        QVERIFY(QByteArrayView(piece).isValidUtf8());
        // No piece ends in CR, so no boundary falls between the CR and LF of a line end.
        QVERIFY(!piece.endsWith('\r'));
        // The cap is 1 << 20 bytes, or the longest line if that is longer.
        QVERIFY(piece.size() <= std::max<qsizetype>(1 << 20, longestLine));
        total += piece.size();
    }
    QCOMPARE(total, importedHtmlSize(text, format));
}

void TestImport::failuresLeaveTheDocument_data() {
    QTest::addColumn<QString>("name"); // in the temporary folder; "" for an empty box
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::newRow("no name") << ""
                             << "Please specify a file" << 1;
    QTest::newRow("not found") << "missing.txt"
                               << "File Not Found" << 0;
    QTest::newRow("a folder") << "folder"
                              << "Cannot read \"%1\": " << 0;
}

void TestImport::failuresLeaveTheDocument() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // An empty row name leaves the box empty. "folder", made above, is a directory rather than a
    // file.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    TestWindow t;
    t.setText(QStringLiteral("keep"), 2);
    import(t, path, "opt_PlainText");
    QCOMPARE(t.platform.beeps, beeps);
    QCOMPARE(t.platform.messages.size(), 1);
    QVERIFY2(t.platform.messages[0].text.startsWith(message.arg(path)),
             qPrintable(t.platform.messages[0].text));
    QCOMPARE(t.doc().text(), QStringLiteral("keep"));
    QVERIFY(!t.doc().documentDirty());
    // After a failure the dialog stays open, with the document unchanged and not dirty.
    QVERIFY(control<QDialog>(&t.window, "frm_Import")->isVisible());
}

void TestImport::browse() {
    TestWindow t;
    QDialog* dialog = openImport(t);
    auto* field = control<QLineEdit>(dialog, "txt_File");
    field->setText(QStringLiteral("typed.txt"));
    auto* button = control<QPushButton>(dialog, "btn_Browse");
    // No file is queued yet, so the scripted file dialog counts as cancelled.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(t.platform.fileDialogs.size(), 1);
    QCOMPARE(t.platform.fileDialogs[0].title, QStringLiteral("Import Text File"));
    // The filter is given as caption|pattern pairs.
    QCOMPARE(t.platform.fileDialogs[0].filter, QStringLiteral("Text Files|*.txt|All Files|*.*"));
    // Cancelled: the name stays.
    QCOMPARE(field->text(), QStringLiteral("typed.txt"));
    // The queued path is what the next file dialog returns, and it replaces the typed name.
    t.platform.files.enqueue(QStringLiteral("/data/chosen.txt"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("/data/chosen.txt"));
}

void TestImport::cancelOnlyHides() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QVERIFY(writeFile(path, "x"));
    TestWindow t;
    t.setText(QStringLiteral("ab"), 1);
    QDialog* dialog = openImport(t);
    control<QLineEdit>(dialog, "txt_File")->setText(path);
    // Cancel hides the dialog without importing, even with a readable file named.
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(t.doc().text(), QStringLiteral("ab"));
    QVERIFY(!t.doc().documentDirty());
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestImport)
#include "test_import.moc"
