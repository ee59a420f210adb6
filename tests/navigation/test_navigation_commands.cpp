/*
 * Tests the tag commands (select tag, erase tag, jump to anchor) and the search commands (find,
 * find next, search and replace) on a harness built with both command sets. Texts are given with
 * markers: `MarkedText` strips "|" to give the caret and "^" to give an expected mark. Each test
 * queues answers on the scripted platform, triggers menu items, buttons or shortcuts, and compares
 * the text, the selection, the dirty flag, beeps, prompts and messages. Find and find next share a
 * search string that a cancelled find or a completed replace empties.
 */
#include "feature_harness.h"
#include "marked_text.h"
#include "navigation/navigation_commands.h"

#include <QSignalSpy>
#include <QTest>

using Harness = HarnessWith<TagCommands, SearchCommands>;

namespace {

// Puts a marked text in: "|" is the caret.
void setMarked(Harness& w, const QString& marked, int selLength = 0) {
    // Only the caret comes from the marker. The selection length is given separately because a
    // marker cannot show it.
    const MarkedText in(marked);
    w.setText(in.text, in.caret, selLength);
}

// A titled message adds a "(titled X)" entry after its text. No expected list here holds such an
// entry, so every comparison also checks that the message has no title.
QStringList messageTexts(const ScriptedPlatform& platform) {
    QStringList texts;
    for (const ScriptedPlatform::Message& message : platform.messages) {
        texts << message.text;
        // Every message here carries the program's title.
        if (!message.title.isEmpty())
            texts << QStringLiteral("(titled %1)").arg(message.title);
    }
    return texts;
}

// Returns the prompt of each input box in the order the boxes were shown.
QStringList promptTexts(const ScriptedPlatform& platform) {
    QStringList texts;
    for (const ScriptedPlatform::Input& input : platform.prompts)
        texts << input.prompt;
    return texts;
}

} // namespace

class TestNavigationCommands : public QObject {
    Q_OBJECT
  private slots:
    void selectTagSelectsOrReports_data();
    void selectTagSelectsOrReports();
    void eraseTagFromButtonAndMenu_data();
    void eraseTagFromButtonAndMenu();
    void eraseTagReportsAndBeeps_data();
    void eraseTagReportsAndBeeps();
    void eraseTagGivesHelpInHelpMode();
    void jumpToAnchorMovesCaretOrBeeps();
    void findSelectsNextOccurrence();
    void findStartsAfterSelection();
    void findNextStepsThenReportsNotFound();
    void findNextWithoutSearchStringDoesNothing();
    void replaceReplacesEveryOccurrence();
    void replaceCases_data();
    void replaceCases();
    void undoAfterReplaceTakesBackTheWholeReplace();
    void commandsWorkBeyondSixteenBitOffsets();
    void replaceThatWouldOutgrowTheDocumentIsRefused();
    void shortcutsReachCommandsFromText1_data();
    void shortcutsReachCommandsFromText1();
};

// In "<b>wo|rd</b>" the nearest '<' before the caret is at 0 and the '>' after it ends "</b>", so
// all 11 characters are selected. With no '>' after the caret, the caret moves to the '<' at 2
// before the report.
void TestNavigationCommands::selectTagSelectsOrReports_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("message");

    QTest::newRow("word between tags") << "<b>wo|rd</b>" << 0 << 11 << "";
    // Nothing moves: the selection stays.
    QTest::newRow("caret at start") << "|<b>" << 0 << 1 << "Open tag character (<) not found.";
    QTest::newRow("no >") << "ab<b|" << 2 << 0 << "Close tag character (>) not found.";
}

void TestNavigationCommands::selectTagSelectsOrReports() {
    QFETCH(QString, marked);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, message);
    Harness w;
    setMarked(w, marked, 1); // a selection's length plays no part
    w.trigger("mnuSelectTag");
    QCOMPARE(w.doc().selStart(), selStart);
    QCOMPARE(w.doc().selLength(), selLength);
    QCOMPARE(messageTexts(w.platform), message.isEmpty() ? QStringList() : QStringList{message});
    // Each reported failure beeps once, and success does not beep.
    QCOMPARE(w.platform.beeps, message.isEmpty() ? 0 : 1);
    QVERIFY(!w.doc().documentDirty());
}

