/*
 * Checks what the main window binds besides a row's click, with each test building its own
 * TestWindow so no state carries over. Three tests turn help mode on and then right-press a
 * toolbar button, checking that the press opens a pop-up menu or a dialog, shows no message and
 * leaves the text empty. Two more send keys to the text control and check that they reach the
 * window's menu commands, and that the control's own default key actions never change the text.
 * The last one checks that Ctrl+Return inserts a line break tag and that adding Shift does not.
 */
#include "test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QTest>

// What the window binds beyond a row's click: the pop-up menus and the dialog that a right
// press on a button opens (in help mode too, which they ignore), and the keys typed in the text
// that reach the menus.
class TestWindowBindings : public QObject {
    Q_OBJECT

  private slots:
    // A right press on the horizontal rule button opens its pop-up menu with the menu's top-left
    // corner at the press point in global coordinates.
    void ruleMenuOnRightButton() {
        TestWindow t;
        t.window.button(QStringLiteral("btn_Help"))->setChecked(true);
        QMenu* menu = t.window.popupMenu(QStringLiteral("mnuAdjustHR"));
        PictureButton* button = t.window.button(QStringLiteral("btn_HorizontalRule"));
        QTest::mousePress(button, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(5, 5)));
        menu->hide();
        // The press only opens the menu: no message is shown and nothing is inserted.
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(t.doc().text(), QString());
    }

    void bulletMenuOnRightButton() {
        TestWindow t;
        t.window.button(QStringLiteral("btn_Help"))->setChecked(true);
        QMenu* menu = t.window.popupMenu(QStringLiteral("mnuListItem"));
        PictureButton* button = t.window.button(QStringLiteral("btn_StartList"));
        QTest::mousePress(button, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(menu->isVisible());
        const QPoint pointer = button->mapToGlobal(QPoint(5, 5));
        // The list item menu is centred across the pointer instead: a menu 120 pixels wide pressed
        // at global x 405 has its left edge at x 345.
        QCOMPARE(menu->pos(), pointer - QPoint(menu->width() / 2, 0));
        QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(5, 5));
        menu->hide();
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(t.doc().text(), QString());
    }

    void paragraphDialogFromRightButton() {
        TestWindow t;
        t.window.button(QStringLiteral("btn_Help"))->setChecked(true);
        // With no point given, QTest presses at the button's centre; the dialog is then found
        // among the window's children by its object name.
        QTest::mousePress(t.window.button(QStringLiteral("btn_NewParagraph")), Qt::RightButton);
        auto* dialog = t.window.findChild<QDialog*>(QStringLiteral("frm_Paragraph"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Format Paragraph"));
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(t.doc().text(), QString());
    }

    void keysReachTheMenu() {
        TestWindow t;
        t.showActive();
        QApplication::clipboard()->setText("clip");
        // The selection covers the first three characters, so the copy below puts "one" on the
        // clipboard in place of "clip".
        t.setText("one two", 0, 3);
        QTest::keyClick(t.text1(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("one"));
        QTest::keyClick(t.text1(), Qt::Key_U, Qt::ControlModifier); // underline, not lower case
        QCOMPARE(t.doc().text(), QString("<u>one</u> two"));
        QTest::keyClick(t.text1(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QString("one two"));
        // Every key from here to the check after them reaches the text control, but none of them
        // may change the text, so the underline undone above stays undone.
        QTest::keyClick(t.text1(), Qt::Key_Y, Qt::ControlModifier); // no redo of its own
        QTest::keyClick(t.text1(), Qt::Key_D, Qt::ControlModifier); // no duplicate
        QTest::keyClick(t.text1(), Qt::Key_L,
                        Qt::ControlModifier | Qt::ShiftModifier); // no line delete
        QTest::keyClick(t.text1(), Qt::Key_T,
                        Qt::ControlModifier | Qt::ShiftModifier); // no line copy
        QCOMPARE(t.doc().text(), QString("one two"));
        // Select All covers all seven characters of "one two", so the cut that follows empties the
        // document.
        QTest::keyClick(t.text1(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(t.doc().selLength(), 7);
        QTest::keyClick(t.text1(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QString());
        // Paste puts back what the cut left on the clipboard.
        QTest::keyClick(t.text1(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QString("one two"));
    }

    // The rows show that Ctrl+Return counts only when Shift is not also held.
    void ctrlReturnInsertsLineBreak_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("breaks");
        QTest::newRow("Ctrl+Return") << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+Return") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }
    void ctrlReturnInsertsLineBreak() {
        QFETCH(int, modifiers);
        QFETCH(bool, breaks);
        TestWindow t;
        t.showActive();
        // The caret starts between "a" and "b".
        t.setText("ab", 1);
        QTest::keyClick(t.text1(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t.doc().text().contains("<br>"), breaks);
        if (breaks) {
            QCOMPARE(t.doc().text(), QString("a<br>\r\nb"));
            // The caret lands after the tag and the line end: 1 for "a", 4 for "<br>" and 2 for CR
            // LF make 7.
            QCOMPARE(t.doc().selStart(), 7);
        }
    }
};

QTEST_MAIN(TestWindowBindings)
#include "test_window_bindings.moc"
