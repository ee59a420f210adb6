/*
 * Drives the Format Character dialog through the harness. mnuTextStyles shows the dialog, the
 * tests click or type the choices, and OK wraps the editor's current selection in opening and
 * closing tags. The dialog is looked up by object name and is the same object each time it is
 * shown, so its choices carry over from one showing to the next. Other tests depend on that:
 * `apply` fetches the dialog once and reshows it for each selection, and `backToNoHeading` checks
 * the earlier heading is still chosen. Cancel, Esc and Enter in the font size box are checked for
 * whether they edit the document and mark it dirty.
 */
#include "dialogs/character_commands.h"
#include "feature_harness.h"
#include "find_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Harness = HarnessWith<CharacterCommands>;

namespace {

// Returns null if no dialog with that object name exists under the main window; `dialogControls`
// checks for that before using it.
QDialog* characterDialog(Harness& t) {
    return t.window.findChild<QDialog*>(QStringLiteral("frm_TextStyles"));
}

// The ten effect boxes without chk_Menu, listed in the order their tags nest from the outside in.
const QStringList allNine = {"chk_Blinking",   "chk_Strikethru", "chk_Address",
                             "chk_BlockQuote", "chk_Cite",       "chk_Code",
                             "chk_Dir",        "chk_Keyboard",   "chk_Sample"};

} // namespace

class TestCharacterFormat : public QObject {
    Q_OBJECT

  private slots:
    void dialogControls() {
        Harness t;
        t.trigger("mnuTextStyles");
        QDialog* dialog = characterDialog(t);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Format Character"));
        // The title bar has no close button, so these tests close the dialog with OK, Cancel, Esc
        // or Enter.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("Font Size, 1-10"));
        auto* size = control<QComboBox>(dialog, "cmb_FontSize");
        QVERIFY(size->isEditable());
        QCOMPARE(size->count(), 0);
        QCOMPARE(size->currentText(), QString());
        const char* levels[] = {"One", "Two", "Three", "Four", "Five", "Six"};
        for (int i = 0; i < 6; ++i) {
            // The heading radios form an indexed set, opt_Heading(0) to opt_Heading(5), where
            // index i stands for level i + 1.
            const QByteArray name = QStringLiteral("opt_Heading(%1)").arg(i).toLatin1();
            auto* option = control<QRadioButton>(dialog, name.constData());
            QCOMPARE(option->text(), QStringLiteral("Heading Level ") + levels[i]);
            QVERIFY(!option->isChecked());
        }
        // No Heading is the starting choice, so a fresh dialog writes no heading tag.
        QVERIFY(control<QRadioButton>(dialog, "opt_NoHeading")->isChecked());
        const QStringList captions = {"Blinking",    "Strike",    "Address", "Quote", "Citation",
                                      "Source Code", "Directory", "Keys",    "Menu",  "Sample"};
        const QStringList boxes = {
            "chk_Blinking", "chk_Strikethru", "chk_Address",  "chk_BlockQuote", "chk_Cite",
            "chk_Code",     "chk_Dir",        "chk_Keyboard", "chk_Menu",       "chk_Sample"};
        for (int i = 0; i < boxes.size(); ++i) {
            auto* box = control<QCheckBox>(dialog, boxes[i].toLatin1().constData());
            QCOMPARE(box->text(), captions[i]);
            QVERIFY(!box->isChecked());
        }
        QCOMPARE(control<QCheckBox>(dialog, "chk_Centered")->text(), QStringLiteral("Centered"));
        QCOMPARE(control<QPushButton>(dialog, "btn_OK")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("Cancel"));
    }

