/*
 * Drives the Stickler HTML formatter end to end through a test window: each test opens the dialog
 * from its menu action, clicks named controls, presses OK, and then checks the document text, the
 * caret and what the scripted platform recorded. The anonymous helpers do the dialog handling:
 * openStickler triggers the menu and picks the visible dialog, runStickler clicks the given
 * choices and then Command1, and texts reduces recorded messages to their strings. Data-driven
 * slots pair a _data table with a test that fetches its columns. Answers and input strings are
 * queued on the platform before the run, so the dialog's question and prompts take them in order.
 */
#include "checking/stickler.h"
#include "checking/stickler_commands.h"
#include "feature_harness.h"
#include "find_control.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Harness = HarnessWith<SticklerCommands>;

namespace {

// Expected title on the Stickler's question, its url prompts and the no-selection notice; format
// checker messages carry an empty title instead, as formatChecker checks.
const QString entitler = QStringLiteral("Entitler 2.0");
const QString noSelection =
    QStringLiteral("Local checks require highlighted area.  Aborting local checks...");
const QString forbiddenQuestion =
    QStringLiteral("Forbidden Characters will change all ASCII characters (<>&#%) to their HTML "
                   "equivalents.  Are you sure?");

// The Stickler dialog of a test window, opened as the user opens it.
QDialog* openStickler(Harness& t) {
    // Triggering the action, rather than building the dialog, keeps the test on the path the menu
    // item and its F7 shortcut take.
    t.trigger("mnuStickler");
    // A dialog closed by its close box may not be gone yet; the one shown is the one in use.
    for (QDialog* dialog : t.window.findChildren<QDialog*>(QStringLiteral("Entitler"))) {
        if (dialog->isVisible())
            return dialog;
    }
    // qFatal stops the whole run rather than failing one test, since every later control lookup
    // needs this dialog.
    qFatal("no Stickler dialog");
}

void click(QDialog* dialog, const char* name) {
    // Going through QAbstractButton lets check boxes, option buttons and push buttons share one
    // helper, and click() emits the same signals a user's click would.
    control<QAbstractButton>(dialog, name)->click();
}

// Opens the dialog, clicks the named choices, and presses OK.
void runStickler(Harness& t, const QStringList& choices) {
    QDialog* dialog = openStickler(t);
    for (const QString& name : choices)
        click(dialog, qPrintable(name));
    // Command1 is OK, so the choices are all set before the dialog acts on them.
    click(dialog, "Command1");
}

// Keeps only each message's text, in order, so a whole run can be compared with one QStringList;
// titles, buttons and icons are checked separately where they matter.
QStringList texts(const QList<ScriptedPlatform::Message>& messages) {
    QStringList texts;
    for (const ScriptedPlatform::Message& message : messages)
        texts << message.text;
    return texts;
}

} // namespace

class TestStickler : public QObject {
    Q_OBJECT

  private slots:
    void dialogAsFirstShown();
    void choicesStayUntilTheCloseBox();
    void formatChecker_data();
    void formatChecker();
    void localConversions_data();
    void localConversions();
    void localChecksNeedASelection();
    void substitutions_data();
    void substitutions();
    void okWithNothingChosenWritesBack();
};

