/*
 * Tests the title dialog that New opens. Each test builds a TestWindow, triggers the mnuNew
 * command and fetches the dialog from documentFiles(). It then drives the dialog's controls by
 * object name and checks the document's text, selection start, dirty flag and undo text. Clicking
 * OK, or pressing Enter while the box holds text, replaces the document with an HTML skeleton and
 * hides the dialog; None writes the skeleton without a title.
 */
#include "files/document_commands.h"
#include "files/title_dialog.h"
#include "find_control.h"
#include "test_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// This only triggers New and reads the dialog that the file commands hold.
// titleSurvivesToTheNextNew shows that a second call returns the same dialog object.
TitleDialog* openTitleDialog(TestWindow& w) {
    w.trigger("mnuNew");
    return w.window.documentFiles().titleDialog();
}

} // namespace

class TestTitleDialog : public QObject {
    Q_OBJECT
  private slots:
    void skeletons_data();
    void skeletons();
    void dialogAsDesigned();
    void okFollowsTheTitleBox();
    void enterActsAsOk_data();
    void enterActsAsOk();
    void enterInAnEmptyBoxDoesNothing();
    void titleIsNotConvertedToEntities();
    void titleSurvivesToTheNextNew();
};

// Each row gives the text typed, the heading box state, the button to click (by object name) and
// the exact text expected. With OK, the title goes into TITLE, and also into H1 when heading is
// checked. With None, neither appears, even if a title was typed. Lines are joined with CRLF.
void TestTitleDialog::skeletons_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("OK with a heading")
        << "My Page" << true << "btn_OK"
        << "<HTML><HEAD>\r\n<TITLE>My Page</TITLE></HEAD><BODY>\r\n<H1>My Page</H1>\r\n\r\n"
           "</BODY></HTML>";
    QTest::newRow("OK without a heading")
        << "My Page" << false << "btn_OK"
        << "<HTML><HEAD>\r\n<TITLE>My Page</TITLE></HEAD><BODY>\r\n\r\n</BODY></HTML>";
    QTest::newRow("None, with a title typed")
        << "My Page" << true << "btn_None"
        << "<HTML><HEAD>\r\n</HEAD><BODY>\r\n\r\n</BODY></HTML>";
    QTest::newRow("None with an empty box")
        << "" << true << "btn_None"
        << "<HTML><HEAD>\r\n</HEAD><BODY>\r\n\r\n</BODY></HTML>";
}

void TestTitleDialog::skeletons() {
    QFETCH(QString, title);
    QFETCH(bool, heading);
    QFETCH(QString, button);
    TestWindow w;
    // Earlier text is present so that the expected value proves the skeleton replaces the document
    // rather than being inserted into it.
    w.setText(QStringLiteral("old text"), 3);
    TitleDialog* dialog = openTitleDialog(w);
    QTest::keyClicks(control<QLineEdit>(dialog, "txt_Title"), title);
    control<QCheckBox>(dialog, "chk_Heading")->setChecked(heading);
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    QTEST(w.doc().text(), "expected");
    QCOMPARE(w.doc().selStart(), 0);
    QVERIFY(!dialog->isVisible());
    // The skeleton is a change: quitting now asks.
    QVERIFY(w.doc().documentDirty());
    // The earlier text is not Undo's to bring back into the new page.
    QCOMPARE(w.doc().previousText(), w.doc().text());
}