    // Each row gives the choices to make and the tags expected before and after the selected text.
    // An empty opening tag means OK should leave the text alone.
    void apply_data() {
        QTest::addColumn<int>("heading");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<bool>("centered");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::newRow("nothing chosen") << 0 << "" << false << QStringList() << ""
                                        << "";
        QTest::newRow("font size 5") << 0 << "5" << false << QStringList() << "<font size= 5>"
                                     << "</font>";
        QTest::newRow("font size 1") << 0 << "1" << false << QStringList() << ""
                                     << "";
        QTest::newRow("font size 10") << 0 << "10" << false << QStringList() << ""
                                      << "";
        // A fractional size is written as typed.
        QTest::newRow("font size 2.5") << 0 << "2.5" << false << QStringList() << "<font size= 2.5>"
                                       << "</font>";
        QTest::newRow("font size not a number") << 0 << "big" << false << QStringList() << ""
                                                << "";
        // A heading replaces the font tag entirely, so the typed size 5 is dropped.
        QTest::newRow("heading 3 outranks font size")
            << 3 << "5" << false << QStringList() << "<h3>"
            << "</h3>";
        // Without a heading, centring adds a <center> tag inside the font tag. With a heading, it
        // becomes an ALIGN=CENTER attribute on the heading instead.
        QTest::newRow("centred without heading")
            << 0 << "4" << true << QStringList{"chk_Cite"} << "<font size= 4><center><cite>"
            << "</cite></center></font>";
        QTest::newRow("centred heading") << 6 << "" << true << QStringList() << "<h6 ALIGN=CENTER>"
                                         << "</h6>";
        // Keys is clicked before Blinking, yet blink stays outside kbd, so the nesting follows a
        // fixed order rather than the order of the clicks.
        QTest::newRow("heading, centred, blinking, keys")
            << 2 << "" << true << QStringList{"chk_Keyboard", "chk_Blinking"}
            << "<h2 ALIGN=CENTER><blink><kbd>"
            << "</kbd></blink></h2>";
        QTest::newRow("all nine effects")
            << 0 << "" << false << allNine
            << "<blink><strike><address><blockquote><cite><code><dir><kbd><samp>"
            << "</samp></kbd></dir></code></cite></blockquote></address></strike></blink>";
        // Menu nests between kbd and samp, in the same place it holds in the list of boxes.
        QTest::newRow("menu inside keys")
            << 0 << "" << false << QStringList{"chk_Keyboard", "chk_Menu", "chk_Sample"}
            << "<kbd><menu><samp>"
            << "</samp></menu></kbd>";
    }
    void apply() {
        QFETCH(int, heading);
        QFETCH(QString, fontSize);
        QFETCH(bool, centered);
        QFETCH(QStringList, effects);
        QFETCH(QString, open);
        QFETCH(QString, close);
        Harness t;
        t.trigger("mnuTextStyles");
        QDialog* dialog = characterDialog(t);
        // The text goes into the editable combo's line and is not added as a list item.
        QTest::keyClicks(control<QComboBox>(dialog, "cmb_FontSize"), fontSize);
        if (heading > 0) {
            // A row's heading n clicks opt_Heading(n - 1); for example, heading 3 clicks
            // opt_Heading(2).
            const QByteArray name = QStringLiteral("opt_Heading(%1)").arg(heading - 1).toLatin1();
            QTest::mouseClick(control<QRadioButton>(dialog, name.constData()), Qt::LeftButton);
        }
        if (centered)
            control<QCheckBox>(dialog, "chk_Centered")->click();
        for (const QString& box : effects)
            control<QCheckBox>(dialog, box.toLatin1().constData())->click();

        // Runs once with a selected word and once with an empty selection. It reuses the dialog
        // pointer fetched above, because triggering again reshows the same dialog with the same
        // choices.
        for (const QString& selection : {QStringLiteral("word"), QString()}) {
            // OK acts on the selection the editor has when it is pressed.
            t.setText(QStringLiteral("a ") + selection + QStringLiteral(" b"), 2,
                      static_cast<int>(selection.size()));
            t.trigger("mnuTextStyles");
            control<QPushButton>(dialog, "btn_OK")->click();
            QVERIFY(!dialog->isVisible());
            QCOMPARE(t.doc().text(), "a " + open + selection + close + " b");
            // The caret lands just after the opening tags with nothing selected. For "<h3>" that
            // is 2 + 4 = 6.
            QCOMPARE(t.doc().selStart(), 2 + open.size());
            QCOMPARE(t.doc().selLength(), 0);
            // Nothing to wrap leaves the document as it was saved.
            QCOMPARE(t.doc().documentDirty(), !open.isEmpty());
        }
    }

    void backToNoHeading() {
        Harness t;
        t.trigger("mnuTextStyles");
        QDialog* dialog = characterDialog(t);
        QTest::keyClicks(control<QComboBox>(dialog, "cmb_FontSize"), QStringLiteral("3"));
        // opt_Heading(1) is Heading Level Two. The first OK therefore writes <h2> and ignores the
        // typed size 3.
        control<QRadioButton>(dialog, "opt_Heading(1)")->click();
        t.setText(QStringLiteral("x"), 0, 1);
        control<QPushButton>(dialog, "btn_OK")->click();
        QCOMPARE(t.doc().text(), QStringLiteral("<h2>x</h2>"));

        // The choices are kept; "No Heading" brings the font size back into play.
        t.setText(QStringLiteral("y"), 0, 1);
        t.trigger("mnuTextStyles");
        // Triggering again finds the same dialog object, not a new one.
        QCOMPARE(characterDialog(t), dialog);
        QVERIFY(control<QRadioButton>(dialog, "opt_Heading(1)")->isChecked());
        control<QRadioButton>(dialog, "opt_NoHeading")->click();
        QVERIFY(!control<QRadioButton>(dialog, "opt_Heading(1)")->isChecked());
        control<QPushButton>(dialog, "btn_OK")->click();
        QCOMPARE(t.doc().text(), QStringLiteral("<font size= 3>y</font>"));
    }

    // Command1 is the Cancel button. Both Cancel and Esc close the dialog without editing, yet the
    // boxes keep what was clicked.
    void cancel() {
        Harness t;
        t.setText(QStringLiteral("abc"), 1, 1);
        t.trigger("mnuTextStyles");
        QDialog* dialog = characterDialog(t);
        control<QCheckBox>(dialog, "chk_Code")->click();
        control<QPushButton>(dialog, "Command1")->click();
        QVERIFY(!dialog->isVisible());
        t.trigger("mnuTextStyles");
        QVERIFY(control<QCheckBox>(dialog, "chk_Code")->isChecked());
        QTest::keyClick(control<QCheckBox>(dialog, "chk_Code"), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("abc"));
        // The selection made before the dialog opened is left unchanged.
        QCOMPARE(t.doc().selLength(), 1);
        QVERIFY(!t.doc().documentDirty());
    }

    // Return in the font size box accepts the dialog as OK does, and the typed size does not
    // become a list entry.
    void enterInFontSize() {
        Harness t;
        t.setText(QStringLiteral("w"), 0, 1);
        t.trigger("mnuTextStyles");
        QDialog* dialog = characterDialog(t);
        auto* size = control<QComboBox>(dialog, "cmb_FontSize");
        QTest::keyClicks(size, QStringLiteral("7"));
        QTest::keyClick(size, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("<font size= 7>w</font>"));
        QCOMPARE(size->count(), 0);
    }
};

QTEST_MAIN(TestCharacterFormat)
#include "test_character_format.moc"
