/*
 * Covers the form commands in three layers. The Form Settings dialog, opened from mnuStartForm or
 * btn_OpenForm, inserts a form skeleton at the selection. The Insert Form Input dialog, opened
 * from mnuInsertInput, inserts one input tag followed by <br>. The form bar buttons wrap the
 * selection in a tag pair. The last test calls the edit builders directly; each returns a TextEdit
 * with a position, the count of characters it replaces, the text to insert and where the caret
 * goes. Both dialogs are found by object name, are reused between showings and keep their last
 * entries. Help mode changes the dialog commands but not the form bar.
 */
#include "dialogs/form_commands.h"
#include "feature_harness.h"
#include "find_control.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Harness = HarnessWith<FormCommands>;

namespace {

// Returns null when no dialog with that object name exists, as happens in help mode.
QDialog* dialog(Harness& t, const char* name) {
    return t.window.findChild<QDialog*>(QString::fromLatin1(name));
}

// The submit and reset line that every form skeleton carries, compared as a QString.
const QString buttons = QString::fromLatin1(formButtonLine);

} // namespace

class TestForms : public QObject {
    Q_OBJECT

  private slots:
    void buttonLine() {
        // The line is 36 characters for the submit input plus 34 for the reset input, which makes
        // 70.
        QCOMPARE(buttons.size(), 70);
        QCOMPARE(buttons, QStringLiteral("<input type=\"submit\" value=\"Submit\">"
                                         "<input type=\"reset\" value=\"Reset\">"));
    }

