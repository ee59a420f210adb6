/*
 * Exercises the paragraph, line-break and horizontal-rule commands in two ways. Pure text builders
 * such as newParagraphEdit, ruleInsertion and bareFileName are checked against exact strings and
 * caret offsets. Window-level tests drive menu items, toolbar buttons and the paragraph dialog
 * through a harness that records prompts, file pickers and messages instead of showing them.
 * Choices made in the paragraph dialog and the rule-mode menu stay with the command object and
 * shape later insertions, so many tests pick a mode first and insert afterwards. In help mode a
 * command is expected to explain itself and leave the document untouched.
 */
#include "applied_edit.h"
#include "feature_harness.h"
#include "markup/break_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Harness = HarnessWith<BreakCommands>;

namespace {

// Looks the paragraph dialog up by object name among the window's children, so it returns null
// once the dialog has been deleted; the close-box test depends on that.
QDialog* paragraphDialog(Harness& t) {
    return t.window.findChild<QDialog*>(QStringLiteral("frm_Paragraph"));
}

// Keeps only the checked items, in the order given, so comparing against a one-item list proves
// exactly one rule mode is ticked.
QStringList ticked(Harness& t, const QStringList& items) {
    QStringList on;
    for (const QString& item : items) {
        if (t.action(item)->isChecked())
            on << item;
    }
    return on;
}

// The three rule-mode items, which the tests expect to act as a group with one ticked at a time.
const QStringList ruleItems = {QStringLiteral("mnuStandardHR"), QStringLiteral("mnuSpecialHR"),
                               QStringLiteral("mnuHRImage")};

} // namespace

class TestBreakCommands : public QObject {
    Q_OBJECT

  private slots:
    // The caret counts from the start of the text: "ab" plus "<p>\r\n" gives 2 + 5 = 7. With an
    // alignment the caret lands between the two line breaks, e.g. 2 + 18 for <p align="center"> +
    // 2 = 22.
    void newParagraphText_data() {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("standard") << QString() << true << "ab<p>\r\ncd" << 7;
        QTest::newRow("standard, no wrap") << QString() << false << "ab<p wrap=off>\r\ncd" << 16;
        QTest::newRow("center") << "center" << true << "ab<p align=\"center\">\r\n\r\n</p>cd" << 22;
        // An aligned paragraph with wrap off puts wrap=off after the align attribute and a blank
        // before the closing bracket, giving a 29-character tag: 2 + 29 + 2 = 33.
        QTest::newRow("justify, no wrap")
            << "justify" << false << "ab<p align=\"justify\" wrap=off >\r\n\r\n</p>cd" << 33;
    }
    void newParagraphText() {
        QFETCH(QString, alignment);
        QFETCH(bool, wordWrap);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        // Builds the edit for offset 2 and applies it to "abcd" with the caret at 2, so the
        // insertion is framed by "ab" and "cd".
        const Applied edit =
            applied(QStringLiteral("abcd"), 2,
                    newParagraphEdit(2, alignment, wordWrap, QStringLiteral("\r\n")));
        QCOMPARE(edit.text, expected);
        QCOMPARE(edit.caret, caret);
    }

