#include "faulty_page.h"
#include "file_bytes.h"
#include "test_window.h"

#include "app/editor_view.h"
#include "app/status_area.h"
#include "files/document_commands.h"
#include "files/document_file.h"
#include "validation/problems_panel.h"
#include "validation/validation_commands.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString cleanPage = QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head>"
                                         "<body><p>x</p></body></html>");

} // namespace

// The checker from the window: Tools > Validate, the Problems panel, F8 and Shift+F8, the
// marks in the margin and the squiggles, checking as you type, a checker that stops, Tidy Up.
class TestValidation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;
    QTemporaryDir dir;

    ValidationCommands& validation() { return w->window.validation(); }
    ProblemsPanel* panel() { return validation().panel(); }
    QTreeWidget* list() { return w->window.findChild<QTreeWidget*>("lst_Problems"); }
    // The checker's notice among the status area's others.
    QString notice() {
        const QStringList all = w->window.view().statusArea().noticeText().split("; ");
        QString shown;
        for (const QString& one : all)
            if (!one.startsWith("Not UTF-8") && !one.startsWith("No word wrap"))
                shown = one;
        return shown;
    }
    QString position() { return w->window.view().statusArea().positionText(); }

    // Runs a command through its keys and waits for the check it starts to be shown.
    void validateByKeys() {
        QSignalSpy shown(&validation(), &ValidationCommands::checkShown);
        QTest::keyClick(w->text1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(shown.wait(20000));
    }

    void openFile(const QString& text, FileFormat::Encoding encoding, const QString& lineEnd) {
        FileFormat format;
        format.encoding = encoding;
        format.byteOrderMark =
            encoding != FileFormat::Encoding::Utf8 && encoding != FileFormat::Encoding::Windows1252;
        format.lineEnd = lineEnd;
        format.finalLineEnd = lineEnd;
        const QString path = fixtureFile(dir, "page.html", encodeDocument(text, format));
        QVERIFY(w->window.documentFiles().loadDocument(path));
        QCOMPARE(w->window.documentFiles().format().encoding, encoding);
        // The status window of the load had the window's activation for a moment.
        w->showActive();
    }

  private slots:
    void init() {
        w = std::make_unique<TestWindow>();
        validation().setValidatesAsYouType(false);
        w->showActive();
    }
    void cleanup() { w.reset(); }

    // Every row leads to its place, which the status area gives as the row's "line:column",
    // in each encoding and line end; F8 and Shift+F8 go from place to place.
    void panelLeadsToEachPlace_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("UTF-8, LF") << int(FileFormat::Encoding::Utf8) << QString("\n");
        QTest::newRow("Windows-1252, CR LF")
            << int(FileFormat::Encoding::Windows1252) << QString("\r\n");
        QTest::newRow("UTF-16 LE, CR") << int(FileFormat::Encoding::Utf16LE) << QString("\r");
    }
    void panelLeadsToEachPlace() {
        QFETCH(int, encoding);
        QFETCH(QString, lineEnd);
        const auto kind = FileFormat::Encoding(encoding);
        const QString wide = kind == FileFormat::Encoding::Windows1252
                                 ? QStringLiteral("x")
                                 : QString::fromUtf8("\xF0\x9F\x98\x80");
        openFile(faultyPage(lineEnd, wide), kind, lineEnd);
        validateByKeys();
        QVERIFY(panel()->isVisible());
        QCOMPARE(notice(), QString("1 error, 4 warnings"));
        QCOMPARE(list()->topLevelItemCount(), 5);
        const QStringList places = {"3:17", "4:4", "4:5", "4:5", "4:11"};
        for (int row = 0; row < 5; ++row) {
            QTreeWidgetItem* item = list()->topLevelItem(row);
            QCOMPARE(item->text(1), places[row]);
            list()->setFocus();
            list()->setCurrentItem(item);
            QTest::keyClick(list(), Qt::Key_Return);
            const QStringList at = places[row].split(':');
            QTRY_COMPARE(position(), QString("Ln %1, Col %2").arg(at[0], at[1]));
            QCOMPARE(QApplication::focusWidget(), w->text1());
        }
        QCOMPARE(list()->topLevelItem(2)->text(0), QString("Error"));
        QVERIFY(list()->topLevelItem(2)->text(2).contains("<foo>"));

        // From the start of the text: each place once, then round again; back the other way.
        w->doc().setSelStart(0);
        for (const char* place : {"3:17", "4:4", "4:5", "4:11", "3:17"}) {
            QTest::keyClick(w->text1(), Qt::Key_F8);
            const QStringList at = QString(place).split(':');
            QTRY_COMPARE(position(), QString("Ln %1, Col %2").arg(at[0], at[1]));
        }
        for (const char* place : {"4:11", "4:5", "4:4", "3:17", "4:11"}) {
            QTest::keyClick(w->text1(), Qt::Key_F8, Qt::ShiftModifier);
            const QStringList at = QString(place).split(':');
            QTRY_COMPARE(position(), QString("Ln %1, Col %2").arg(at[0], at[1]));
        }
    }

    // A double click chooses a row as Enter does.
    void doubleClickChoosesRow() {
        openFile(faultyPage("\n", "x"), FileFormat::Encoding::Windows1252, "\n");
        validateByKeys();
        QTreeWidgetItem* item = list()->topLevelItem(2);
        const QRect rect = list()->visualItemRect(item);
        // A double click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_COMPARE(position(), QString("Ln 4, Col 5"));
    }

    // The margin marks the lines, the squiggles the places, and both move with the text; F8
    // finds the place where it went. A clean page has none and says so.
    void marksFollowTheText() {
        w->setText(faultyPage("\n", "x"));
        validateByKeys();
        TextControl* text = w->text1();
        QVERIFY(text->problemMarginWidth() > 0);
        QCOMPARE(text->problemKindsOnLine(3), QList{TextControl::ProblemKind::Warning});
        QCOMPARE(text->problemKindsOnLine(4),
                 (QList{TextControl::ProblemKind::Error, TextControl::ProblemKind::Warning}));
        QVERIFY(text->problemKindsOnLine(2).isEmpty());
        const QList<TextControl::ProblemMark> marks = text->problemMarks();
        const qint64 foo = w->doc().textBytesInPlace().indexOf("<foo>");
        QVERIFY(marks.contains(TextControl::ProblemMark{TextControl::ProblemKind::Error, foo, 5}));
        // Colouring off and on moves the text into another document of the widget's: the marks
        // go with it.
        w->trigger("mnuSyntaxColoring");
        QVERIFY(!text->keepsStyleBytes());
        QCOMPARE(text->problemMarks(), marks);
        w->trigger("mnuSyntaxColoring");
        QCOMPARE(text->problemMarks(), marks);
        QCOMPARE(text->problemKindsOnLine(3), QList{TextControl::ProblemKind::Warning});

        w->doc().setSelStart(0);
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(text->problemKindsOnLine(4).isEmpty());
        QCOMPARE(text->problemKindsOnLine(6),
                 (QList{TextControl::ProblemKind::Error, TextControl::ProblemKind::Warning}));
        QVERIFY(text->problemMarks().contains(
            TextControl::ProblemMark{TextControl::ProblemKind::Error, foo + 4, 5}));
        w->doc().setSelStart(w->doc().text().indexOf("<foo>") - 1);
        QTest::keyClick(text, Qt::Key_F8);
        QCOMPARE(text->caretByte(), foo + 4);

        w->setText(cleanPage);
        validateByKeys();
        QCOMPARE(notice(), QString("No problems"));
        QVERIFY(text->problemMarks().isEmpty());
        QCOMPARE(text->problemMarginWidth(), 0);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QTest::keyClick(text, Qt::Key_F8);
        QCOMPARE(w->platform.beeps, 1);
    }

    // As you type: a pause after a change, the page is checked again in the background; the
    // switch is on by default, kept in the window state, and a page larger than the limit is
    // checked when saved instead.
    void checksAsYouType() {
        validation().setValidatesAsYouType(true);
        QVERIFY(w->window.action("mnuValidateAsYouType")->isChecked());
        w->setText(cleanPage);
        QSignalSpy shown(&validation(), &ValidationCommands::checkShown);
        QVERIFY(shown.wait(20000));
        QCOMPARE(notice(), QString("No problems"));
        QVERIFY(!panel()->isVisible());
        w->doc().setSelStart(w->doc().text().indexOf("x</p>"));
        QTest::keyClicks(w->text1(), "<foo>");
        QVERIFY(shown.wait(20000));
        QCOMPARE(notice(), QString("1 error, 1 warning"));
        // The panel lists what the status area counts.
        QCOMPARE(list()->topLevelItemCount(), 2);

        QString large = cleanPage;
        large.insert(large.indexOf("<p>"),
                     QString("<p>%1</p>\n").arg(QString(80, 'a')).repeated(30000));
        QVERIFY(large.size() > ValidationCommands::asYouTypeLimit);
        const QString path = dir.filePath("large.html");
        w->setText(large);
        w->platform.files.enqueue(path);
        shown.clear();
        w->trigger("mnuSaveAs");
        QVERIFY(shown.wait(20000));
        QCOMPARE(notice(), QString("No problems"));

        w->trigger("mnuValidateAsYouType");
        QVERIFY(!validation().validatesAsYouType());
    }

    // A checker that crashes takes nothing with it: the window says so and goes on.
    void checkerStops() {
        w->setText(faultyPage("\n", "x"));
        qputenv("TAGSMITH_CHECK_FAULT", "abort");
        validateByKeys();
        qunsetenv("TAGSMITH_CHECK_FAULT");
        QCOMPARE(notice(), QString("The checker stopped on this page."));
        QCOMPARE(list()->topLevelItemCount(), 0);
        QTest::keyClicks(w->text1(), "ok");
        QVERIFY(w->doc().text().startsWith("ok<!DOCTYPE"));
        validateByKeys();
        QVERIFY(notice().startsWith("1 error, "));
    }

    // Tidy Up: one change, which Undo takes back, in the page's own line ends and encoding;
    // a page with errors is left as it is.
    void tidyUp() {
        const QString page = "<!DOCTYPE html>\r\n<title>caf\u00e9</title>\r\n<p>x<b>y</b>";
        openFile(page, FileFormat::Encoding::Windows1252, "\r\n");
        QSignalSpy ended(&validation(), &ValidationCommands::tidyUpEnded);
        w->trigger("mnuTidyUp");
        QVERIFY(ended.wait(20000));
        const QString tidied = w->doc().text();
        QCOMPARE(tidied,
                 QString("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n  <title>caf\u00e9</title>\r\n"
                         "</head>\r\n<body>\r\n  <p>x<b>y</b></p>\r\n</body>\r\n</html>"));
        QVERIFY(w->doc().documentDirty());
        w->trigger("mnuSave");
        const QByteArray saved = readFile(dir.filePath("page.html"));
        QVERIFY(saved.contains("<title>caf\xE9</title>\r\n"));
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), page);

        openFile(faultyPage("\n", "x"), FileFormat::Encoding::Windows1252, "\n");
        const QString before = w->doc().text();
        w->trigger("mnuTidyUp");
        QVERIFY(ended.wait(20000));
        QCOMPARE(w->doc().text(), before);
        QCOMPARE(w->platform.messages.size(), 1);
        QCOMPARE(w->platform.messages.first().text,
                 QString("The page has 1 error; Tidy Up changes nothing until they are fixed."));
        QCOMPARE(list()->topLevelItemCount(), 5);
    }
};

QTEST_MAIN(TestValidation)
#include "test_validation.moc"
