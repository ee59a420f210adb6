/*
 * Drives a test window through the editor view's visible behaviour: HTML colouring that stops
 * above a size limit, the colouring, line-number and word-wrap switches, the status area beside
 * the hint line, zoom, toolbar descriptions and colours taken from the palette. Each test gets a
 * fresh TestWindow from init and loses it in cleanup, while the temporary folder that write fills
 * lasts for the whole class, so file names may repeat between tests. Files are opened through
 * DocumentFiles, and edits go through the window's document or through key clicks on the text
 * control. The results are read back from the control, the status area and the menu actions.
 */
#include "file_bytes.h"
#include "test_window.h"

#include "app/editor_view.h"
#include "app/hint_panel.h"
#include "app/html_colouring.h"
#include "app/status_area.h"
#include "app/window_state.h"
#include "files/document_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// A page of exactly `size` bytes in lines of 100 that opens with a tag.
QByteArray pageOf(qint64 size) {
    // The 29-byte opening line holds a tag, an attribute, a quoted value, an entity and a comment,
    // which colouringBySize probes at fixed offsets.
    QByteArray page("<p class=\"x\">&amp;<!-- c -->\n");
    QByteArray line(99, 'a');
    line.append('\n');
    page.reserve(size);
    // Whole 100-byte lines are added while they fit, then 'b' pads to the exact size; for 200
    // bytes that is 29 + 100, then 71 'b's.
    while (page.size() + line.size() <= size)
        page.append(line);
    page.append(QByteArray(size - page.size(), 'b'));
    return page;
}

// The text colour of the dark palette; the bold icon's opaque pixels are compared against it.
QColor darkText() {
    return QColor(QStringLiteral("#e8e8e8"));
}

// Window, base and button get distinct colours, so a grabbed pixel shows which role painted it.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#2b2b2b")));
    palette.setColor(QPalette::Base, QColor(QStringLiteral("#1e1e1e")));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, darkText());
    palette.setColor(QPalette::Button, QColor(QStringLiteral("#3a3a3a")));
    return palette;
}

} // namespace

