/*
 * Tests the list commands in two ways: through a harness window, by clicking its buttons and
 * triggering its menu actions, and by calling the pure edit builders `listItemEdit`,
 * `replaceListItemTags` and `bulletsToImagesEdit` directly. The pure edits are applied to a text
 * with `applied()`, which returns the resulting text and caret. The harness owns a scripted
 * platform. Tests queue inputs and answers there before a command runs, then read back the
 * prompts, messages and help topics it recorded. Every slot builds its own harness, so no state
 * carries between rows.
 */
#include "applied_edit.h"
#include "feature_harness.h"
#include "markup/list_commands.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using Harness = HarnessWith<ListCommands>;

namespace {

// The four bullet-type menu items, in menu order. Index 0 is the item that starts ticked in a
// fresh harness, as the "initial" row checks.
const QStringList bulletItems = {QStringLiteral("mnuStandardLI"), QStringLiteral("mnuDiscLI"),
                                 QStringLiteral("mnuSquareLI"), QStringLiteral("mnuCircleLI")};

// Returns the ticked bullet items in `bulletItems` order. Comparing the result with a one-element
// list proves that exactly one item is ticked.
QStringList ticked(Harness& t) {
    QStringList on;
    for (const QString& item : bulletItems) {
        if (t.action(item)->isChecked())
            on << item;
    }
    return on;
}

// The command of the start-list button runs when a mouse button goes down on it.
void pressStartList(Harness& t, Qt::MouseButton mouseButton = Qt::LeftButton) {
    // Releases after pressing so the button is not left down for the next step. The command has
    // already run on the press.
    PictureButton* button = t.button(QStringLiteral("btn_StartList"));
    QTest::mousePress(button, mouseButton);
    QTest::mouseRelease(button, mouseButton);
}

} // namespace

class TestListCommands : public QObject {
    Q_OBJECT