void TestNavigationCommands::eraseTagFromButtonAndMenu_data() {
    QTest::addColumn<bool>("fromButton");
    QTest::newRow("button") << true;
    QTest::newRow("menu") << false;
}

// Erasing the tag "<i>" around the caret leaves the caret at 2, where the tag began.
void TestNavigationCommands::eraseTagFromButtonAndMenu() {
    QFETCH(bool, fromButton);
    Harness w;
    setMarked(w, "ab<i|>cd");
    if (fromButton)
        w.button("btn_EraseTag")->click();
    else
        w.trigger("mnuEraseTag");
    QCOMPARE(w.doc().text(), QStringLiteral("abcd"));
    QCOMPARE(w.doc().selStart(), 2);
    QCOMPARE(w.doc().selLength(), 0);
    QVERIFY(w.doc().documentDirty());
    QCOMPARE(w.platform.beeps, 0);
    // Undo brings the tag back.
    w.trigger("mnuUndo");
    QCOMPARE(w.doc().text(), QStringLiteral("ab<i>cd"));
}

// A missing '<' or '>' gets a message. When the caret is not inside a tag, as after "</b>" or in
// text with no brackets, there is only a beep. Every row leaves the caret where it was.
void TestNavigationCommands::eraseTagReportsAndBeeps_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("caret");

    QTest::newRow("no beginning") << "b>|x"
                                  << "This tag has no beginning!!!" << 2;
    QTest::newRow("no end") << "x<|b"
                            << "This tag has no end!!!" << 2;
    QTest::newRow("plain text after a tag") << "</b>te|xt"
                                            << "" << 6;
    QTest::newRow("no bracket, selection dropped") << "pl|ain"
                                                   << "" << 2;
}

// Every row fails the same way: the text is unchanged and clean, with exactly one beep.
void TestNavigationCommands::eraseTagReportsAndBeeps() {
    QFETCH(QString, marked);
    QFETCH(QString, message);
    QFETCH(int, caret);
    Harness w;
    setMarked(w, marked);
    const QString before = w.doc().text();
    w.trigger("mnuEraseTag");
    QCOMPARE(w.doc().text(), before);
    QVERIFY(!w.doc().documentDirty());
    QCOMPARE(w.platform.beeps, 1);
    QCOMPARE(messageTexts(w.platform), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.doc().selStart(), caret);
}

// The button and the menu item each show the "TagErase" help topic in place of erasing.
void TestNavigationCommands::eraseTagGivesHelpInHelpMode() {
    Harness w;
    setMarked(w, "<b>|x");
    w.helpMode = true;
    w.button("btn_EraseTag")->click();
    w.trigger("mnuEraseTag");
    QCOMPARE(w.platform.helpTopics, (QStringList{"TagErase", "TagErase"}));
    QCOMPARE(w.doc().text(), QStringLiteral("<b>x"));
    QCOMPARE(w.platform.beeps, 0);
}