class TestEditorView : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;
    // Created once with the test object, it keeps every fixture that write puts there until the
    // whole class has run.
    QTemporaryDir dir;

    DocumentFiles& files() { return w->window.documentFiles(); }
    StatusArea& status() { return w->window.view().statusArea(); }
    HtmlColouring& colouring() { return w->window.view().colouring(); }
    QString write(const QString& name, const QByteArray& content) {
        return fixtureFile(dir, name, content);
    }

  private slots:
    // Each test function works on a new window object, dropped again in cleanup.
    void init() { w = std::make_unique<TestWindow>(); }
    void cleanup() { w.reset(); }

    // The limit itself is still coloured and one byte more is not, so the cut-off is inclusive.
    void colouringBySize_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("small page") << qint64(200) << true;
        QTest::newRow("at the limit") << HtmlColouring::sizeLimit << true;
        QTest::newRow("one byte over") << HtmlColouring::sizeLimit + 1 << false;
    }
    void colouringBySize() {
        QFETCH(qint64, size);
        QFETCH(bool, coloured);
        QVERIFY(files().loadDocument(write("page.html", pageOf(size))));
        // Lets queued work run before the control's colouring state is read.
        QCoreApplication::processEvents();
        QCOMPARE(w->text1()->keepsStyleBytes(), coloured);
        QCOMPARE(colouring().active(), coloured);
        // "<p" is a tag, "class" an attribute, "x" a value, "&amp;" an entity, then a comment.
        QCOMPARE(w->text1()->htmlPartAt(1), coloured ? HtmlPart::Tag : HtmlPart::Plain);
        // Offsets in the opening line: 1 is the p of <p, 4 the l of class, 11 the quote closing x,
        // 15 the m of &amp; and 20 a dash of <!--.
        QCOMPARE(w->text1()->htmlPartAt(4), coloured ? HtmlPart::Attribute : HtmlPart::Plain);
        QCOMPARE(w->text1()->htmlPartAt(11), coloured ? HtmlPart::Value : HtmlPart::Plain);
        QCOMPARE(w->text1()->htmlPartAt(15), coloured ? HtmlPart::Entity : HtmlPart::Plain);
        QCOMPARE(w->text1()->htmlPartAt(20), coloured ? HtmlPart::Comment : HtmlPart::Plain);
        // Coloured or not, the text is set in a fixed-width font, so columns line up.
        QCOMPARE(w->text1()->plainTextWidth("iiiiiiii"), w->text1()->plainTextWidth("MMMMMMMM"));
        // Wrapping has a notice of its own at these sizes; only colouring's is checked here.
        QCOMPARE(status().noticeText().contains(QStringLiteral("No colouring: large page")),
                 !coloured);
        // Size and clean state show that dropping the colouring neither alters the loaded bytes
        // nor marks the document changed.
        QCOMPARE(w->doc().byteLength(), size);
        QVERIFY(!w->doc().documentDirty());

        // A small page opened next is coloured again, and the notice goes.
        QVERIFY(files().loadDocument(write("small.html", "<b>x</b>")));
        // QTRY waits until the colouring for the small page appears instead of reading it at once.
        QTRY_VERIFY(w->text1()->keepsStyleBytes());
        QCOMPARE(w->text1()->htmlPartAt(1), HtmlPart::Tag);
        QCOMPARE(status().noticeText(), QString());
        QCOMPARE(w->doc().text(), QString("<b>x</b>"));
    }

    // A large paste or import loses the colouring before the text comes in, as a large page
    // opened does, and Undo brings it back.
    void aLargeWriteDropsColouringFirst_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("at the limit") << HtmlColouring::sizeLimit << true;
        QTest::newRow("one byte over") << HtmlColouring::sizeLimit + 1 << false;
    }
    void aLargeWriteDropsColouringFirst() {
        QFETCH(qint64, size);
        QFETCH(bool, coloured);
        w->setText(QStringLiteral("<b>x</b>"), 3, 1);
        // Replacing the one byte x of the 8-byte text with size - 7 bytes leaves 8 - 1 + size - 7
        // = size bytes, exactly the row's size.
        const QByteArray page = pageOf(size - 7);
        // Start 3 and length 1 name the x between <b> and </b>.
        QVERIFY(w->doc().apply(Utf8Edit{3, 1, page, Caret::none()}));
        QCoreApplication::processEvents();
        QCOMPARE(w->doc().byteLength(), size);
        QCOMPARE(w->text1()->keepsStyleBytes(), coloured);
        QCOMPARE(status().noticeText().contains(QStringLiteral("No colouring: large page")),
                 !coloured);
        // The inserted bytes sit unchanged at offset 3, so the large write kept its content.
        QVERIFY(w->doc().bytesInPlace(3, page.size()) == page);
        // Undo returns the short text, and the colouring comes back for it.
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QStringLiteral("<b>x</b>"));
        QTRY_VERIFY(w->text1()->keepsStyleBytes());
        QCOMPARE(w->text1()->htmlPartAt(1), HtmlPart::Tag);
    }

    void colouringToggleKeepsTextAndSelection() {
        // The selection starts at 3 and covers three characters, the word one.
        w->setText("<i>one</i>\r\ntwo", 3, 3);
        QCOMPARE(w->window.action("mnuSyntaxColoring")->isChecked(), true);
        QCOMPARE(w->text1()->htmlPartAt(1), HtmlPart::Tag);
        // Switching off from the menu must leave text, selection and clean state as they were.
        w->trigger("mnuSyntaxColoring");
        QVERIFY(!w->window.action("mnuSyntaxColoring")->isChecked());
        QVERIFY(!w->text1()->keepsStyleBytes());
        QCOMPARE(w->text1()->htmlPartAt(1), HtmlPart::Plain);
        // Switched off by the user, not by the size: nothing to say about it.
        QCOMPARE(status().noticeText(), QString());
        QCOMPARE(w->doc().text(), QString("<i>one</i>\r\ntwo"));
        QCOMPARE(w->doc().selStart(), 3);
        QCOMPARE(w->doc().selText(), QString("one"));
        QVERIFY(!w->doc().documentDirty());
        // The edit history still fits the text: Undo after a change brings it back.
        w->text1()->setFocus();
        // The key replaces the selected word one with x.
        QTest::keyClick(w->text1(), Qt::Key_X);
        QCOMPARE(w->doc().text(), QString("<i>x</i>\r\ntwo"));
        // Colouring goes back on between the edit and Undo, so the undo history must survive the
        // switch.
        w->trigger("mnuSyntaxColoring");
        QVERIFY(w->text1()->keepsStyleBytes());
        QCOMPARE(w->text1()->htmlPartAt(1), HtmlPart::Tag);
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("<i>one</i>\r\ntwo"));
    }

    void statusTexts_data() {
        // Each row pairs file bytes with the encoding and line-end names the status area should
        // show; the second row starts with the UTF-8 byte-order mark, and the third holds a byte
        // that does not form UTF-8.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("UTF-8, CR LF") << QByteArray("<p>\r\n\tab") << "UTF-8"
                                      << "CRLF";
        QTest::newRow("UTF-8 mark, LF") << QByteArray("\xEF\xBB\xBF<p>\n\tab") << "UTF-8 BOM"
                                        << "LF";
        QTest::newRow("Windows-1252, CR") << QByteArray("<p>\r\t\xE9\x62") << "Windows-1252"
                                          << "CR";
    }
    void statusTexts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, encoding);
        QFETCH(QString, lineEnd);
        // The position follows the caret as the control shows it.
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // An untitled window shows UTF-8 and CRLF before any file is loaded.
        QCOMPARE(status().fileText(), QString("Untitled"));
        QCOMPARE(status().encodingText(), QString("UTF-8"));
        QCOMPARE(status().lineEndText(), QString("CRLF"));
        QCOMPARE(status().positionText(), QString("Ln 1, Col 1"));

        QVERIFY(files().loadDocument(write("page one.html", content)));
        QCOMPARE(status().fileText(), QString("page one.html"));
        QCOMPARE(status().encodingText(), encoding);
        QCOMPARE(status().lineEndText(), lineEnd);
        // After the tab, which reaches the next tab stop, and one letter.
        w->doc().setSelStart(w->doc().text().indexOf('\t') + 2);
        QTRY_COMPARE(status().positionText(), QString("Ln 2, Col 10"));

        w->text1()->setFocus();
        QTest::keyClick(w->text1(), Qt::Key_X);
        // The trailing asterisk marks the unsaved change made by typing X.
        QCOMPARE(status().fileText(), QString("page one.html*"));
        QTRY_COMPARE(status().positionText(), QString("Ln 2, Col 11"));
        const QString other = dir.filePath("other.htm");
        // The queued path answers the Save As dialog.
        w->platform.files << other;
        w->trigger("mnuSaveAs");
        // After saving, the asterisk is gone and the name follows the new file, while the encoding
        // is kept.
        QCOMPARE(status().fileText(), QString("other.htm"));
        QCOMPARE(status().encodingText(), encoding);
    }

    void statusSitsAtTheHintLineEnd() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // Looked up by object name, since the status area is expected to be its child.
        auto* panel = w->window.findChild<HintPanel*>("MainPanel");
        QWidget* area = &status();
        QCOMPARE(area->parentWidget(), panel);
        // Matching right edges mean the status area ends where the panel's content ends.
        QCOMPARE(area->geometry().right(), panel->contentsRect().right());
        // It may take little more than half the panel, leaving room for hints.
        QVERIFY(area->width() < panel->width() / 2 + 100);
        // Other notices share the area; each goes when its own text is emptied.
        status().setNotice("wrapping", "No word wrap: large page");
        status().setNotice("colouring", "No colouring: large page");
        // The colouring notice comes first although it was set second, so the joined order is not
        // that of the calls.
        QCOMPARE(status().noticeText(),
                 QString("No colouring: large page; No word wrap: large page"));
        status().setNotice("colouring", QString());
        QCOMPARE(status().noticeText(), QString("No word wrap: large page"));
        // Hints still go to the hint line.
        QTest::mouseMove(w->window.button("btn_Bold"), QPoint(5, 5));
        QTRY_COMPARE(panel->caption(), QString("(Ctrl+B)  Enables Bold Type"));
    }

    void lineNumbers() {
        // Three short lines give the first margin width to compare with.
        w->setText("a\r\nb\r\nc");
        QVERIFY(w->window.action("mnuLineNumbers")->isChecked());
        const int width = w->text1()->lineNumberMarginWidth();
        QVERIFY(width > 0);
        QString many;
        // 100000 line breaks make 100001 lines, so the margin must fit six digits.
        for (int i = 0; i < 100000; ++i)
            many += "x\r\n";
        w->setText(many);
        QVERIFY2(w->text1()->lineNumberMarginWidth() > width,
                 "six digits need more room than three");
        w->trigger("mnuLineNumbers");
        // Turning the numbers off removes the margin entirely, width 0.
        QCOMPARE(w->text1()->lineNumberMarginWidth(), 0);
        QVERIFY(!w->window.action("mnuLineNumbers")->isChecked());
        w->trigger("mnuLineNumbers");
        // Turned back on, the margin is sized for the current long text, not the first one.
        QVERIFY(w->text1()->lineNumberMarginWidth() > width);
    }

    void zoom() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        w->text1()->setFocus();
        QCOMPARE(w->text1()->zoomLevel(), 0);
        // Ctrl with Plus or Equal zooms in, Minus zooms out and 0 resets to level 0.
        QTest::keyClick(w->text1(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(w->text1()->zoomLevel(), 1);
        QTest::keyClick(w->text1(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w->text1()->zoomLevel(), 2);
        QTest::keyClick(w->text1(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w->text1()->zoomLevel(), 1);
        QTest::keyClick(w->text1(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w->text1()->zoomLevel(), 0);
        const QPoint at = w->text1()->viewport()->rect().center();
        // A 120-unit angle delta is one notch of the wheel; with Control held it zooms in by one
        // level.
        QWheelEvent up(at, w->text1()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->text1()->viewport(), &up);
        QCOMPARE(w->text1()->zoomLevel(), 1);
        // None of the zoom keys or the wheel typed anything into the empty text.
        QVERIFY(w->doc().text().isEmpty());
    }

    void windowStateKeptApart() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // Size and two zoom steps are state that must come back in the next run.
        w->window.resize(700, 480);
        w->trigger("mnuZoomIn");
        w->trigger("mnuZoomIn");
        const QStringList switches = {"mnuSyntaxColoring", "mnuLineNumbers", "mnuWordWrap"};
        for (const QString& item : switches)
            QVERIFY(w->window.action(item)->isChecked());
        // Colouring and word wrap go off while line numbers stay on, so each switch must be saved
        // on its own.
        w->trigger("mnuSyntaxColoring");
        w->trigger("mnuWordWrap");
        QVERIFY(w->window.close());
        const QString folder = w->sandbox.folder();
        const QString ini = w->sandbox.iniFile();
        // The second run on the same store comes up as the first was left.
        auto second = std::make_unique<TestWindow>(folder);
        QCOMPARE(second->window.size(), QSize(700, 480));
        QCOMPARE(second->text1()->zoomLevel(), 2);
        QVERIFY(!second->window.view().colouring().enabled());
        QVERIFY(!second->text1()->keepsStyleBytes());
        QVERIFY(!second->text1()->wordWrap());
        QVERIFY(second->text1()->lineNumbersShown());
        QCOMPARE(second->window.action("mnuSyntaxColoring")->isChecked(), false);
        QCOMPARE(second->window.action("mnuWordWrap")->isChecked(), false);
        QCOMPARE(second->window.action("mnuLineNumbers")->isChecked(), true);
        // The other way round in the second run, and the third follows it.
        for (const QString& item : switches)
            second->run(item);
        QVERIFY(second->window.close());
        second.reset();
        auto third = std::make_unique<TestWindow>(folder);
        QVERIFY(third->window.view().colouring().enabled());
        QVERIFY(third->text1()->wordWrap());
        QVERIFY(!third->text1()->lineNumbersShown());
        QCOMPARE(third->text1()->lineNumberMarginWidth(), 0);
        for (const QString& item : switches)
            QCOMPARE(third->window.action(item)->isChecked(), item != "mnuLineNumbers");
        third.reset();
        // The settings keep only their own keys.
        QSettings settings(ini, QSettings::IniFormat);
        // Window and view state must live only in the separate WindowState.ini, never in the main
        // settings file.
        for (const QString& key : settings.allKeys())
            QVERIFY2(!key.startsWith("Window") && !key.startsWith("View"), qPrintable(key));
        QVERIFY(QFile::exists(folder + "/Tagsmith/WindowState.ini"));
    }

    void toolbarDescriptions() {
        // Each picture button needs a tooltip, the same text as its accessible name, and its hint
        // as tooltip when it has one.
        for (PictureButton* b : w->window.findChildren<PictureButton*>()) {
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QCOMPARE(b->accessibleName(), b->toolTip());
            if (!b->hint().isEmpty())
                QCOMPARE(b->toolTip(), b->hint());
        }
        QCOMPARE(w->window.button("btn_Load")->toolTip(), QString("Open"));
        QCOMPARE(w->window.button("btn_Print")->toolTip(), QString("Print"));
        QCOMPARE(w->window.button("btn_New")->accessibleName(), QString("New"));
        QCOMPARE(w->window.button("btn_Bold")->toolTip(), QString("(Ctrl+B)  Enables Bold Type"));
        // A hint changed later is what the tooltip says.
        w->window.button("btn_Preview")->setHint("Previews Document using /usr/bin/b");
        QCOMPARE(w->window.button("btn_Preview")->accessibleName(),
                 QString("Previews Document using /usr/bin/b"));
    }

    void picturesInThePaletteTextColour() {
        // The icon is drawn after the dark palette is set, so its ink must follow the palette's
        // text colour.
        w->window.setPalette(darkPalette());
        PictureButton* bold = w->window.button("btn_Bold");
        const QImage image = bold->icon().pixmap(QSize(16, 16), 1.0).toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Only fully opaque pixels count as ink; edge pixels with partial alpha are not
                // compared.
                if (pixel.alpha() == 255) {
                    QCOMPARE(pixel.rgb(), darkText().rgb());
                    ++ink;
                }
            }
        }
        // More than 20 ink pixels keep an empty or nearly empty icon from passing the colour
        // check.
        QVERIFY2(ink > 20, "the letter is drawn");
    }

    // A palette changed while the program runs recolours the text area: its paper, and the
    // line-number margin in the window's colour.
    void textAreaFollowsThePalette() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        w->setText("<p>x</p>");
        w->window.setPalette(darkPalette());
        // The palette change runs through events before the viewport is grabbed.
        QCoreApplication::processEvents();
        const QImage shot = w->text1()->viewport()->grab().toImage();
        // The bottom right corner is paper in the base colour; the pixel two in from the left is
        // margin in the window colour.
        QCOMPARE(shot.pixelColor(shot.width() - 5, shot.height() - 5).name(),
                 QStringLiteral("#1e1e1e"));
        QCOMPARE(shot.pixelColor(2, shot.height() - 5).name(), QStringLiteral("#2b2b2b"));
    }

    void shiftKeysCutAndPaste() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // The selection is the b in abc.
        w->setText("abc", 1, 1);
        w->text1()->setFocus();
        QSignalSpy cut(w->window.action("mnuCut"), &QAction::triggered);
        QSignalSpy paste(w->window.action("mnuPaste"), &QAction::triggered);
        // Shift+Delete goes through the Cut action, which the spy counts, and leaves b on the
        // clipboard.
        QTest::keyClick(w->text1(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(cut.count(), 1);
        QCOMPARE(w->doc().text(), QString("ac"));
        QCOMPARE(QApplication::clipboard()->text(), QString("b"));
        // With the caret after ac, Shift+Insert pastes b at the end.
        w->doc().setSelStart(2);
        QTest::keyClick(w->text1(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(paste.count(), 1);
        QCOMPARE(w->doc().text(), QString("acb"));
        // The program's own one-level undo took the paste.
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("ac"));
    }
};

QTEST_MAIN(TestEditorView)
#include "test_editor_view.moc"
