/*
 * Tests the table commands. mnuStartTable opens a dialog that writes a table frame, while
 * mnuInsertTableData and mnuRowTerminator insert a cell or a row tag straight away. The dialog
 * object is kept and shown again with its fields as they were left. It acts only on OK (Command1),
 * Enter or Ctrl+Enter, and it reads the editor's text and selection at that moment. tableFrameEdit
 * is also called directly to check the line end and border parsing.
 */
#include "dialogs/table_commands.h"
#include "feature_harness.h"
#include "find_control.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Harness = HarnessWith<TableCommands>;

// Registered so that a TextEdit can be a QTest data column.
Q_DECLARE_METATYPE(TextEdit)

namespace {

// Returns null until the menu item first opens the dialog.
QDialog* tableDialog(Harness& t) {
    return t.window.findChild<QDialog*>(QStringLiteral("frm_TableConfig"));
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT

  private slots:
    // Each row types the caption, ticks the border box or not, sets the width text, then presses
    // OK on the given text and selection. The selection goes inside the frame on its own line, and
    // the caret lands just before "</table>". For "bare" that is 1 + 7 for "<table>" + 2 for CRLF
    // = 10.
    void frame_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("bare") << "" << false << "1"
                              << "ab" << 1 << 0 << "a<table>\r\n</table>b" << 10;
        // A width from 0 up is written after a space, so "<table border= 1>" and "<table
        // border=-3>" are both 17 characters long and the caret is 17 + 2 = 19.
        QTest::newRow("default border") << "" << true << "1"
                                        << "" << 0 << 0 << "<table border= 1>\r\n</table>" << 19;
        QTest::newRow("border 2") << "" << true << "2"
                                  << "" << 0 << 0 << "<table border= 2>\r\n</table>" << 19;
        // Text that is not a number gives a border of 0.
        QTest::newRow("border not a number")
            << "" << true << "wide"
            << "" << 0 << 0 << "<table border= 0>\r\n</table>" << 19;
        QTest::newRow("negative border") << "" << true << "-3"
                                         << "" << 0 << 0 << "<table border=-3>\r\n</table>" << 19;
        QTest::newRow("width ignored without border") << "" << false << "7"
                                                      << "" << 0 << 0 << "<table>\r\n</table>" << 9;
        // The caret is 7 + 2 + 9 for "<caption>" + 6 + 10 for "</caption>" + 2 = 36.
        QTest::newRow("caption") << "Prices" << false << "1"
                                 << "" << 0 << 0
                                 << "<table>\r\n<caption>Prices</caption>\r\n</table>" << 36;
        // The quotes in the caption are written as typed. The caret is 4 for "say " + 19 for the
        // tag line + 26 for the caption line + 7 for "cells" and its CRLF.
        QTest::newRow("caption, border and selection")
            << "A \"q\"" << true << "3"
            << "say cells here" << 4 << 5
            << "say <table border= 3>\r\n<caption>A \"q\"</caption>\r\ncells\r\n</table> here"
            << 4 + 19 + 26 + 7;
    }
    void frame() {
        QFETCH(QString, caption);
        QFETCH(bool, border);
        QFETCH(QString, width);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Harness t;
        t.trigger("mnuStartTable");
        QDialog* table = tableDialog(t);
        QVERIFY(table && table->isVisible());
        QCOMPARE(table->windowTitle(), QStringLiteral("Start Table"));
        QVERIFY(!(table->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(control<QLabel>(table, "Label1")->text(), QStringLiteral("Table Caption"));
        auto* widthBox = control<QLineEdit>(table, "txt_BorderWidth");
        QCOMPARE(widthBox->text(), QStringLiteral("1"));
        // The width box starts at "1" and is shown only while the border box is ticked.
        QVERIFY(!widthBox->isVisible());
        QTest::keyClicks(control<QLineEdit>(table, "txt_TableCaption"), caption);
        if (border)
            QTest::mouseClick(control<QCheckBox>(table, "chk_TableBorder"), Qt::LeftButton);
        QCOMPARE(widthBox->isVisible(), border);
        // The width is set even when its box is hidden, and without a border it is ignored, as the
        // "width ignored" row shows.
        widthBox->setText(width);

        // OK acts on the text and selection the editor has when it is pressed.
        t.setText(text, selStart, selLength);
        control<QPushButton>(table, "Command1")->click();
        // OK hides the dialog, leaves no selection and marks the document dirty.
        QVERIFY(!table->isVisible());
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), caret);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(t.doc().documentDirty());
    }