// The caret goes to the anchor's name, marked "^", and the selection collapses.
void TestNavigationCommands::jumpToAnchorMovesCaretOrBeeps() {
    Harness w;
    const MarkedText in(R"(<a name="^top">Top</a> text <a href="#top">go| up</a>)");
    w.setText(in.text, in.caret, 2);
    w.trigger("mnuJumpAnchor");
    QCOMPARE(w.doc().selStart(), in.mark);
    QCOMPARE(w.doc().selLength(), 0);
    QCOMPARE(w.platform.beeps, 0);

    // `href =` with a space before '=' is not recognised as a link. The command beeps and leaves
    // the selection as it was, with no message.
    const MarkedText spaced(R"(<a name="top">x</a><a href ="#top">g|o</a>)");
    w.setText(spaced.text, spaced.caret, 1);
    w.trigger("mnuJumpAnchor");
    QCOMPARE(w.platform.beeps, 1);
    QCOMPARE(w.doc().selStart(), spaced.caret);
    QCOMPARE(w.doc().selLength(), 1);
    QVERIFY(w.platform.messages.isEmpty());
}

// The search is case-sensitive. "A" skips the "a" at 0 and selects the "A" at 4, and then "a"
// finds nothing after that selection.
void TestNavigationCommands::findSelectsNextOccurrence() {
    Harness w;
    setMarked(w, "|a x A y A");
    w.platform.inputs << "A";
    w.trigger("mnuFind");
    QCOMPARE(promptTexts(w.platform), QStringList{"Enter search string"});
    QCOMPARE(w.doc().selStart(), 4);
    QCOMPARE(w.doc().selText(), QStringLiteral("A"));

    // Not found after the selection: nothing happens and nothing is said.
    w.platform.inputs << "a";
    w.trigger("mnuFind");
    QCOMPARE(w.doc().selStart(), 4);
    QCOMPARE(w.doc().selLength(), 1);
    QVERIFY(w.platform.messages.isEmpty());
    QVERIFY(!w.doc().documentDirty());
}

// The search starts after the selected "ab", so the match at 0 is skipped.
void TestNavigationCommands::findStartsAfterSelection() {
    Harness w;
    setMarked(w, "|ab ab", 2);
    w.platform.inputs << "ab";
    w.trigger("mnuFind");
    QCOMPARE(w.doc().selStart(), 3);
    QCOMPARE(w.doc().selLength(), 2);
}

// With no selection, a match starting right at the caret (6) counts. Find next then starts after
// the selection, finding 12. When nothing is left, one message reports the failure and the
// selection stays.
void TestNavigationCommands::findNextStepsThenReportsNotFound() {
    Harness w;
    setMarked(w, "<p>one|<p>two<p>");
    w.platform.inputs << "<p>";
    w.trigger("mnuFind");
    QCOMPARE(w.doc().selStart(), 6);
    w.trigger("mnuFindNext");
    QCOMPARE(w.doc().selStart(), 12);
    QCOMPARE(w.doc().selLength(), 3);
    QVERIFY(w.platform.messages.isEmpty());
    w.trigger("mnuFindNext");
    QCOMPARE(messageTexts(w.platform), QStringList{"\"<p>\" not found!"});
    QCOMPARE(w.doc().selStart(), 12);
    QCOMPARE(w.doc().selLength(), 3);
    QCOMPARE(w.platform.prompts.size(), 1);
}

// A successful find of "a" is followed by a cancelled find, which empties the search string. Find
// next then selects nothing and says nothing.
void TestNavigationCommands::findNextWithoutSearchStringDoesNothing() {
    Harness w;
    setMarked(w, "a|a");
    w.trigger("mnuFindNext"); // right after start-up
    // A cancelled Find empties the search string.
    w.platform.inputs << "a";
    w.trigger("mnuFind");
    w.doc().setSelStart(0);
    w.trigger("mnuFind"); // cancelled
    w.trigger("mnuFindNext");
    QCOMPARE(w.doc().selStart(), 0);
    QCOMPARE(w.doc().selLength(), 0);
    QVERIFY(w.platform.messages.isEmpty());
}

// Every "a" is replaced, including the one before the caret. The caret then goes to 0, and the
// search string is cleared.
void TestNavigationCommands::replaceReplacesEveryOccurrence() {
    Harness w;
    setMarked(w, "a|Xa");
    w.platform.inputs << "a"
                      << "b";
    w.trigger("mnuSearchReplace");
    QCOMPARE(w.doc().text(), QStringLiteral("bXb"));
    QCOMPARE(w.doc().selStart(), 0);
    QCOMPARE(w.doc().selLength(), 0);
    QVERIFY(w.doc().documentDirty());
    QCOMPARE(promptTexts(w.platform),
             (QStringList{"Enter search string", "Enter string to replace a with"}));
    QCOMPARE(messageTexts(w.platform), QStringList{"Operation complete."});
    // The search string is gone: Find Next does nothing.
    w.platform.clearRecords();
    w.trigger("mnuFindNext");
    QCOMPARE(w.doc().selLength(), 0);
    QVERIFY(w.platform.messages.isEmpty());
}

// When no occurrence lies after the selection, nothing changes but "Operation complete." still
// appears. "abb" ends as "a" because a match formed by the replacement is replaced again. A
// replacement that holds the search string is not searched again. A cancelled second box changes
// nothing and reports nothing. A cancelled first box still asks the second question, with an empty
// search string.
void TestNavigationCommands::replaceCases_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("messages");

    const QStringList done{"Operation complete."};
    QTest::newRow("caret after last occurrence")
        << "aXa|" << 0 << QStringList{"a", "b"} << "aXa"
        << QStringList{"Enter search string", "Enter string to replace a with"} << done;
    QTest::newRow("only occurrence selected")
        << "x|ay" << 1 << QStringList{"a", "b"} << "xay"
        << QStringList{"Enter search string", "Enter string to replace a with"} << done;
    QTest::newRow("ab by a in abb")
        << "|abb" << 0 << QStringList{"ab", "a"} << "a"
        << QStringList{"Enter search string", "Enter string to replace ab with"} << done;
    QTest::newRow("cancelled second box changes nothing")
        << "|a-X-a" << 0 << QStringList{"a"} << "a-X-a"
        << QStringList{"Enter search string", "Enter string to replace a with"} << QStringList{};
    QTest::newRow("empty answer with OK deletes")
        << "|a-X-a" << 0 << QStringList{"a", QStringLiteral("")} << "-X-"
        << QStringList{"Enter search string", "Enter string to replace a with"} << done;
    QTest::newRow("cancelled first box still asks twice")
        << "|aXa" << 0 << QStringList{} << "aXa"
        << QStringList{"Enter search string", "Enter string to replace  with"} << QStringList{};
    QTest::newRow("replacement holds search string")
        << "|a-a" << 0 << QStringList{"a", "[a]"} << "[a]-[a]"
        << QStringList{"Enter search string", "Enter string to replace a with"} << done;
}

// A changed text is dirty, with the caret at 0. An unchanged one keeps its caret and selection
// length.
void TestNavigationCommands::replaceCases() {
    QFETCH(QString, marked);
    QFETCH(int, selLength);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, messages);
    Harness w;
    setMarked(w, marked, selLength);
    const MarkedText in(marked);
    for (const QString& answer : answers)
        w.platform.inputs << answer;
    w.trigger("mnuSearchReplace");
    QCOMPARE(w.doc().text(), expected);
    QCOMPARE(promptTexts(w.platform), prompts);
    QCOMPARE(messageTexts(w.platform), messages);
    const bool changed = expected != in.text;
    QCOMPARE(w.doc().documentDirty(), changed);
    if (changed) {
        QCOMPARE(w.doc().selStart(), 0);
        QCOMPARE(w.doc().selLength(), 0);
    } else {
        QCOMPARE(w.doc().selStart(), in.caret);
        QCOMPARE(w.doc().selLength(), selLength);
    }
}