    // The method radio that is clicked decides the method attribute; when neither is clicked,
    // there is no attribute.
    void newForm_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("formTag");
        QTest::newRow("post") << "MethodPost"
                              << "<form action=\"/cgi/go\" method=post>";
        QTest::newRow("get") << "MethodGet"
                             << "<form action=\"/cgi/go\" method=get>";
        QTest::newRow("no method") << ""
                                   << "<form action=\"/cgi/go\">";
    }
    void newForm() {
        QFETCH(QString, method);
        QFETCH(QString, formTag);
        Harness t;
        t.trigger("mnuStartForm");
        QDialog* form = dialog(t, "frm_FormConfig");
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Form Settings"));
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("Form Action URL:"));
        auto* ok = control<QPushButton>(form, "btn_OK");
        // OK stays disabled while the action URL is empty, and neither method radio starts
        // checked.
        QVERIFY(!ok->isEnabled());
        QVERIFY(!control<QRadioButton>(form, "MethodGet")->isChecked());
        QVERIFY(!control<QRadioButton>(form, "MethodPost")->isChecked());
        QTest::keyClicks(control<QLineEdit>(form, "ActionURL"), QStringLiteral("/cgi/go"));
        QVERIFY(ok->isEnabled());
        if (!method.isEmpty())
            QTest::mouseClick(control<QRadioButton>(form, method.toLatin1().constData()),
                              Qt::LeftButton);

        // The selection is kept and follows the form.
        t.setText(QStringLiteral("a(b)c"), 1, 3);
        ok->click();
        QVERIFY(!form->isVisible());
        // The skeleton is the form tag, a blank line, the button line and the closing tag, joined
        // by CR LF. It goes in at 1, ahead of the selected "(b)", which is kept.
        QCOMPARE(t.doc().text(),
                 QStringLiteral("a") + formTag + "\r\n\r\n" + buttons + "\r\n</form>(b)c");
        // The caret sits on the blank line. For post that is 1 + 35 + 2 = 38.
        QCOMPARE(t.doc().selStart(), 1 + formTag.size() + 2);
        QCOMPARE(t.doc().selLength(), 0);
    }

    // The button and the menu open the same dialog. Return works as OK only while OK is enabled
    // and Ctrl is not held.
    void formKeys() {
        Harness t;
        t.button(QStringLiteral("btn_OpenForm"))->click();
        QDialog* form = dialog(t, "frm_FormConfig");
        QVERIFY(form && form->isVisible());
        auto* url = control<QLineEdit>(form, "ActionURL");
        QTest::keyClick(url, Qt::Key_Return);
        QVERIFY(form->isVisible());
        QCOMPARE(t.doc().text(), QString());

        QTest::keyClicks(url, QStringLiteral("x"));
        // With a URL typed, Ctrl+Return still leaves the dialog open and the document empty.
        QTest::keyClick(url, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(form->isVisible());
        QCOMPARE(t.doc().text(), QString());
        QTest::keyClick(url, Qt::Key_Return);
        QVERIFY(!form->isVisible());
        QVERIFY(t.doc().text().startsWith(QStringLiteral("<form action=\"x\">\r\n")));

        // Emptying the box disables OK again; Esc leaves the document alone.
        t.setText(QStringLiteral("keep"));
        t.trigger("mnuStartForm");
        // Shown again, the dialog is the same object and still holds the URL "x".
        QCOMPARE(dialog(t, "frm_FormConfig"), form);
        QCOMPARE(url->text(), QStringLiteral("x"));
        // Deleting the one character empties the box.
        QTest::keyClick(url, Qt::Key_Backspace);
        QVERIFY(!control<QPushButton>(form, "btn_OK")->isEnabled());
        QTest::keyClick(url, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        t.trigger("mnuStartForm");
        control<QPushButton>(form, "btn_Cancel")->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("keep"));
        QVERIFY(!t.doc().documentDirty());
    }

    void newFormHelpMode_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("button") << "btn_OpenForm";
        QTest::newRow("menu") << "mnuStartForm";
    }
    // In help mode the button and the menu both show the same single message, with no title and an
    // OK button. No dialog is created, and the document stays empty.
    void newFormHelpMode() {
        QFETCH(QString, name);
        Harness t;
        t.helpMode = true;
        t.run(name);
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages[0].text.startsWith(QStringLiteral("The New Form Button")));
        QCOMPARE(t.platform.messages[0].title, QString());
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
        QVERIFY(!dialog(t, "frm_FormConfig"));
        QCOMPARE(t.doc().text(), QString());
    }

    // Which boxes each input type leaves enabled, for name and for caption.
    void inputEnableRules_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("nameEnabled");
        QTest::addColumn<bool>("valueEnabled");
        QTest::newRow("checkbox") << "checkbox" << true << false;
        QTest::newRow("radio") << "radio" << true << false;
        QTest::newRow("text") << "text" << true << true;
        QTest::newRow("submit") << "submit" << false << true;
        QTest::newRow("reset") << "reset" << false << false;
        QTest::newRow("hidden") << "hidden" << true << false;
        QTest::newRow("image") << "image" << true << false;
        QTest::newRow("password") << "password" << true << true;
    }
    void inputEnableRules() {
        QFETCH(QString, type);
        QFETCH(bool, nameEnabled);
        QFETCH(bool, valueEnabled);
        Harness t;
        t.trigger("mnuInsertInput");
        QDialog* input = dialog(t, "frm_InsertInput");
        QVERIFY(input && input->isVisible());
        QCOMPARE(input->windowTitle(), QStringLiteral("Insert Form Input Type"));
        QCOMPARE(control<QLabel>(input, "Label1(1)")->text(), QStringLiteral("Input Name:"));
        QCOMPARE(control<QLabel>(input, "Label1(0)")->text(), QStringLiteral("Input Caption:"));
        auto* types = control<QComboBox>(input, "InputType");
        QVERIFY(!types->isEditable());
        // The type list cannot be edited and starts with no entry chosen.
        QCOMPARE(types->currentIndex(), -1);
        QStringList entries;
        for (int i = 0; i < types->count(); ++i)
            entries << types->itemText(i);
        QCOMPARE(entries, QStringList({"checkbox", "radio", "text", "submit", "reset", "hidden",
                                       "image", "password"}));
        auto* name = control<QLineEdit>(input, "InputName");
        auto* value = control<QLineEdit>(input, "InputValue");
        // Before any type is chosen, both boxes are enabled.
        QVERIFY(name->isEnabled() && value->isEnabled());
        name->setText(QStringLiteral("n"));
        value->setText(QStringLiteral("v"));

        // Picked with the keyboard, as a user would from the closed list.
        types->setFocus();
        // Each Down press moves to the next entry, and the loop stops at the wanted type.
        while (types->currentText() != type)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(name->isEnabled(), nameEnabled);
        QCOMPARE(value->isEnabled(), valueEnabled);
        // Disabling a box keeps the text it already held.
        QCOMPARE(name->text(), QStringLiteral("n"));
        QCOMPARE(value->text(), QStringLiteral("v"));
    }

    void inputTags_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("tag");
        // A submit input drops the name even when one was typed. A reset input writes neither a
        // name nor a value.
        QTest::newRow("submit has no name") << "submit"
                                            << "go"
                                            << "Send"
                                            << "<input type=\"submit\" value=\"Send\">";
        QTest::newRow("reset") << "reset"
                               << ""
                               << ""
                               << "<input type=\"reset\">";
        // An empty name is still written as name="", but an empty caption writes no value
        // attribute.
        QTest::newRow("empty name kept") << "checkbox"
                                         << ""
                                         << ""
                                         << "<input type=\"checkbox\" name=\"\">";
        QTest::newRow("text with caption") << "text"
                                           << "q"
                                           << "find"
                                           << "<input type=\"text\" name=\"q\" value=\"find\">";
        // With no type chosen, an empty type attribute is still written.
        QTest::newRow("no type chosen") << ""
                                        << "x"
                                        << ""
                                        << "<input type=\"\" name=\"x\">";
        // Names are inserted exactly as typed, quotes included.
        QTest::newRow("quotes as typed") << "password"
                                         << "a\"b"
                                         << ""
                                         << "<input type=\"password\" name=\"a\"b\">";
        QTest::newRow("radio") << "radio"
                               << "r"
                               << ""
                               << "<input type=\"radio\" name=\"r\">";
        // The caption box is disabled for hidden, yet text typed into it before the type was
        // chosen is still written as the value.
        QTest::newRow("hidden keeps a caption typed before")
            << "hidden"
            << "h"
            << "v"
            << "<input type=\"hidden\" name=\"h\" value=\"v\">";
        QTest::newRow("image") << "image"
                               << "i"
                               << ""
                               << "<input type=\"image\" name=\"i\">";
    }
    void inputTags() {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, tag);
        Harness t;
        t.trigger("mnuInsertInput");
        QDialog* input = dialog(t, "frm_InsertInput");
        // Typed first: a box the type then disables keeps its text.
        QTest::keyClicks(control<QLineEdit>(input, "InputName"), name);
        QTest::keyClicks(control<QLineEdit>(input, "InputValue"), value);
        if (!type.isEmpty())
            control<QComboBox>(input, "InputType")->setCurrentText(type);

        // The selection stays and follows the line break.
        t.setText(QStringLiteral("a[b]"), 1, 3);
        control<QPushButton>(input, "btn_OK")->click();
        QVERIFY(!input->isVisible());
        // The tag and <br> go in at 1, ahead of the selected "[b]", which is kept.
        QCOMPARE(t.doc().text(), QStringLiteral("a") + tag + QStringLiteral("<br>[b]"));
        // The caret lands after the tag and before <br>, at 1 plus the tag's length.
        QCOMPARE(t.doc().selStart(), 1 + tag.size());
        QCOMPARE(t.doc().selLength(), 0);
    }

    void inputCancel() {
        Harness t;
        t.setText(QStringLiteral("x"));
        t.trigger("mnuInsertInput");
        QDialog* input = dialog(t, "frm_InsertInput");
        control<QComboBox>(input, "InputType")->setCurrentText(QStringLiteral("radio"));
        control<QPushButton>(input, "btn_Cancel")->click();
        QVERIFY(!input->isVisible());
        t.trigger("mnuInsertInput");
        QCOMPARE(dialog(t, "frm_InsertInput"), input);
        // After Cancel, the type chosen before is kept.
        QCOMPARE(control<QComboBox>(input, "InputType")->currentText(), QStringLiteral("radio"));
        QTest::keyClick(control<QLineEdit>(input, "InputName"), Qt::Key_Escape);
        QVERIFY(!input->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("x"));
        QVERIFY(!t.doc().documentDirty());

        // Enter in a box acts as OK.
        t.trigger("mnuInsertInput");
        QTest::keyClicks(control<QLineEdit>(input, "InputName"), QStringLiteral("r"));
        QTest::keyClick(control<QLineEdit>(input, "InputName"), Qt::Key_Return);
        QVERIFY(!input->isVisible());
        // Return uses the kept radio type with the name "r", and the tag goes in ahead of "x".
        QCOMPARE(t.doc().text(), QStringLiteral("<input type=\"radio\" name=\"r\"><br>x"));
    }

    // For each form bar button: its hint, and the text it writes before and after the selection.
    void formBar_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("check box") << "btn_CheckBox"
                                   << "Inserts a Checkbox"
                                   << "<input type=\"checkbox\" name=\""
                                   << "\">\r\n";
        QTest::newRow("radio button") << "btn_RadioButton"
                                      << "Inserts a Radio Button"
                                      << "<input type=\"radio\" name=\""
                                      << "\">\r\n";
        QTest::newRow("hidden") << "btn_Hidden"
                                << "Inserts a Hidden Input field"
                                << "<input type=\"hidden\" name=\""
                                << "\">\r\n";
        QTest::newRow("password") << "btn_Password"
                                  << "Inserts a Password Field"
                                  << "<input type=\"password\" name=\""
                                  << "\">\r\n";
        // Text area and select put a blank line between their opening and closing tags.
        QTest::newRow("text area") << "btn_TextArea"
                                   << "Inserts a Text Area"
                                   << "<textarea name=\""
                                   << "\">\r\n\r\n</textarea>\r\n";
        QTest::newRow("text box") << "btn_TextBox"
                                  << "Inserts a Text Box"
                                  << "<input type=\"text\" name=\""
                                  << "\">\r\n";
        QTest::newRow("select") << "btn_Select"
                                << "Inserts an Option List"
                                << "<select name=\""
                                << "\">\r\n\r\n</select>\r\n";
        // Option writes only an opening tag.
        QTest::newRow("option") << "btn_Option"
                                << "Inserts a new Option"
                                << "<option>"
                                << "";
    }
    void formBar() {
        QFETCH(QString, button);
        QFETCH(QString, hint);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Harness t;
        // The window is shown and made active so that the focus checks below are meaningful.
        t.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QCOMPARE(t.button(button)->hint(), hint);
        // The form bar takes no notice of help mode.
        t.helpMode = true;

        t.setText(QStringLiteral("my word here"), 3, 4);
        // Focus is moved away first, so the later check shows the button puts focus back in text1.
        t.text1()->clearFocus();
        QVERIFY(!t.text1()->hasFocus());
        t.run(button);
        // The selected "word" is kept inside the pair, and the caret goes just after the opening
        // text. For check box that is 3 + 29 = 32.
        QCOMPARE(t.doc().text(), QStringLiteral("my ") + before + "word" + after + " here");
        QCOMPARE(t.doc().selStart(), 3 + before.size());
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(t.text1()->hasFocus());

        // With no selection and the caret at 1, both parts go in with the caret between them.
        t.setText(QStringLiteral("ab"), 1);
        t.run(button);
        QCOMPARE(t.doc().text(), QStringLiteral("a") + before + after + "b");
        QCOMPARE(t.doc().selStart(), 1 + before.size());
        // Help mode shows no messages for the form bar.
        QVERIFY(t.platform.messages.isEmpty());
    }

    void edits() {
        // A skeleton at 2 for URL "u", with no method and "\n" as the line end, replaces nothing.
        // Its caret, 18, is the 17-character form tag plus one line end.
        QCOMPARE(formSkeletonEdit(2, QStringLiteral("u"), QString(), QStringLiteral("\n")),
                 (TextEdit{2, 0,
                           QStringLiteral("<form action=\"u\">\n\n") + buttons +
                               QStringLiteral("\n</form>"),
                           Caret::afterInsert(18)}));
        // The caret follows the 7-character tag and stays before the added <br>.
        QCOMPARE(inputEdit(0, QStringLiteral("<input>")),
                 (TextEdit{0, 0, QStringLiteral("<input><br>"), Caret::afterInsert(7)}));
        // Surrounding the one character "w" at 1 with "<o>" and an empty closing tag replaces that
        // character with "<o>w". The caret ends up after the 3 characters of the opening tag.
        QCOMPARE(surroundEdit(1, QStringLiteral("w"), QStringLiteral("<o>"), QString()),
                 (TextEdit{1, 1, QStringLiteral("<o>w"), Caret::afterInsert(3)}));
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