    // The dialog's choices act at once; OK only hides it.
    void paragraphFromDialog_data() {
        // caretInInsert is measured from the insertion point; for Left the 16-character opening
        // tag plus one CRLF gives 18.
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("caretInInsert");
        QTest::newRow("initial") << QString() << true << "<p>\r\n" << 5;
        QTest::newRow("Standard, wrap off") << "Option3D1" << false << "<p wrap=off>\r\n" << 14;
        QTest::newRow("Left") << "opt_Left" << true << "<p align=\"left\">\r\n\r\n</p>" << 18;
        QTest::newRow("Right") << "opt_Right" << true << "<p align=\"right\">\r\n\r\n</p>" << 19;
        QTest::newRow("Center") << "opt_Center" << true << "<p align=\"center\">\r\n\r\n</p>" << 20;
        QTest::newRow("Indented") << "opt_Indent" << true << "<p align=\"indent\">\r\n\r\n</p>"
                                  << 20;
        QTest::newRow("Justified, wrap off")
            << "opt_Justify" << false << "<p align=\"justify\" wrap=off >\r\n\r\n</p>" << 31;
    }
    void paragraphFromDialog() {
        QFETCH(QString, option);
        QFETCH(bool, wordWrap);
        QFETCH(QString, inserted);
        QFETCH(int, caretInInsert);
        Harness t;
        t.trigger("mnuFormatParagraph");
        QDialog* dialog = paragraphDialog(t);
        QVERIFY(dialog && dialog->isVisible());
        // An empty option keeps the dialog's starting choice, which yields the plain <p> form.
        if (!option.isEmpty())
            dialog->findChild<QRadioButton*>(option)->click();
        if (!wordWrap)
            dialog->findChild<QCheckBox*>(QStringLiteral("chk_WordWrap"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btn_OK"))->click();
        // The paragraph is inserted only after the dialog is hidden, which shows the choices
        // outlive its visibility.
        QVERIFY(!dialog->isVisible());

        // A selection is not replaced: it follows the paragraph unchanged.
        t.setText(QStringLiteral("abcdef"), 2, 2);
        // With "cd" selected at offset 2, the paragraph goes in at the selection start and "cdef"
        // stays after it, while the caret moves into the insertion.
        t.button(QStringLiteral("btn_NewParagraph"))->click();
        QCOMPARE(t.doc().text(), QStringLiteral("ab") + inserted + QStringLiteral("cdef"));
        QCOMPARE(t.doc().selStart(), 2 + caretInInsert);
        QCOMPARE(t.doc().selLength(), 0);
        // Inserting through the window must mark the document as changed.
        QVERIFY(t.doc().documentDirty());
    }

    void paragraphCancelKeepsChoiceAndCloseBoxDiscards() {
        Harness t;
        t.trigger("mnuFormatParagraph");
        QDialog* dialog = paragraphDialog(t);
        // Center is chosen and then cancelled, yet the next paragraph still uses it, so Cancel
        // does not undo a choice.
        dialog->findChild<QRadioButton*>(QStringLiteral("opt_Center"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btn_Cancel"))->click();
        QVERIFY(!dialog->isVisible());
        t.trigger("mnuParagraph");
        QCOMPARE(t.doc().text(), QStringLiteral("<p align=\"center\">\r\n\r\n</p>"));

        // Esc hides like Cancel and keeps the dialog with its choices.
        t.trigger("mnuFormatParagraph");
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Runs any pending deleteLater calls, so the identity check below would fail if Esc had
        // scheduled the dialog for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(paragraphDialog(t), dialog);
        t.setText(QString());
        t.trigger("mnuParagraph");
        QCOMPARE(t.doc().text(), QStringLiteral("<p align=\"center\">\r\n\r\n</p>"));

        // The close box throws the choices away.
        t.trigger("mnuFormatParagraph");
        // Closing by the window's close box, unlike Cancel or Esc, is expected to delete the
        // dialog.
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the deferred deletion the dialog is gone, and the next paragraph falls back to the
        // plain <p> form.
        QVERIFY(!paragraphDialog(t));
        t.setText(QString());
        t.trigger("mnuParagraph");
        QCOMPARE(t.doc().text(), QStringLiteral("<p>\r\n"));
    }

    void newLine() {
        Harness t;
        t.setText(QStringLiteral("ab"), 2);
        t.trigger("mnuLineBreak");
        QCOMPARE(t.doc().text(), QStringLiteral("ab<br>\r\n"));
        // 2 for "ab" plus 6 for "<br>\r\n" puts the caret at 8, just past the break.
        QCOMPARE(t.doc().selStart(), 8);
        // The toolbar button runs the same command as the menu item, adding a second break at the
        // caret.
        t.button(QStringLiteral("btn_NewLine"))->click();
        QVERIFY(t.doc().text().startsWith(QStringLiteral("ab<br>\r\n<br>\r\n")));
    }

    // Standard mode writes a lower-case tag; special mode writes upper case with only the
    // attributes that were given, width before size.
    void ruleText_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("expected");
        const int standard = static_cast<int>(RuleMode::Standard);
        const int special = static_cast<int>(RuleMode::Special);
        const int image = static_cast<int>(RuleMode::Image);
        QTest::newRow("standard") << standard << ""
                                  << ""
                                  << "<hr>\r\n";
        QTest::newRow("special both") << special << "50%"
                                      << "4"
                                      << "<HR WIDTH=50% SIZE=4>\r\n";
        QTest::newRow("special width") << special << "200"
                                       << ""
                                       << "<HR WIDTH=200>\r\n";
        QTest::newRow("special height") << special << ""
                                        << "3"
                                        << "<HR SIZE=3>\r\n";
        QTest::newRow("special none") << special << ""
                                      << ""
                                      << "<HR>\r\n";
        // Width and height go in exactly as typed: no trimming, quoting or escaping.
        QTest::newRow("special as typed") << special << " 5 px"
                                          << "\"x"
                                          << "<HR WIDTH= 5 px SIZE=\"x>\r\n";
        // Image mode wraps the given file name in a centred img tag followed by <br> and the line
        // break.
        QTest::newRow("image") << image << ""
                               << ""
                               << "<img src=\"bar.gif\" align=center><br>\r\n";
    }
    void ruleText() {
        QFETCH(int, mode);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, expected);
        QCOMPARE(ruleInsertion(static_cast<RuleMode>(mode), width, height,
                               QStringLiteral("bar.gif"), QStringLiteral("\r\n")),
                 expected);
    }

    // Everything up to the last forward slash or backslash is dropped, whichever kind it is; a
    // bare name or empty string comes back unchanged.
    void bareName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("unix") << "/home/me/pics/bar.gif"
                              << "bar.gif";
        QTest::newRow("windows") << "C:\\pics\\bar.gif"
                                 << "bar.gif";
        QTest::newRow("mixed") << "C:\\pics/sub\\bar.gif"
                               << "bar.gif";
        QTest::newRow("bare") << "bar.gif"
                              << "bar.gif";
        QTest::newRow("empty") << ""
                               << "";
    }
    void bareName() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(bareFileName(path), name);
    }