void TestStickler::dialogAsFirstShown() {
    Harness t;
    QAction* item = t.action(QStringLiteral("mnuStickler"));
    QCOMPARE(item->text(), QStringLiteral("&Stickler"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
    // Help mode does not stop it.
    t.helpMode = true;
    QDialog* dialog = openStickler(t);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Stickler HTML Formatter"));
    // Each control is checked for both its caption and being unchecked, so a default ticked choice
    // or a renamed control fails here.
    const QList<std::pair<const char*, const char*>> captions = {
        {"chk_Forbidden", "Forbidden Characters"},
        {"opt_AllCaps", "ALL CAPS"},
        {"opt_Lowercase", "lowercase"},
        {"chk_HRToImage", "Format <hr> to image"},
        {"chk_LIToImage", "Format <li> to image"},
        {"chk_FormatChecker", "Format Checker"},
        {"Command1", "OK"},
        {"Command2", "Cancel"}};
    for (const auto& [name, caption] : captions) {
        auto* button = control<QAbstractButton>(dialog, name);
        QCOMPARE(button->text(), QString::fromUtf8(caption));
        QVERIFY2(!button->isChecked(), name);
    }
    // Opening the dialog alone must not raise any message.
    QVERIFY(t.platform.messages.isEmpty());
}

void TestStickler::choicesStayUntilTheCloseBox() {
    Harness t;
    QDialog* dialog = openStickler(t);
    click(dialog, "opt_AllCaps");
    click(dialog, "opt_Lowercase");
    click(dialog, "chk_HRToImage");
    // The option buttons exclude each other, and clicking one again does not clear it.
    click(dialog, "opt_Lowercase");
    QVERIFY(!control<QRadioButton>(dialog, "opt_AllCaps")->isChecked());
    QVERIFY(control<QRadioButton>(dialog, "opt_Lowercase")->isChecked());

    // Command2 is Cancel; it and Escape below only hide the dialog, so the same object with its
    // choices comes back.
    click(dialog, "Command2");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(openStickler(t), dialog);
    QVERIFY(control<QCheckBox>(dialog, "chk_HRToImage")->isChecked());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());

    // chk_HRToImage is still ticked, so OK asks for an image url; queuing one gives that prompt
    // its answer.
    t.platform.inputs << QStringLiteral("x.gif");
    click(openStickler(t), "Command1");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(openStickler(t), dialog);
    QVERIFY(control<QRadioButton>(dialog, "opt_Lowercase")->isChecked());

    // QPointer becomes null once the closed dialog is deleted, which the wait at the end relies
    // on.
    QPointer<QDialog> closed = dialog;
    dialog->close();
    QDialog* fresh = openStickler(t);
    QVERIFY(fresh != dialog);
    QVERIFY(!control<QRadioButton>(fresh, "opt_Lowercase")->isChecked());
    QVERIFY(!control<QCheckBox>(fresh, "chk_HRToImage")->isChecked());
    // Deletion can come after close() returns, so this polls until it happens; the same delay is
    // why openStickler skips hidden dialogs.
    QTRY_VERIFY(closed.isNull());
}

void TestStickler::formatChecker_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("caret");
    // caret defaults to 0 because a run that does not stop still leaves the caret at the start,
    // moved from the 3 set in formatChecker.
    const auto row = [](const char* name, const char* text, QStringList messages, int caret = 0) {
        QTest::newRow(name) << QString::fromUtf8(text) << messages << caret;
    };
    row("closed tags",
        "<address>a</address><a href=x>x</a><b>b</b><blockquote></blockquote>"
        "<body></body><cite></cite><form action=y></form><h1></h1><head></head>"
        "<i></i><u>x</u><pre></pre>",
        {});
    row("link", "<a href=\"x\">", {"Unclosed HREF tag"});
    // A closing tag in capitals does not clear the open flag, so the link stays reported.
    row("anchor with /a in capitals", "<a name=x></A>", {"Unclosed HREF tag"});
    row("address sets link too", "<address>x</address>", {"Unclosed HREF tag"});
    row("bold", "<b>text", {"Unclosed bold tag"});
    // Only the lower-case tag sets a flag, so "<B>" is never reported.
    row("upper-case bold", "<B>text", {});
    row("blockquote", "<blockquote>", {"Unclosed blockquote tag"});
    row("body", "<body>", {"Unclosed body tag"});
    // An opening tag with attributes sets no flag here, unlike the links and forms above.
    row("body with attributes", "<body bgcolor=white>", {});
    row("cite", "<cite>", {"Unclosed cite tag"});
    row("form", "<form method=post>", {"Unclosed form"});
    row("heading", "<h3>", {"Unclosed heading tag"});
    row("head sets heading too", "<head>", {"Unclosed heading tag", "Unclosed header"});
    row("closing html clears heading", "<hr></html>", {});
    row("italic", "<i>", {"Unclosed italic tag"});
    row("underline", "<u>", {"Unclosed underline tag"});
    row("preformat", "<pre>", {"Unclosed preformat tag"});
    // Two openings and one closing report nothing, since each tag is a flag, not a count.
    row("flags, not counts", "<b><b></b>", {});
    // Tags are written in reverse, yet messages follow the checker's own fixed order.
    row("report in table order", "<pre><u><i><cite><body><blockquote><b><address><a>",
        {"Unclosed HREF tag", "Unclosed address tag", "Unclosed bold tag",
         "Unclosed blockquote tag", "Unclosed body tag", "Unclosed cite tag", "Unclosed italic tag",
         "Unclosed underline tag", "Unclosed preformat tag"});
    // The walk stops just after the second heading's "<": "<h1>a" fills 0 to 4, "<" is at 5, so
    // the caret lands on 6.
    row("nested headings", "<h1>a<h2>b", {"Nested Headings", "Unclosed heading tag"}, 6);
    row("html then head", "<html><head>", {"Nested Headings", "Unclosed heading tag"}, 7);
    row("upper-case html and head", "<HTML><HEAD>", {});
    // The "<" at 1 has no ">" after it, so the caret stops at 2, just past it.
    row("no ending before the end", "a<b", {"Tag has no ending character."}, 2);
    row("no ending before the next tag", "<a<b>", {"Tag has no ending character."}, 1);
    row("the walk's flags still reported", "<b>x<i>y<",
        {"Tag has no ending character.", "Unclosed bold tag", "Unclosed italic tag"}, 9);
    // From the "<" at 0 the next "<" at 7 comes before the ">" at 13, so the comment is treated as
    // an unended tag and the caret stops at 1.
    row("a < in a comment", "<!-- a < b -->", {"Tag has no ending character."}, 1);
}