    void keysAndLifetime() {
        Harness t;
        t.trigger("mnuStartTable");
        QDialog* table = tableDialog(t);
        auto* caption = control<QLineEdit>(table, "txt_TableCaption");
        QTest::keyClicks(caption, QStringLiteral("T"));
        // Enter in the caption box acts as OK.
        QTest::keyClick(caption, Qt::Key_Return);
        QVERIFY(!table->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("<table>\r\n<caption>T</caption>\r\n</table>"));

        // The dialog comes back as it was left; Ctrl+Enter acts as OK as well.
        t.setText(QString());
        auto* border = control<QCheckBox>(table, "chk_TableBorder");
        auto* width = control<QLineEdit>(table, "txt_BorderWidth");
        t.trigger("mnuStartTable");
        // The same dialog object is found rather than a new one, and the caption typed before is
        // still in it.
        QCOMPARE(tableDialog(t), table);
        QCOMPARE(caption->text(), QStringLiteral("T"));
        border->click();
        width->setText(QStringLiteral("4"));
        QTest::keyClick(caption, Qt::Key_Enter, Qt::ControlModifier);
        QCOMPARE(t.doc().text(),
                 QStringLiteral("<table border= 4>\r\n<caption>T</caption>\r\n</table>"));

        // Clearing the border hides the width box without losing its text.
        t.trigger("mnuStartTable");
        // The border tick and the width 4 from the last OK are kept as well.
        QVERIFY(border->isChecked());
        QVERIFY(width->isVisible());
        border->click();
        QVERIFY(!width->isVisible());
        border->click();
        QCOMPARE(width->text(), QStringLiteral("4"));

        // Enter in the width box acts as OK too.
        t.setText(QString());
        width->setText(QStringLiteral("5"));
        QTest::keyClick(width, Qt::Key_Return);
        QVERIFY(!table->isVisible());
        QCOMPARE(t.doc().text(),
                 QStringLiteral("<table border= 5>\r\n<caption>T</caption>\r\n</table>"));
        // Reopened so that Cancel below has a visible dialog to act on.
        t.trigger("mnuStartTable");

        // Cancel and Esc leave the document alone.
        t.setText(QStringLiteral("x"), 0, 1);
        control<QPushButton>(table, "Command2")->click();
        QVERIFY(!table->isVisible());
        t.trigger("mnuStartTable");
        QTest::keyClick(caption, Qt::Key_Escape);
        QVERIFY(!table->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("x"));
        // Earlier OKs did edit, so this clean state shows that setText left the document clean and
        // that neither Cancel nor Esc touched it.
        QVERIFY(!t.doc().documentDirty());
    }

    // Both items act at once with no dialog. A cell wraps the selection and keeps it selected
    // inside the tags, so "bc" at 2 stays selected at 2 + 4 = 6. A row tag goes after the
    // selection, and the caret ends at the old start plus 4, the length of "<tr>": 4 + 4 = 8 and 1
    // + 4 = 5.
    void cellAndRow_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        QTest::newRow("cell around a selection")
            << "mnuInsertTableData"
            << "a bc d" << 2 << 2 << "a <td>bc</td> d" << 6 << 2;
        QTest::newRow("empty cell") << "mnuInsertTableData"
                                    << "ab" << 1 << 0 << "a<td></td>b" << 5 << 0;
        QTest::newRow("row after a selection")
            << "mnuRowTerminator"
            << "one two three" << 4 << 3 << "one two<tr> three" << 8 << 0;
        QTest::newRow("row at the caret") << "mnuRowTerminator"
                                          << "ab" << 1 << 0 << "a<tr>b" << 5 << 0;
    }
    void cellAndRow() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QFETCH(int, selected);
        Harness t;
        t.setText(text, selStart, selLength);
        // Tables take no notice of help mode.
        t.helpMode = true;
        t.run(item);
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), caret);
        QCOMPARE(t.doc().selLength(), selected);
        // No message box is raised in help mode either.
        QVERIFY(t.platform.messages.isEmpty());
    }

    // tableFrameEdit is given the insert offset, the selected text, the caption with the border
    // and width settings, and the line end to use.
    void edits_data() {
        QTest::addColumn<TextEdit>("edit");
        QTest::addColumn<QString>("text");
        QTest::newRow("LF line ends")
            << tableFrameEdit(0, QStringLiteral("x"), {QStringLiteral("c"), false, {}},
                              QStringLiteral("\n"))
            << "<table>\n<caption>c</caption>\nx\n</table>";
        // Only the leading number of "2.5px" is kept, fraction included, and with no caption there
        // is no caption line.
        QTest::newRow("fractional border")
            << tableFrameEdit(0, QString(), {{}, true, QStringLiteral("2.5px")},
                              QStringLiteral("\r\n"))
            << "<table border= 2.5>\r\n</table>";
    }
    void edits() {
        QFETCH(TextEdit, edit);
        QFETCH(QString, text);
        QCOMPARE(edit.text, text);
        // The caret is built by Caret::afterInsert at the offset of "</table>", the same place the
        // dialog rows check.
        QCOMPARE(edit.caret, Caret::afterInsert(static_cast<int>(text.indexOf(u"</table>"))));
    }
};

QTEST_MAIN(TestTables)
#include "test_tables.moc"
