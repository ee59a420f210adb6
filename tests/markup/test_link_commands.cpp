/*
 * Tests the link, anchor and image commands. The tag builders are checked for exact output,
 * including values passed through as typed, and each command's dialog is driven by clicks and
 * keys. The link, anchor and image dialogs stay open while the editor text changes, and OK acts on
 * the text and selection present when it is pressed. The tests pin down each dialog's lifetime
 * rules: which keys act as OK, which entries survive Cancel or a later showing, and which dialog
 * is deleted once used. Help mode shows a message for link and image but is ignored by the anchor
 * command.
 */
#include "feature_harness.h"
#include "find_control.h"
#include "markup/link_commands.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Harness = HarnessWith<LinkCommands>;

namespace {

// Looks a dialog up by object name among the window's children; the result is null when that
// dialog does not exist.
QDialog* dialog(Harness& t, const char* name) {
    return t.window.findChild<QDialog*>(QString::fromLatin1(name));
}

// Shorthand for the push buttons, which these dialogs name Command1 for OK and Command2 for
// Cancel, or btn_OK and btn_Cancel in the anchor dialog.
QPushButton* button(QDialog* dialog, const char* name) {
    return control<QPushButton>(dialog, name);
}

} // namespace

class TestLinkCommands : public QObject {
    Q_OBJECT