// The whole replace is one undo step. A second undo brings the replaced text back.
void TestNavigationCommands::undoAfterReplaceTakesBackTheWholeReplace() {
    Harness w;
    setMarked(w, "a-a|-a");
    w.platform.inputs << "a"
                      << "bc";
    w.trigger("mnuSearchReplace");
    QCOMPARE(w.doc().text(), QStringLiteral("bc-bc-bc"));
    QCOMPARE(w.doc().previousText(), QStringLiteral("a-a-a"));
    w.trigger("mnuUndo");
    QCOMPARE(w.doc().text(), QStringLiteral("a-a-a"));
    w.trigger("mnuUndo");
    QCOMPARE(w.doc().text(), QStringLiteral("bc-bc-bc"));
}

// 54 million "<" each made 40 characters long would pass what a document can hold.
void TestNavigationCommands::replaceThatWouldOutgrowTheDocumentIsRefused() {
    Harness w;
    // The text is 10 bytes × 6,000,000 = 60,000,000 bytes. It is loaded as a raw UTF-8 edit and
    // marked clean, so the test can show that the refused replace neither changes nor dirties it.
    const QByteArray page = QByteArray("<<<<<<<<<\n").repeated(6'000'000);
    w.doc().apply(Utf8Edit{0, 0, page, Caret::none()});
    w.doc().setDocumentDirty(false);
    w.platform.inputs << "<" << QString(40, u'x');
    w.trigger("mnuSearchReplace");
    QCOMPARE(w.doc().byteLength(), page.size());
    QVERIFY(!w.doc().documentDirty());
    QCOMPARE(w.platform.messages.size(), 1);
    QVERIFY(w.platform.messages[0].text.startsWith(QStringLiteral("The text would grow to ")));
    QCOMPARE(w.platform.messages[0].icon, Platform::Icon::Warning);
}