void TestStickler::formatChecker() {
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    QFETCH(int, caret);
    Harness t;
    // Starting the caret at 3 shows the run moved it, even in rows where the checker finds
    // nothing.
    t.setText(text, 3);
    runStickler(t, {"chk_FormatChecker"});
    QCOMPARE(texts(t.platform.messages), messages);
    for (const ScriptedPlatform::Message& message : t.platform.messages) {
        QCOMPARE(message.title, QString());
        QCOMPARE(message.buttons, Platform::Buttons::Ok);
    }
    // The checker changes nothing; the caret marks where it stopped, if it did.
    QCOMPARE(t.doc().text(), text);
    QCOMPARE(t.doc().selStart(), caret);
}

void TestStickler::localConversions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("answerNo");
    QTest::addColumn<QString>("converted");
    const QStringList forbidden{"chk_Forbidden"};
    // Selection 1 to 3 covers "<b>" of "x<b>y"; the characters outside it are left as they are.
    QTest::newRow("entities") << "x<b>y" << 1 << 3 << forbidden << false << "x&lt;b&gt;y";
    // Capitals run after the entities, so the entity names themselves become "&LT;" and "&GT;".
    QTest::newRow("entities, then capitals")
        << "x<b>y" << 1 << 3 << QStringList{"chk_Forbidden", "opt_AllCaps"} << false
        << "x&LT;B&GT;y";
    QTest::newRow("every character") << "<<>" << 0 << 3 << forbidden << false << "&lt;&lt;&gt;";
    QTest::newRow("quote and ampersand")
        << "\"&amp;" << 0 << 6 << forbidden << false << "&quot;&amp;amp;";
    QTest::newRow("# and % stay") << "a#%b" << 1 << 2 << forbidden << false << "a#%b";
    // Length 8 covers the whole text; the CR and LF pairs and lone ones pass through unconverted.
    QTest::newRow("line ends stay")
        << "<\r\n>\n<\r>" << 0 << 8 << forbidden << false << "&lt;\r\n&gt;\n&lt;\r&gt;";
    // Selection "B<C>" with No answered: entities are skipped but lowercase still applies, giving
    // "Ab<c>D".
    QTest::newRow("answer No, lowercase")
        << "AB<C>D" << 1 << 4 << QStringList{"chk_Forbidden", "opt_Lowercase"} << true << "Ab<c>D";
    QTest::newRow("capitals only")
        << "abc" << 0 << 2 << QStringList{"opt_AllCaps"} << false << "ABc";
}

void TestStickler::localConversions() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, choices);
    QFETCH(bool, answerNo);
    Harness t;
    t.setText(text, selStart, selLength);
    // Rows with nothing queued still convert, so only a queued No turns the entities off.
    if (answerNo)
        t.platform.answers << Platform::Answer::No;
    runStickler(t, choices);
    QTEST(t.doc().text(), "converted");
    // Every run here leaves the caret at 0 and marks the document changed.
    QCOMPARE(t.doc().selStart(), 0);
    QVERIFY(t.doc().documentDirty());
    if (choices.contains("chk_Forbidden")) {
        QCOMPARE(t.platform.messages.size(), 1);
        const ScriptedPlatform::Message& question = t.platform.messages.first();
        QCOMPARE(question.text, forbiddenQuestion);
        QCOMPARE(question.title, entitler);
        QCOMPARE(question.buttons, Platform::Buttons::YesNo);
        QCOMPARE(question.icon, Platform::Icon::Question);
    } else {
        QVERIFY(t.platform.messages.isEmpty());
    }
}