  private slots:
    void tags_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        QTest::newRow("link") << linkOpeningTag(QStringLiteral("page.htm"))
                              << "<A HREF=\"page.htm\">";
        QTest::newRow("anchor") << anchorOpeningTag(QStringLiteral("top")) << "<A NAME=\"top\">";
        QTest::newRow("image") << imageTag(QStringLiteral("pic.gif"), QString())
                               << "<IMG SRC=\"pic.gif\">";
        QTest::newRow("image centered")
            << imageTag(QStringLiteral("pic.gif"), QStringLiteral("center"))
            << "<IMG SRC=\"pic.gif\" align=center>";
        // A quote in the value is not escaped; the tag is built from the text as typed.
        QTest::newRow("as typed") << linkOpeningTag(QStringLiteral("a\" b"))
                                  << "<A HREF=\"a\" b\">";
    }
    void tags() {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        QCOMPARE(tag, expected);
    }

    void linkDialog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("selection")
            << "go here now" << 3 << 4 << "go <A HREF=\"page.htm\">here</A> now" << 22;
        // With no selection the pair is empty and the caret sits between the tags: 1 + 19 = 20.
        QTest::newRow("nothing selected") << "ab" << 1 << 0 << "a<A HREF=\"page.htm\"></A>b" << 20;
    }
    void linkDialog() {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Harness t;
        t.button(QStringLiteral("btn_Link"))->click();
        QDialog* link = dialog(t, "frm_Link");
        QVERIFY(link && link->isVisible());
        QCOMPARE(link->windowTitle(), QStringLiteral("URL Link Builder"));
        QCOMPARE(control<QLabel>(link, "Label1(0)")->text(),
                 QStringLiteral("URL:  <resource>://<server>/<path>/<file>"));
        QCOMPARE(control<QLabel>(link, "Label1(1)")->text(),
                 QStringLiteral("Anchor:  #<anchorname>"));
        // OK starts disabled and is enabled only once the URL box has text.
        QVERIFY(!button(link, "Command1")->isEnabled());
        QTest::keyClicks(control<QLineEdit>(link, "txt_Resource"), QStringLiteral("page.htm"));
        QVERIFY(button(link, "Command1")->isEnabled());

        // OK acts on the text and selection the editor has when it is pressed.
        t.setText(text, selStart, selLength);
        button(link, "Command1")->click();
        QVERIFY(!link->isVisible());
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), caret);
        QCOMPARE(t.doc().selLength(), 0);
    }

    void linkKeysAndLifetime() {
        Harness t;
        t.trigger("mnuInsertLink");
        QDialog* link = dialog(t, "frm_Link");
        auto* box = control<QLineEdit>(link, "txt_Resource");
        // Return on an empty URL does nothing and keeps the dialog open.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(link->isVisible());
        QCOMPARE(t.doc().text(), QString());

        QTest::keyClicks(box, QStringLiteral("a.htm"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!link->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("<A HREF=\"a.htm\"></A>"));

        // The URL survives for the next link; Ctrl+Enter acts as OK too.
        t.setText(QString());
        t.trigger("mnuInsertLink");
        // The same dialog object is shown again, still holding the previous URL.
        QCOMPARE(dialog(t, "frm_Link"), link);
        QCOMPARE(box->text(), QStringLiteral("a.htm"));
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QStringLiteral("<A HREF=\"a.htm\"></A>"));

        // Cancel and Esc leave the document and the URL alone.
        t.setText(QStringLiteral("x"));
        t.trigger("mnuInsertLink");
        // Command2 is Cancel; it hides the dialog without inserting anything or clearing the URL.
        button(link, "Command2")->click();
        QVERIFY(!link->isVisible());
        t.trigger("mnuInsertLink");
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!link->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("x"));
        QCOMPARE(box->text(), QStringLiteral("a.htm"));
    }

    void anchorDialog() {
        Harness t;
        t.setText(QStringLiteral("see this"), 4, 4);
        t.button(QStringLiteral("btn_Anchor"))->click();
        QDialog* anchor = dialog(t, "frm_Anchor");
        QVERIFY(anchor && anchor->isVisible());
        QCOMPARE(anchor->windowTitle(), QStringLiteral("Create Anchor"));
        QVERIFY(anchor->findChild<QFrame*>(QStringLiteral("Line3")));
        // The very first showing starts with OK enabled on an empty name.
        QVERIFY(button(anchor, "btn_OK")->isEnabled());
        // An empty name still gives a wrapped anchor; the caret goes just past <A NAME="">, 4 + 11
        // = 15.
        button(anchor, "btn_OK")->click();
        QVERIFY(!anchor->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("see <A NAME=\"\">this</A>"));
        QCOMPARE(t.doc().selStart(), 15);

        // After OK the box is empty and OK disabled until a name is typed.
        t.trigger("mnuInsertAnchor");
        auto* box = control<QLineEdit>(anchor, "txt_Anchor");
        QCOMPARE(box->text(), QString());
        QVERIFY(!button(anchor, "btn_OK")->isEnabled());
        QTest::keyClicks(box, QStringLiteral("top"));
        QVERIFY(button(anchor, "btn_OK")->isEnabled());
        t.setText(QStringLiteral("ab"), 1);
        button(anchor, "btn_OK")->click();
        QCOMPARE(t.doc().text(), QStringLiteral("a<A NAME=\"top\"></A>b"));
        // A new text of "ab" with the caret at 1 gives 1 + 14 for <A NAME="top"> = 15.
        QCOMPARE(t.doc().selStart(), 15);

        // Cancel empties the box, so the next showing has OK disabled.
        t.trigger("mnuInsertAnchor");
        QTest::keyClicks(box, QStringLiteral("mid"));
        // Unlike the link dialog, Cancel here clears the typed name.
        button(anchor, "btn_Cancel")->click();
        QVERIFY(!anchor->isVisible());
        t.trigger("mnuInsertAnchor");
        QCOMPARE(box->text(), QString());
        QVERIFY(!button(anchor, "btn_OK")->isEnabled());
        QCOMPARE(t.doc().text(), QStringLiteral("a<A NAME=\"top\"></A>b"));
    }

    void imageDialog_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("tag");
        QTest::newRow("no option") << QString() << "<IMG SRC=\"pic.gif\">";
        QTest::newRow("left") << "opt_Left"
                              << "<IMG SRC=\"pic.gif\" align=left>";
        QTest::newRow("center") << "opt_Center"
                                << "<IMG SRC=\"pic.gif\" align=center>";
        QTest::newRow("right") << "opt_Right"
                               << "<IMG SRC=\"pic.gif\" align=right>";
    }
    void imageDialog() {
        QFETCH(QString, option);
        QFETCH(QString, tag);
        Harness t;
        t.trigger("mnuInsertImage");
        QDialog* image = dialog(t, "frm_Image");
        QVERIFY(image && image->isVisible());
        QCOMPARE(image->windowTitle(), QStringLiteral("Imbedded GIF"));
        QCOMPARE(control<QLabel>(image, "Label1(0)")->text(),
                 QStringLiteral("<resource>://<server>/<path>/<file>"));
        QVERIFY(!button(image, "Command1")->isEnabled());
        QTest::keyClicks(control<QLineEdit>(image, "txt_Resource"), QStringLiteral("pic.gif"));
        // Left, Center and Right add an align attribute; with none chosen the tag has only SRC.
        if (!option.isEmpty())
            control<QRadioButton>(image, option.toLatin1().constData())->click();

        // The tag goes before a selection, which stays in the text.
        t.setText(QStringLiteral("abcd"), 1, 2);
        button(image, "Command1")->click();
        QCOMPARE(t.doc().text(), QStringLiteral("a") + tag + QStringLiteral("bcd"));
        // The caret moves to just past the tag, before the kept selection, which collapses.
        QCOMPARE(t.doc().selStart(), 1 + tag.size());
        QCOMPARE(t.doc().selLength(), 0);
    }

    void imageLifetime() {
        Harness t;
        t.button(QStringLiteral("btn_Picture"))->click();
        // A QPointer is used because this dialog is expected to be deleted; it turns null once
        // that happens.
        QPointer<QDialog> image = dialog(t, "frm_Image");
        auto* box = control<QLineEdit>(image, "txt_Resource");
        // Return with an empty URL inserts nothing.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(t.doc().text(), QString());
        QTest::keyClicks(box, QStringLiteral("a.gif"));
        control<QRadioButton>(image, "opt_Right")->click();

        // Cancel keeps the entries for the next showing.
        button(image, "Command2")->click();
        QVERIFY(!image->isVisible());
        t.trigger("mnuInsertImage");
        QCOMPARE(dialog(t, "frm_Image"), image.data());
        // After Cancel the same object comes back with the URL and the Right choice still set.
        QCOMPARE(box->text(), QStringLiteral("a.gif"));
        QVERIFY(control<QRadioButton>(image, "opt_Right")->isChecked());

        // Ctrl+Enter does nothing here; Enter acts as OK, which ends the dialog.
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QString());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(t.doc().text(), QStringLiteral("<IMG SRC=\"a.gif\" align=right>"));
        // Runs pending deleteLater calls; OK ended this dialog for good, unlike the link dialog,
        // which is only hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(image.isNull());

        t.trigger("mnuInsertImage");
        QDialog* fresh = dialog(t, "frm_Image");
        QVERIFY(fresh && fresh->isVisible());
        // The new dialog starts blank: no URL, no alignment chosen, OK disabled.
        QCOMPARE(control<QLineEdit>(fresh, "txt_Resource")->text(), QString());
        QVERIFY(!control<QRadioButton>(fresh, "opt_Left")->isChecked());
        QVERIFY(!control<QRadioButton>(fresh, "opt_Center")->isChecked());
        QVERIFY(!control<QRadioButton>(fresh, "opt_Right")->isChecked());
        QVERIFY(!button(fresh, "Command1")->isEnabled());
    }

    void helpMode_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dialogName");
        const QString link = QStringLiteral(
            "The Add Link Button allows you to create a HyperText Link to another server or "
            "file.");
        const QString image = QStringLiteral(
            "The Insert GIF Button allows you to insert a GIF file into your HTML Documents.");
        QTest::newRow("link button") << "btn_Link" << link << "frm_Link";
        QTest::newRow("link menu") << "mnuInsertLink" << link << "frm_Link";
        QTest::newRow("image button") << "btn_Picture" << image << "frm_Image";
        QTest::newRow("image menu") << "mnuInsertImage" << image << "frm_Image";
        // The anchor command ignores help mode: it shows no message and opens its dialog.
        QTest::newRow("anchor still opens") << "btn_Anchor" << QString() << "frm_Anchor";
    }
    void helpMode() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(QString, dialogName);
        Harness t;
        t.helpMode = true;
        t.run(command);
        QDialog* shown = t.window.findChild<QDialog*>(dialogName);
        if (message.isEmpty()) {
            QVERIFY(t.platform.messages.isEmpty());
            QVERIFY(shown && shown->isVisible());
        } else {
            QCOMPARE(t.platform.messages.size(), 1);
            QCOMPARE(t.platform.messages[0].text, message);
            QCOMPARE(t.platform.messages[0].title, QString());
            // For link and image, help mode shows the explanation instead, and no dialog is
            // created.
            QVERIFY(!shown);
        }
    }
};

QTEST_MAIN(TestLinkCommands)
#include "test_link_commands.moc"
