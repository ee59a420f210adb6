/*
 * Tests the inline style, heading and font-size commands by running their menu items and buttons
 * on a harness window, and tests `markupNumber`, which writes the font size. `init` gives every
 * slot a fresh harness and `cleanup` destroys it. Each test sets the text and selection, runs one
 * command and then checks the text, the caret, the dirty flag and, where it applies, the prompts
 * recorded by the scripted platform.
 */
#include "feature_harness.h"

#include "markup/style_commands.h"

#include <QTest>

using Harness = HarnessWith<StyleCommands>;

// The inline style, heading and font-size commands, driven through their menu items and
// buttons as the user runs them.
class TestStyleCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> w;

  private slots:
    // `init` runs before each slot and each data row, so no edit or queued input carries over to
    // the next.
    void init() { w = std::make_unique<Harness>(); }
    void cleanup() { w.reset(); }

    // Each tag pair gives four rows on a 16-character text, alternating menu item and button. They
    // cover a wrapped selection, the caret mid-text, offset 0 and the end. For a selection the
    // caret goes to start + 4 whatever the tag length, so it is 14 for every row. For an empty
    // pair the caret goes just past the opening tag.
    void styles_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        struct Row {
            const char* menu;
            const char* button;
            const char* open;
            const char* close;
        };
        const Row rows[] = {{"mnuBold", "btn_Bold", "<b>", "</b>"},
                            {"mnuItalic", "btn_Italics", "<i>", "</i>"},
                            {"mnuUnderline", "btn_Underline", "<u>", "</u>"},
                            {"mnuTypewrit", "btn_Typewriter", "<tt>", "</tt>"},
                            {"mnuPreFormat", "btn_Preformat", "<pre>", "</pre>"},
                            {"mnuEmphasis", "btn_Emphasis", "<em>", "</em>"},
                            {"mnuStrong", "btn_Strong", "<strong>", "</strong>"}};
        // The text has 16 characters, so the rows at offset 16 check insertion at the very end.
        const QString text = "0123456789abcdef";
        for (const Row& r : rows) {
            const QString open = r.open, close = r.close;
            QTest::addRow("%s wraps a selection", r.menu)
                << r.menu << text << 10 << 3 << "0123456789" + open + "abc" + close + "def" << 14;
            QTest::addRow("%s empty pair at the caret", r.button)
                << r.button << text << 10 << 0 << "0123456789" + open + close + "abcdef"
                << 10 + int(open.size());
            QTest::addRow("%s at offset 0", r.menu)
                << r.menu << text << 0 << 0 << open + close + text << int(open.size());
            QTest::addRow("%s at the end", r.button)
                << r.button << text << 16 << 0 << text + open + close << 16 + int(open.size());
        }
        // S + 4 falls between the halves of the emoji: the caret stays before it.
        QTest::newRow("non-ASCII selection") << "mnuBold" << QString::fromUtf8("é😀x") << 1 << 2
                                             << QString::fromUtf8("é<b>😀</b>x") << 4;
    }
    // `previousText` must equal the text before the command, which shows that the undo text was
    // taken first.
    void styles() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        w->setText(text, start, length);
        w->run(command);
        QCOMPARE(w->doc().text(), expected);
        QCOMPARE(w->doc().selStart(), caret);
        QCOMPARE(w->doc().selLength(), 0);
        QVERIFY(w->doc().documentDirty());
        QCOMPARE(w->doc().previousText(), text);
    }

    // The heading pair goes in at the selection start with nothing inside it, and the selected
    // text follows it. The caret lands at start + 4, just past "<hN>".
    void headings_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("h1 at the caret") << 1 << 2 << 0 << "xy<h1></h1>abcz";
        QTest::newRow("h2 before a selection") << 2 << 2 << 3 << "xy<h2></h2>abcz";
        QTest::newRow("h6 at the start") << 6 << 0 << 0 << "<h6></h6>xyabcz";
    }
    void headings() {
        QFETCH(int, level);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        w->setText("xyabcz", start, length);
        w->helpMode = true; // headings do not look at help mode
        w->action(QString("mnuH%1").arg(level))->trigger();
        QCOMPARE(w->doc().text(), expected);
        QCOMPARE(w->doc().selStart(), start + 4);
        QCOMPARE(w->doc().selLength(), 0);
        // No help topic is shown, which confirms that help mode was ignored.
        QVERIFY(w->platform.helpTopics.isEmpty());
    }

    // Only a leading number in the answer counts. Blanks before it are skipped, text after it is
    // ignored and "+" is dropped. The value is written by `markupNumber`, so "0.5" becomes " .5".
    // A zero, a non-number, a cancelled box or a lone "." leaves the text alone.
    void fontSize_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3 around a selection") << "3" << 3 << "xy<FONT SIZE= 3>abc</FONT>z";
        QTest::newRow("2 at the caret") << "2" << 0 << "xy<FONT SIZE= 2></FONT>abcz";
        QTest::newRow("+1 drops the sign") << "+1" << 0 << "xy<FONT SIZE= 1></FONT>abcz";
        QTest::newRow("-1") << "-1" << 0 << "xy<FONT SIZE=-1></FONT>abcz";
        QTest::newRow("2.5") << "2.5" << 0 << "xy<FONT SIZE= 2.5></FONT>abcz";
        QTest::newRow("0.5 without the zero") << "0.5" << 0 << "xy<FONT SIZE= .5></FONT>abcz";
        QTest::newRow("-0.5") << "-.5" << 0 << "xy<FONT SIZE=-.5></FONT>abcz";
        QTest::newRow("leading blanks and trailing text")
            << "  4px" << 0 << "xy<FONT SIZE= 4></FONT>abcz";
        QTest::newRow("0 changes nothing") << "0" << 3 << "xyabcz";
        QTest::newRow("text changes nothing") << "abc" << 3 << "xyabcz";
        QTest::newRow("cancel changes nothing") << "" << 3 << "xyabcz";
        QTest::newRow("a lone point is no number") << "." << 0 << "xyabcz";
    }
    // When nothing changes, the selection length is kept and the text stays clean. Otherwise the
    // caret sits just after the first '>', for example at 16 after "xy<FONT SIZE= 3>".
    void fontSize() {
        QFETCH(QString, answer);
        QFETCH(int, length);
        QFETCH(QString, expected);
        w->setText("xyabcz", 2, length);
        w->platform.inputs.enqueue(answer);
        w->trigger("mnuFontSize");
        QCOMPARE(w->platform.prompts.size(), 1);
        QCOMPARE(w->platform.prompts[0].prompt,
                 QString("Enter Font Size for Selection or press Cancel"));
        QCOMPARE(w->platform.prompts[0].title, QString());
        QCOMPARE(w->doc().text(), expected);
        if (expected == "xyabcz") {
            QVERIFY(!w->doc().documentDirty());
            QCOMPARE(w->doc().selLength(), length);
        } else {
            QCOMPARE(w->doc().selStart(), int(expected.indexOf('>') + 1));
            QCOMPARE(w->doc().selLength(), 0);
        }
    }

    // A non-negative value gets a leading space where a negative gets '-'. A zero before the point
    // is dropped, and 0.1 is written as ".1", not as its full binary value.
    void markupNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << 7.0 << " 7";
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("fraction") << 0.25 << " .25";
        QTest::newRow("negative fraction") << -0.25 << "-.25";
        QTest::newRow("big") << 120.0 << " 120";
        QTest::newRow("not binary-exact") << 0.1 << " .1";
    }
    void markupNumbers() {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(markupNumber(value), written);
    }
};

QTEST_MAIN(TestStyleCommands)
#include "test_style_commands.moc"