// The dialog is shown, not modal and has no close button. It opens with an empty box and the
// heading box checked, and OK lies inside the frame named Panel3D1.
void TestTitleDialog::dialogAsDesigned() {
    TestWindow w;
    TitleDialog* dialog = openTitleDialog(w);
    QCOMPARE(dialog->objectName(), QStringLiteral("frm_Title"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Title of Page"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(control<QLineEdit>(dialog, "txt_Title")->text(), QString());
    QVERIFY(control<QCheckBox>(dialog, "chk_Heading")->isChecked());
    QCOMPARE(control<QCheckBox>(dialog, "chk_Heading")->text(),
             QStringLiteral("Make Matching Heading"));
    QCOMPARE(control<QPushButton>(dialog, "btn_OK")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(dialog, "btn_None")->text(), QStringLiteral("None, Thanks"));
    QCOMPARE(control<QPushButton>(dialog, "btn_OK")->parentWidget(),
             control<QFrame>(dialog, "Panel3D1"));
}

// OK is enabled only while the title box is non-empty. One letter enables it, and a backspace back
// to empty disables it again.
void TestTitleDialog::okFollowsTheTitleBox() {
    TestWindow w;
    TitleDialog* dialog = openTitleDialog(w);
    QVERIFY(!control<QPushButton>(dialog, "btn_OK")->isEnabled());
    QTest::keyClick(control<QLineEdit>(dialog, "txt_Title"), Qt::Key_A);
    QVERIFY(control<QPushButton>(dialog, "btn_OK")->isEnabled());
    QTest::keyClick(control<QLineEdit>(dialog, "txt_Title"), Qt::Key_Backspace);
    QVERIFY(!control<QPushButton>(dialog, "btn_OK")->isEnabled());
}

void TestTitleDialog::enterActsAsOk_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Keypad Enter is sent with KeypadModifier, as a real keypad key would be.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
}

void TestTitleDialog::enterActsAsOk() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestWindow w;
    TitleDialog* dialog = openTitleDialog(w);
    // A one-letter title with the heading off gives the shortest OK skeleton, so the exact
    // comparison stays short.
    QTest::keyClicks(control<QLineEdit>(dialog, "txt_Title"), QStringLiteral("T"));
    control<QCheckBox>(dialog, "chk_Heading")->setChecked(false);
    QTest::keyClick(control<QLineEdit>(dialog, "txt_Title"), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(w.doc().text(),
             QStringLiteral("<HTML><HEAD>\r\n<TITLE>T</TITLE></HEAD><BODY>\r\n\r\n</BODY></HTML>"));
    QVERIFY(!dialog->isVisible());
}

// With the box empty, Enter and Ctrl+Enter act like the disabled OK. The text stays unchanged, the
// dialog stays open and the document stays clean.
void TestTitleDialog::enterInAnEmptyBoxDoesNothing() {
    TestWindow w;
    w.setText(QStringLiteral("kept"));
    TitleDialog* dialog = openTitleDialog(w);
    QTest::keyClick(control<QLineEdit>(dialog, "txt_Title"), Qt::Key_Return);
    QTest::keyClick(control<QLineEdit>(dialog, "txt_Title"), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(w.doc().text(), QStringLiteral("kept"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!w.doc().documentDirty());
}

void TestTitleDialog::titleIsNotConvertedToEntities() {
    TestWindow w;
    // mnuEntitler turns live entity conversion on. The typed ampersand and angle brackets must
    // still reach TITLE and H1 unconverted.
    w.trigger("mnuEntitler");
    QVERIFY(w.doc().liveEntityConversion());
    TitleDialog* dialog = openTitleDialog(w);
    QTest::keyClicks(control<QLineEdit>(dialog, "txt_Title"), QStringLiteral("A & B <1>"));
    control<QPushButton>(dialog, "btn_OK")->click();
    QVERIFY(w.doc().text().contains(QStringLiteral("<TITLE>A & B <1></TITLE>")));
    QVERIFY(w.doc().text().contains(QStringLiteral("<H1>A & B <1></H1>")));
    QVERIFY(w.doc().text().endsWith(QStringLiteral("</BODY></HTML>")));
}

// The dialog keeps its state between uses. The second New brings back the typed title, the
// unchecked heading and an enabled OK.
void TestTitleDialog::titleSurvivesToTheNextNew() {
    TestWindow w;
    TitleDialog* dialog = openTitleDialog(w);
    QTest::keyClicks(control<QLineEdit>(dialog, "txt_Title"), QStringLiteral("Kept Title"));
    control<QCheckBox>(dialog, "chk_Heading")->setChecked(false);
    control<QPushButton>(dialog, "btn_OK")->click();
    // The skeleton left the page dirty, so the second New asks a question first. Queuing Yes
    // answers it without showing a real message box.
    w.platform.answers.enqueue(Platform::Answer::Yes);
    QCOMPARE(openTitleDialog(w), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(control<QLineEdit>(dialog, "txt_Title")->text(), QStringLiteral("Kept Title"));
    QVERIFY(!control<QCheckBox>(dialog, "chk_Heading")->isChecked());
    QVERIFY(control<QPushButton>(dialog, "btn_OK")->isEnabled());
    // The dirty page was emptied after the question.
    QCOMPARE(w.doc().text(), QString());
}

// The moc include supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestTitleDialog)
#include "test_title_dialog.moc"