  private slots:
    // An empty item means no menu item is triggered, so the row checks the default bullet type and
    // its plain `<ul>` tag.
    void startListByBulletType_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("openingTag");
        QTest::newRow("initial") << QString() << "<ul>";
        QTest::newRow("Standard") << "mnuStandardLI"
                                  << "<ul>";
        QTest::newRow("Disc") << "mnuDiscLI"
                              << "<ul type=disc>";
        QTest::newRow("Square") << "mnuSquareLI"
                                << "<ul type=square>";
        QTest::newRow("Circle") << "mnuCircleLI"
                                << "<ul type=circle>";
    }
    // `setText("abcd", 2, 1)` selects "c", but the list goes in at the selection start and "cd"
    // stays after it. For Disc, before is "ab<ul type=disc>\r\n", 2 + 14 + 2 = 18 characters, so
    // the caret lands on the empty line between the tags.
    void startListByBulletType() {
        QFETCH(QString, item);
        QFETCH(QString, openingTag);
        Harness t;
        if (!item.isEmpty())
            t.action(item)->trigger();
        // The ticked item is the one just triggered, or the first item when none was triggered.
        QCOMPARE(ticked(t), QStringList{item.isEmpty() ? bulletItems[0] : item});
        t.setText(QStringLiteral("abcd"), 2, 1);
        pressStartList(t);
        const QString before = QStringLiteral("ab") + openingTag + QStringLiteral("\r\n");
        QCOMPARE(t.doc().text(), before + QStringLiteral("\r\n</ul>cd"));
        QCOMPARE(t.doc().selStart(), before.size());
        QCOMPARE(t.doc().selLength(), 0);
    }

    // Checks the text between press and release to show that the press alone does the insertion.
    void startListActsOnPress() {
        Harness t;
        PictureButton* button = t.button(QStringLiteral("btn_StartList"));
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(t.doc().text(), QStringLiteral("<ul>\r\n\r\n</ul>"));
        QTest::mouseRelease(button, Qt::LeftButton);
        // The release (the click) adds nothing; a middle-button press acts too.
        QCOMPARE(t.doc().text(), QStringLiteral("<ul>\r\n\r\n</ul>"));
        // Clears the text so the middle-button press is judged on its own output.
        t.setText(QString());
        pressStartList(t, Qt::MiddleButton);
        QCOMPARE(t.doc().text(), QStringLiteral("<ul>\r\n\r\n</ul>"));
    }

    // In help mode the press shows a single message and makes no edit.
    void startListHelpLeavesButtonUp() {
        Harness t;
        t.helpMode = true;
        PictureButton* button = t.button(QStringLiteral("btn_StartList"));
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(t.platform.messages.size(), 1);
        // The message box takes the release, so the press must not leave the button down.
        QVERIFY(!button->isDown());
        QCOMPARE(t.doc().text(), QString());
    }

    void bulletChosenTwiceStaysTicked() {
        Harness t;
        // Choosing an item twice keeps exactly that one ticked.
        t.trigger("mnuSquareLI");
        // A second trigger of an item that is already ticked must neither untick it nor tick
        // another.
        t.trigger("mnuSquareLI");
        QCOMPARE(ticked(t), QStringList{QStringLiteral("mnuSquareLI")});
    }

    // The selected "cd" is kept after the list. The caret goes to 2 + 6, just past "ab<ol>\r\n",
    // where "<ol>" is 4 characters and the line end is 2.
    void orderedList() {
        Harness t;
        t.setText(QStringLiteral("abcd"), 2, 2);
        t.button(QStringLiteral("btn_StartOrderedList"))->click();
        QCOMPARE(t.doc().text(), QStringLiteral("ab<ol>\r\n\r\n</ol>cd"));
        QCOMPARE(t.doc().selStart(), 2 + 6);
    }

    // A line end is inserted before "<li>" unless the caret already follows one. "start of text"
    // gives "\r\n<li>ab" with caret 2 + 4 = 6, while "after CR LF" adds only the tag, giving caret
    // 3 + 4 = 7. A lone CR or LF before the caret counts as a line end too. The lineEnd column
    // chooses what is inserted.
    void listItem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("newCaret");
        QTest::newRow("start of text") << "ab" << 0 << "\r\n"
                                       << "\r\n<li>ab" << 6;
        QTest::newRow("middle of line") << "ab" << 1 << "\r\n"
                                        << "a\r\n<li>b" << 7;
        QTest::newRow("end of text") << "ab" << 2 << "\r\n"
                                     << "ab\r\n<li>" << 8;
        QTest::newRow("after CR LF") << "a\r\nb" << 3 << "\r\n"
                                     << "a\r\n<li>b" << 7;
        QTest::newRow("after LF") << "a\nb" << 2 << "\n"
                                  << "a\n<li>b" << 6;
        QTest::newRow("LF text, middle") << "ab" << 1 << "\n"
                                         << "a\n<li>b" << 6;
        QTest::newRow("after bare CR") << "a\rb" << 2 << "\r"
                                       << "a\r<li>b" << 6;
    }
    // `listItemEdit` receives the caret, the text on each side of it and the line end. `applied`
    // runs the edit on the text and reports the new caret.
    void listItem() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, lineEnd);
        QFETCH(QString, expected);
        QFETCH(int, newCaret);
        const Applied edit =
            applied(text, caret, listItemEdit(caret, text.left(caret), text.mid(caret), lineEnd));
        QCOMPARE(edit.text, expected);
        QCOMPARE(edit.caret, newCaret);
    }

    // `setText` selects "yz", whose line starts at 3, so the menu inserts only "<li>" and the
    // caret lands at 7. That caret follows "<li>" and not a line end, so the button then adds
    // "\r\n<li>", moving the caret to 7 + 2 + 4 = 13.
    void listItemFromWindow() {
        Harness t;
        t.setText(QStringLiteral("x\r\nyz"), 3, 2);
        t.trigger("mnuInsertLi");
        QCOMPARE(t.doc().text(), QStringLiteral("x\r\n<li>yz"));
        QCOMPARE(t.doc().selStart(), 7);
        t.button(QStringLiteral("btn_Bullets"))->click();
        QCOMPARE(t.doc().text(), QStringLiteral("x\r\n<li>\r\n<li>yz"));
        QCOMPARE(t.doc().selStart(), 13);
    }

    // Only the exact four characters "<li>", in any case, are replaced. A tag with attributes or a
    // space, a "</li>" and a cut-off "<li" stay as they are. In "<<li>li>>" only the inner match
    // goes, and the leftover "<" and "li>" are not joined into a new tag.
    void replaceTags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three items") << "<ul>\n<li>a\n<li>b\n<li>c\n</ul>"
                                     << "<ul>\n[R]a\n[R]b\n[R]c\n</ul>";
        QTest::newRow("first and last") << "<li>x<li>"
                                        << "[R]x[R]";
        QTest::newRow("any case") << "<LI>a<Li>b<lI>c"
                                  << "[R]a[R]b[R]c";
        QTest::newRow("not with attributes") << "<li type=a>a<li >b</li>"
                                             << "<li type=a>a<li >b</li>";
        QTest::newRow("adjacent") << "<li><li>"
                                  << "[R][R]";
        QTest::newRow("inside a longer run") << "<<li>li>>"
                                             << "<[R]li>>";
        QTest::newRow("none") << "plain"
                              << "plain";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("cut short") << "<li"
                                   << "<li";
    }
    // "[R]" makes each replacement easy to see in the expected string.
    void replaceTags() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(replaceListItemTags(text, QStringLiteral("[R]")), expected);
    }

    // The one pass gives what replacing the first "<li>" again and again gives.
    void replaceTagsMatchesRepeatedSearch_data() {
        // Each row mixes broken, nested or repeated tags, so a single pass and the reference loop
        // could differ if matches were found wrongly.
        QTest::addColumn<QString>("text");
        QTest::newRow("nested brackets") << "<<li><li>>li><LI";
        QTest::newRow("split tag") << "<l<li>i><li";
        QTest::newRow("lines") << "<ul>\r\n<li>a\r\n<Li>b</li>\r\n</ul>\r\n<li>";
        QTest::newRow("many") << QStringLiteral("x<li>").repeated(50);
    }
    // The reference searches from 0 after every replacement. This loop ends only because the
    // replacement holds no "<li>".
    void replaceTagsMatchesRepeatedSearch() {
        QFETCH(QString, text);
        const QString replacement =
            QStringLiteral("<br clear=all><img src=\"b.gif\" align=left>\r\n");
        QString repeated = text;
        // `indexOf` with `Qt::CaseInsensitive` matches "<LI>" and "<Li>" too, in the same way as
        // `replaceListItemTags`.
        for (qsizetype at;
             (at = repeated.indexOf(QStringLiteral("<li>"), 0, Qt::CaseInsensitive)) >= 0;)
            repeated.replace(at, 4, replacement);
        QCOMPARE(replaceListItemTags(text, replacement), repeated);
    }

    // A replacement that holds "<li>" itself is not searched again, so the command ends.
    void replacementHoldingTheTagEnds() {
        // A url that itself holds "<LI>" shows that the inserted text is skipped and not searched
        // again, so the edit stops after the two original tags.
        const QString text = QStringLiteral("a<li>b<LI>c");
        // `true` asks for the wrapping image form, which is "<br>" plus the image and the line
        // end. Caret 1 sits just before the first tag and stays at 1.
        const Applied edit = applied(
            text, 1,
            bulletsToImagesEdit(text, QStringLiteral("x<LI>y.gif"), true, QStringLiteral("\r\n")));
        const QString r = QStringLiteral("<br><img src=\"x<LI>y.gif\">\r\n");
        QCOMPARE(edit.text,
                 QStringLiteral("a") + r + QStringLiteral("b") + r + QStringLiteral("c"));
        QCOMPARE(edit.caret, 1);
    }

    // A Yes answer gives the wrapping form "<br><img ...>". A No answer gives "<br clear=all>"
    // plus "align=left". An empty url, as from a cancelled box, still inserts `src=""`.
    void bulletsToImages_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("image");
        QTest::newRow("wrap") << "dot.gif" << static_cast<int>(Platform::Answer::Yes)
                              << "<br><img src=\"dot.gif\">";
        QTest::newRow("no wrap") << "dot.gif" << static_cast<int>(Platform::Answer::No)
                                 << "<br clear=all><img src=\"dot.gif\" align=left>";
        QTest::newRow("cancelled url")
            << "" << static_cast<int>(Platform::Answer::Yes) << "<br><img src=\"\">";
    }
    // The three tags become images with "\r\n" after each. The caret keeps the number 12 and the
    // selection collapses, even though the text before it has grown.
    void bulletsToImages() {
        QFETCH(QString, url);
        QFETCH(int, answer);
        QFETCH(QString, image);
        Harness t;
        // The url is asked for first and the wrap question second, so one input and one answer are
        // queued.
        t.platform.inputs.enqueue(url);
        t.platform.answers.enqueue(static_cast<Platform::Answer>(answer));
        t.setText(QStringLiteral("<li>one\r\n<li>two\r\n<LI>three"), 12, 3);
        t.button(QStringLiteral("btn_LIPicture"))->click();

        QCOMPARE(t.platform.prompts.size(), 1);
        QCOMPARE(t.platform.prompts[0].prompt,
                 QStringLiteral("Enter the image url to substite for <li>:"));
        QCOMPARE(t.platform.prompts[0].title, QStringLiteral("Entitler 2.0"));
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text,
                 QStringLiteral("Do you want the bullets to wrap images?"));
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::YesNo);
        QCOMPARE(t.platform.messages[0].icon, Platform::Icon::Question);

        const QString r = image + QStringLiteral("\r\n");
        QCOMPARE(t.doc().text(), r + QStringLiteral("one\r\n") + r + QStringLiteral("two\r\n") + r +
                                     QStringLiteral("three"));
        QCOMPARE(t.doc().selStart(), 12);
        QCOMPARE(t.doc().selLength(), 0);
    }

    // With no "<li>" in the text, both questions are still asked, yet the text stays clean. Only
    // the selection collapses, from 3..5 to 3.
    void bulletsToImagesWithoutItems() {
        Harness t;
        t.platform.inputs.enqueue(QStringLiteral("dot.gif"));
        t.setText(QStringLiteral("no items here"), 3, 2);
        t.button(QStringLiteral("btn_LIPicture"))->click();
        QCOMPARE(t.platform.prompts.size(), 1);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.doc().text(), QStringLiteral("no items here"));
        QCOMPARE(t.doc().selStart(), 3);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(!t.doc().documentDirty());
    }

    // The list-item button and menu share one help message, held in `listItem`.
    void helpMode_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString listItem = QStringLiteral(
            "The Add List Item Button allows you to add a \"bullet\" in your HTML Documents.  "
            "Must be proceeded by the Start List button.");
        QTest::newRow("start list")
            << "btn_StartList"
            << "The Start List Button starts an un-ordered list in your HTML Documents.  Must "
               "proceed the Add List Item Button.";
        QTest::newRow("ordered list")
            << "btn_StartOrderedList"
            << "The Start Ordered List Button starts an ordered, or numbered, list in your HTML "
               "Documents.  Must proceed the Add List Item Button.";
        QTest::newRow("list item button") << "btn_Bullets" << listItem;
        QTest::newRow("list item menu") << "mnuInsertLi" << listItem;
    }
    // `run` triggers the named button or menu item. In help mode each command shows one untitled
    // message and leaves the text unchanged and clean.
    void helpMode() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        Harness t;
        t.setText(QStringLiteral("abc"), 1);
        t.helpMode = true;
        t.run(command);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, message);
        QCOMPARE(t.platform.messages[0].title, QString());
        QCOMPARE(t.doc().text(), QStringLiteral("abc"));
        QVERIFY(!t.doc().documentDirty());
    }

    // No input or answer is queued, so the url comes back empty and the wrapping form is used. The
    // tag is still replaced even though help mode is on.
    void bulletsToImagesIgnoresHelpMode() {
        Harness t;
        t.helpMode = true;
        t.setText(QStringLiteral("<li>"));
        t.button(QStringLiteral("btn_LIPicture"))->click();
        QCOMPARE(t.doc().text(), QStringLiteral("<br><img src=\"\">\r\n"));
    }
};

QTEST_MAIN(TestListCommands)
#include "test_list_commands.moc"