// The offsets pass 65535: the tags are at 40000 and 80003. After the replace the two "<strong>"
// tags each add 5, so the length is 120006 + 10 = 120016, and the second tag starts at 80008.
void TestNavigationCommands::commandsWorkBeyondSixteenBitOffsets() {
    Harness w;
    const QString filler(40000, u'x');
    const QString text = filler + QStringLiteral("<b>") + filler + QStringLiteral("<b>") + filler;
    w.setText(text, 0);
    w.platform.inputs << "<b>";
    w.trigger("mnuFind");
    QCOMPARE(w.doc().selStart(), 40000);
    w.trigger("mnuFindNext");
    QCOMPARE(w.doc().selStart(), 80003);
    // A caret at 80004, inside the second "<b>", selects that tag as 80003..80006.
    w.doc().setSelStart(80004);
    w.trigger("mnuSelectTag");
    QCOMPARE(w.doc().selStart(), 80003);
    QCOMPARE(w.doc().selLength(), 3);

    w.doc().setSelStart(0);
    w.platform.inputs << "<b>"
                      << "<strong>";
    w.trigger("mnuSearchReplace");
    QCOMPARE(w.doc().length(), 120000 + 16);
    QCOMPARE(w.doc().text().mid(80008, 8), QStringLiteral("<strong>"));
    w.trigger("mnuUndo");
    QCOMPARE(w.doc().text(), text);
}

// Only Alt+Backspace changes the text. It erases "<b>" from just after the tag and leaves "x".
void TestNavigationCommands::shortcutsReachCommandsFromText1_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");

    // The text starts as "<b>x" with the caret after "<b>"; with no answers queued, the input
    // boxes are cancelled.
    QTest::newRow("F2") << "mnuSelectTag" << int(Qt::Key_F2) << int(Qt::NoModifier) << "<b>x";
    QTest::newRow("Alt+Backspace")
        << "mnuEraseTag" << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "x";
    QTest::newRow("Ctrl+J") << "mnuJumpAnchor" << int(Qt::Key_J) << int(Qt::ControlModifier)
                            << "<b>x";
    QTest::newRow("Ctrl+F") << "mnuFind" << int(Qt::Key_F) << int(Qt::ControlModifier) << "<b>x";
    QTest::newRow("F3") << "mnuFindNext" << int(Qt::Key_F3) << int(Qt::NoModifier) << "<b>x";
    QTest::newRow("Ctrl+H") << "mnuSearchReplace" << int(Qt::Key_H) << int(Qt::ControlModifier)
                            << "<b>x";
}

// The window must be active and `text1` must have focus for the shortcuts to reach their actions.
// The spy shows that each key triggers its action exactly once.
void TestNavigationCommands::shortcutsReachCommandsFromText1() {
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    Harness w;
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.text1()->setFocus();
    w.setText("<b>x", 3);
    QSignalSpy triggered(w.action(action), &QAction::triggered);
    QTest::keyClick(w.text1(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(w.doc().text(), after);
}

QTEST_MAIN(TestNavigationCommands)
#include "test_navigation_commands.moc"