void TestStickler::localChecksNeedASelection() {
    Harness t;
    // Caret at 2 with no length, so there is no highlighted area.
    t.setText(QStringLiteral("<b>x"), 2);
    runStickler(t, {"opt_AllCaps", "chk_FormatChecker"});
    // The local choice is refused with the notice, yet the document-wide checker still runs after
    // it; the text stays unchanged.
    QCOMPARE(texts(t.platform.messages), (QStringList{noSelection, "Unclosed bold tag"}));
    QCOMPARE(t.platform.messages.first().title, entitler);
    QCOMPARE(t.doc().text(), QStringLiteral("<b>x"));

    // Without a local choice there is nothing to abort.
    Harness u;
    u.setText(QStringLiteral("<b>x"), 2);
    runStickler(u, {"chk_FormatChecker"});
    QCOMPARE(texts(u.platform.messages), QStringList{"Unclosed bold tag"});
}

void TestStickler::substitutions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("replaced");
    const QStringList rules{"chk_HRToImage"};
    const QStringList items{"chk_LIToImage"};
    // The tag is found in capitals, and the prompt's answer becomes the src value.
    QTest::newRow("rule in capitals")
        << "<HR>" << rules << QStringList{"x.gif"} << "<img src=\"x.gif\">";
    QTest::newRow("last list item")
        << "a\r\n<li>" << items << QStringList{"b.gif"} << "a\r\n<img src=\"b.gif\">";
    // No inputs are queued, so each prompt yields an empty url and every case of "<hr>" gets
    // src="".
    QTest::newRow("cancelled") << "<hr>a<Hr>" << rules << QStringList{}
                               << "<img src=\"\">a<img src=\"\">";
    // Tags with attributes are not replaced, although both prompts are still asked and answered.
    QTest::newRow("tags with more stay")
        << "<hr size=2><li type=disc></li>" << QStringList{"chk_HRToImage", "chk_LIToImage"}
        << QStringList{"r", "l"} << "<hr size=2><li type=disc></li>";
    // The url holds "<HR>" itself, and the inserted text is not searched again, so each
    // replacement is done once.
    QTest::newRow("url holding the tag") << "<hr>1<hR>2" << rules << QStringList{"<HR>.gif"}
                                         << "<img src=\"<HR>.gif\">1<img src=\"<HR>.gif\">2";
    QTest::newRow("url holding a list item") << "<li>a<LI>" << items << QStringList{"x<li>"}
                                             << "<img src=\"x<li>\">a<img src=\"x<li>\">";
    QTest::newRow("both") << "<hr><li>" << QStringList{"chk_HRToImage", "chk_LIToImage"}
                          << QStringList{"r.gif", "l.gif"}
                          << "<img src=\"r.gif\"><img src=\"l.gif\">";
}

void TestStickler::substitutions() {
    QFETCH(QString, text);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, answers);
    Harness t;
    // Caret at 1; the run leaves it at 0, as checked below.
    t.setText(text, 1);
    for (const QString& answer : answers)
        t.platform.inputs << answer;
    runStickler(t, choices);
    QTEST(t.doc().text(), "replaced");
    QCOMPARE(t.doc().selStart(), 0);
    QStringList prompts;
    for (const ScriptedPlatform::Input& input : t.platform.prompts) {
        QCOMPARE(input.title, entitler);
        QCOMPARE(input.defaultText, QString());
        prompts << input.prompt;
    }
    QStringList expected;
    if (choices.contains("chk_HRToImage"))
        expected << QStringLiteral("Enter the image url to substitute for <hr>:");
    if (choices.contains("chk_LIToImage"))
        expected << QStringLiteral("Enter the image url to substite for <li>:");
    QCOMPARE(prompts, expected);
    QVERIFY(t.platform.messages.isEmpty());
}

void TestStickler::okWithNothingChosenWritesBack() {
    Harness t;
    // A selection of 4 and 2 is set so the run is seen to clear it to 0 and 0 even with no choice
    // ticked.
    t.setText(QStringLiteral("<p>text"), 4, 2);
    QDialog* dialog = openStickler(t);
    click(dialog, "Command1");
    QCOMPARE(t.doc().text(), QStringLiteral("<p>text"));
    QCOMPARE(t.doc().selStart(), 0);
    QCOMPARE(t.doc().selLength(), 0);
    // OK alone still writes the text back, so the document is marked changed although its text is
    // the same.
    QVERIFY(t.doc().documentDirty());
    QVERIFY(!dialog->isVisible());
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(t.platform.prompts.isEmpty());
}

QTEST_MAIN(TestStickler)
#include "test_stickler.moc"