    // Special mode asks both questions every time, then inserts at the caret.
    void specialRuleAsksBoth_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("rule");
        QTest::newRow("both") << QStringList{"50%", "4"} << "<HR WIDTH=50% SIZE=4>";
        QTest::newRow("width only") << QStringList{"50%", ""} << "<HR WIDTH=50%>";
        QTest::newRow("both cancelled") << QStringList{} << "<HR>";
    }
    // The single selected "c" is kept: the rule goes in at offset 2, before it.
    void specialRuleAsksBoth() {
        QFETCH(QStringList, answers);
        QFETCH(QString, rule);
        Harness t;
        t.trigger("mnuSpecialHR");
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuSpecialHR")});
        for (const QString& answer : answers)
            t.platform.inputs.enqueue(answer);
        t.setText(QStringLiteral("abcd"), 2, 1);
        t.button(QStringLiteral("btn_HorizontalRule"))->click();
        // Two prompts are recorded even when no answers are queued, so the height question is
        // asked whether or not the width was answered.
        QCOMPARE(t.platform.prompts.size(), 2);
        QCOMPARE(t.platform.prompts[0].prompt,
                 QStringLiteral("Enter width in:\nPixels: raw number\nPercent of width: number%"));
        QCOMPARE(t.platform.prompts[1].prompt, QStringLiteral("Enter Height in Pixels"));
        QCOMPARE(t.platform.prompts[0].title, QString());
        const QString inserted = rule + QStringLiteral("\r\n");
        QCOMPARE(t.doc().text(), QStringLiteral("ab") + inserted + QStringLiteral("cd"));
        // The caret ends just past the insertion; for the "both" row 2 + 23 = 25.
        QCOMPARE(t.doc().selStart(), 2 + inserted.size());
    }

    void imageRuleMode() {
        Harness t;
        // Queues the path the recorded file picker will return.
        t.platform.files.enqueue(QStringLiteral("/home/me/pictures/bar.gif"));
        t.trigger("mnuHRImage");
        QCOMPARE(t.platform.fileDialogs.size(), 1);
        QCOMPARE(t.platform.fileDialogs[0].kind, QStringLiteral("open"));
        QCOMPARE(t.platform.fileDialogs[0].title, QStringLiteral("Select HR Image"));
        // The filter is handed over as pipe-separated label and pattern pairs.
        QCOMPARE(t.platform.fileDialogs[0].filter,
                 QStringLiteral("GIF 87/89|*.GIF|JPEG|*.JPG|All Files|*.*"));
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuHRImage")});
        t.trigger("mnuInsertHR");
        // Only the bare file name reaches the tag, and the caret ends at the end of the text.
        QCOMPARE(t.doc().text(), QStringLiteral("<img src=\"bar.gif\" align=center><br>\r\n"));
        QCOMPARE(t.doc().selStart(), t.doc().length());

        // Cancelling the picker keeps the mode but forgets the image.
        t.trigger("mnuHRImage");
        // With no file queued the picker counts as cancelled; image mode stays ticked but the
        // stored image is cleared, hence src="" below.
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuHRImage")});
        t.setText(QString());
        t.trigger("mnuInsertHR");
        QCOMPARE(t.doc().text(), QStringLiteral("<img src=\"\" align=center><br>\r\n"));

        // Switching back to standard mode restores the plain lower-case rule.
        t.trigger("mnuStandardHR");
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuStandardHR")});
        t.setText(QString());
        t.trigger("mnuInsertHR");
        QCOMPARE(t.doc().text(), QStringLiteral("<hr>\r\n"));
    }

    void imageRuleCancelledKeepsMode() {
        Harness t;
        t.trigger("mnuHRImage");
        // When image mode was not already on, a cancelled picker leaves the previous mode,
        // standard, ticked.
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuStandardHR")});
        // Choosing the ticked item again leaves it ticked.
        t.trigger("mnuStandardHR");
        QCOMPARE(ticked(t, ruleItems), QStringList{QStringLiteral("mnuStandardHR")});
    }

    void helpModeExplains_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("paragraph button")
            << "btn_NewParagraph"
            << "The New Paragraph Button allows you to skip ahead to a new paragraph in your "
               "HTML Documents.";
        QTest::newRow("paragraph menu")
            << "mnuParagraph"
            << "The New Paragraph Button allows you to skip ahead to a new paragraph in your "
               "HTML Documents.";
        QTest::newRow("line break menu")
            << "mnuLineBreak"
            << "The New Line Button allows you to insert a Carraige-Return Line-Feed pair in "
               "your HTML Documents.";
        QTest::newRow("rule button")
            << "btn_HorizontalRule"
            << "The Horizontal Rule Button allows you to insert a screen-width horizontal rule "
               "in your HTML Documents.";
        QTest::newRow("rule menu")
            << "mnuInsertHR"
            << "The Horizontal Rule Button allows you to insert a screen-width horizontal rule "
               "in your HTML Documents.";
    }
    void helpModeExplains() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        Harness t;
        // Special mode is chosen first, so running the command outside help mode would prompt; the
        // empty prompt list below proves it did not.
        t.trigger("mnuSpecialHR");
        t.setText(QStringLiteral("abc"), 1);
        t.helpMode = true;
        t.run(command);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, message);
        QCOMPARE(t.platform.messages[0].title, QString());
        // The explanation has an untitled message with only an OK button.
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
        QVERIFY(t.platform.prompts.isEmpty());
        QCOMPARE(t.doc().text(), QStringLiteral("abc"));
        // Help mode must neither change the text nor mark the document dirty.
        QVERIFY(!t.doc().documentDirty());
    }
};

// Generates main, creating the application object that the widget tests need.
QTEST_MAIN(TestBreakCommands)
#include "test_break_commands.moc"
