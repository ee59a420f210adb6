#include "core/text_control.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// A text control of its own, shown, with the focus and `text` in it, the caret at its end.
struct ShownText {
    TextControl text;
    QStringList heard;

    explicit ShownText(const QByteArray& content) {
        text.resize(400, 300);
        text.show();
        text.activateWindow();
        text.setFocus();
        text.beginBatch();
        text.replaceBytes(0, 0, content);
        text.endBatch();
        text.placeCaretAtByte(content.size());
        QObject::connect(&text, &TextControl::edited, &text,
                         [this](qint64 pos, const QByteArray& removed, qint64 inserted) {
                             heard << QStringLiteral("edit at %1: -\"%2\" +%3")
                                          .arg(pos)
                                          .arg(QString::fromUtf8(removed))
                                          .arg(inserted);
                         });
        QObject::connect(&text, &TextControl::completionAccepted, &text,
                         [this](const QString& word, qint64 pos) {
                             heard << QStringLiteral("chose %1 at %2").arg(word).arg(pos);
                         });
    }
    QByteArray all() const { return text.byteRange(0, text.byteLength()); }
};

// A control given the text of `edited` afresh, laid out and coloured whole, shows the same as
// `edited` wherever the view is: at each of `places` and at the end of the text.
void expectSameViews(ShownText& edited, bool coloured, const QList<qint64>& places) {
    ShownText fresh(edited.all());
    fresh.text.setWordWrap(false);
    fresh.text.setStyleBytesKept(coloured);
    // The caret out of the views compared, and not shown where a line of marks has no width.
    QCoreApplication::processEvents();
    fresh.text.clearFocus();
    fresh.text.placeCaretAtByte(0);
    edited.text.placeCaretAtByte(0);
    for (const qint64 view : places + QList<qint64>{edited.text.byteLength() - 10}) {
        for (ShownText* shown : {&edited, &fresh}) {
            shown->text.scrollToBytes(0, 0);
            shown->text.scrollToBytes(view, view + 10);
            QCoreApplication::processEvents();
        }
        // How far into the line the place and the line's end are, not only how they are shown.
        for (const qint64 pos : {view, edited.text.byteLength()}) {
            QCOMPARE(edited.text.characterRectAt(pos).left() -
                         edited.text.characterRectAt(0).left(),
                     fresh.text.characterRectAt(pos).left() - fresh.text.characterRectAt(0).left());
        }
        if (edited.text.viewport()->grab().toImage() != fresh.text.viewport()->grab().toImage()) {
            edited.text.viewport()->grab().save("/tmp/edited.png");
            fresh.text.viewport()->grab().save("/tmp/fresh.png");
            qWarning("view at %lld", view);
        }
        QCOMPARE(edited.text.viewport()->grab().toImage(), fresh.text.viewport()->grab().toImage());
    }
    // Every character stands where the fresh layout puts it: each one close to the places, and a
    // sample of the rest.
    const qint64 length = edited.text.byteLength();
    const int editedStart = edited.text.characterRectAt(0).left();
    const int freshStart = fresh.text.characterRectAt(0).left();
    for (qint64 pos = 0; pos <= length; ++pos) {
        const bool near = std::any_of(places.begin(), places.end(), [pos](qint64 place) {
            return pos >= place - 1100 && pos <= place + 2100;
        });
        if (!near && pos % 97 != 0)
            continue;
        const int x = edited.text.characterRectAt(pos).left() - editedStart;
        const int expected = fresh.text.characterRectAt(pos).left() - freshStart;
        if (x != expected)
            QFAIL(qPrintable(QString("byte %1 of %2 stands at %3, not at %4")
                                 .arg(pos)
                                 .arg(length)
                                 .arg(x)
                                 .arg(expected)));
    }
}

} // namespace

// What the text control offers beyond the text itself, and the user's ways into the widget it
// holds: the keyboard, the mouse, the input method and the context menu all reach the text.
class TestTextControl : public QObject {
    Q_OBJECT

  private slots:
    // Every character starts where the font's own layout of the line puts it, whether the
    // control measures it from its table of advances (a fixed-pitch font, characters that stand
    // alone) or lays the run out (marks, right-to-left, beyond the basic plane).
    // A change deep inside a line of hundreds of kilobytes is coloured from a point the lexer
    // recorded shortly before it, not from the line's start: what is shown is the same as for the
    // line coloured whole, wherever the view is, whatever the change does to what follows.
    void colouringResumesInsideALongLine() {
        const QByteArray unit = "<p class=\"a\">Text &amp; more <b id=x>bold</b></p><!-- note -->"
                                "<script>if (a < b) { s = \"</p>\"; }</script>"
                                "<style>p { color: red }</style> plain words ";
        QByteArray line;
        while (line.size() < 300000)
            line += unit;
        ShownText edited(line);
        edited.text.setWordWrap(false);
        edited.text.setStyleBytesKept(true);
        edited.text.clearFocus();
        QCoreApplication::processEvents();
        struct Change {
            qint64 at;
            QByteArray text;
        };
        // Plain text, a new tag, a comment left open (everything after it a comment), a stray
        // quote, and the comment closed again far before.
        const Change changes[] = {
            {200000, "x"}, {250003, "<i>"}, {150000, "<!--"}, {280000, "\""}, {100000, "-->"}};
        for (const Change& change : changes) {
            edited.text.beginBatch();
            edited.text.replaceBytes(change.at, 0, change.text);
            edited.text.endBatch();
            QCoreApplication::processEvents();
            expectSameViews(edited, true, {change.at, change.at + 20000});
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Typing in a line of hundreds of kilobytes moves the line's layout along rather than laying
    // the line out again: whatever the edits, the characters stand where a fresh layout of the
    // whole line puts them, to the line's end.
    void layoutFollowsEditsInALongLine_data() {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<QList<qint64>>("places");
        QTest::addColumn<QList<qint64>>("removed");
        QTest::addColumn<QList<QByteArray>>("inserted");
        const QByteArray tags = "<p class=\"a\">Text &amp; more <b>bold</b></p> ";
        // Each edit removes `removed` bytes at its place, then inserts its text there.
        QTest::newRow("tags, keys and deletions")
            << tags << true << QList<qint64>{150000, 150001, 90000, 120000, 30000}
            << QList<qint64>{0, 0, 5, 1, 0} << QList<QByteArray>{"x", "y", "", "", "<i>q</i>"};
        QTest::newRow("without colouring") << tags << false << QList<qint64>{150000, 90000}
                                           << QList<qint64>{0, 7} << QList<QByteArray>{"xyz", ""};
        QTest::newRow("tabs after the edit")
            << QByteArray("a\tbc\t<i>x</i>\tlong words\t") << true
            << QList<qint64>{100000, 100003, 70001} << QList<qint64>{0, 2, 1}
            << QList<QByteArray>{"yy", "", "\t"};
        // The tab that takes up the change lies beyond the characters measured again.
        QTest::newRow("a tab far after the edit")
            << QByteArray("abcdefghijklmnopqrstuvwxyz\t") << true << QList<qint64>{99986, 100013}
            << QList<qint64>{0, 1} << QList<QByteArray>{"yy", ""};
        // Bytes of a character taken apart, then joined again; and wide characters.
        QTest::newRow("characters split and joined")
            << QByteArray("caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97 \xce\xb1\xce\xb2 ") << true
            << QList<qint64>{100003, 100003, 100006} << QList<qint64>{1, 0, 0}
            << QList<QByteArray>{"", "\xc3", "\xe6\xbc\xa2"};
        // What does not stand alone is measured in pieces cut by what the text holds: the text
        // between markup, each word of a longer text, each letter with its marks in a longer word.
        QTest::newRow("combining marks") << QByteArray("e\xcc\x81"
                                                       "a ")
                                         << true << QList<qint64>{100002, 60000}
                                         << QList<qint64>{0, 1} << QList<QByteArray>{"o", ""};
        const QByteArray hebrew = "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ";
        QTest::newRow("right-to-left words")
            << hebrew << true << QList<qint64>{100008, 60003, 100010, 99999}
            << QList<qint64>{0, 1, 9, 0}
            << QList<QByteArray>{"\xd7\x90", "", "x y", "\xd7\x90\xd7\x91"};
        // A letter given another's marks, a mark taken from its letter, a letter taken away.
        QTest::newRow("marks in a word of megabytes")
            << QByteArray("e\xcc\x81") << true << QList<qint64>{100002, 60001, 90000, 30001}
            << QList<qint64>{0, 0, 3, 2} << QList<QByteArray>{"o", "a", "", ""};
        QTest::newRow("marks with no letter")
            << QByteArray("\xcc\x81") << false << QList<qint64>{100000, 100002, 100300}
            << QList<qint64>{0, 2, 0} << QList<QByteArray>{"e", "", " "};
        // Markup added and taken away, which joins and parts the text between it.
        const QByteArray inTags = "<p>" + hebrew + hebrew.trimmed() + "</p>";
        QTest::newRow("right-to-left text between tags")
            << inTags << true
            << QList<qint64>{inTags.size() * 3000 + 5, inTags.size() * 4000 + 3,
                             inTags.size() * 2000 + inTags.size() - 4, inTags.size() * 1000 + 7}
            << QList<qint64>{0, 0, 1, 0} << QList<QByteArray>{"\xd7\x90", "<", "", "\">"};
        // Text a little shorter than the longest piece, made longer than it and short again.
        const QByteArray nearLongest = "<b>" + hebrew.repeated(32) + "</b>";
        const qint64 middle = nearLongest.size() * 400 + 3 + 9 * 16;
        QTest::newRow("text grown past the longest piece and back")
            << nearLongest << true << QList<qint64>{middle, middle + 2, middle - 9}
            << QList<qint64>{0, 0, 9} << QList<QByteArray>{"abcdefghijkl", "\xcc\x81", ""};
    }
    void layoutFollowsEditsInALongLine() {
        QFETCH(QByteArray, unit);
        QFETCH(bool, coloured);
        QFETCH(QList<qint64>, places);
        QFETCH(QList<qint64>, removed);
        QFETCH(QList<QByteArray>, inserted);
        QByteArray line;
        while (line.size() < 200000)
            line += unit;
        ShownText edited(line);
        edited.text.setWordWrap(false);
        edited.text.setStyleBytesKept(coloured);
        edited.text.clearFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < places.size(); ++i) {
            QVERIFY(places[i] + removed[i] <= edited.text.byteLength());
            // Shown where the edit is, so that the control has laid the line out there.
            edited.text.scrollToBytes(places[i], places[i]);
            QCoreApplication::processEvents();
            edited.text.beginBatch();
            edited.text.replaceBytes(places[i], removed[i], inserted[i]);
            edited.text.endBatch();
            QCoreApplication::processEvents();
            expectSameViews(edited, coloured, {places[i], places[i] + 20000});
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The caret's column is counted on from where the last count ended, back from there, or
    // afresh when an edit came before it: in each case the same as counted from the line's start.
    void caretColumnFollowsEdits() {
        QByteArray line;
        for (int i = 0; i < 300; ++i)
            line += QByteArray(i % 3 == 0 ? "a\tb" : "caf\xc3\xa9 ") +
                    (i % 7 == 0 ? "\xf0\x9f\x98\x80" : "\xe6\xbc\xa2");
        ShownText shown("first line\n" + line + "\nlast");
        auto expected = [&](qint64 pos) {
            const qint64 start = shown.text.byteRange(0, pos).lastIndexOf('\n') + 1;
            const QString before = QString::fromUtf8(shown.text.byteRange(start, pos - start));
            int column = 0;
            for (const char32_t c : before.toUcs4())
                column = c == '\t'
                             ? (column / TextControl::tabColumns + 1) * TextControl::tabColumns
                             : column + 1;
            return column + 1;
        };
        auto characterStart = [&](qint64 pos) {
            while (pos > 0 &&
                   (static_cast<unsigned char>(shown.text.byteRange(pos, 1).at(0)) & 0xc0) == 0x80)
                --pos;
            return pos;
        };
        QRandomGenerator random(7);
        auto next = [&random](quint32 n) { return random.bounded(n); };
        qint64 lastCaret = 0;
        for (int step = 0; step < 300; ++step) {
            const qint64 length = shown.text.byteLength();
            // Often right at or before where the last count ended.
            const qint64 near = std::max<qint64>(0, lastCaret - next(3));
            const qint64 pos = characterStart(next(2) ? near : next(static_cast<quint32>(length)));
            switch (next(4)) {
            case 0:
                shown.text.replaceBytes(pos, 0, next(2) ? "\t" : "\xc3\xa9");
                break;
            case 1:
                if (pos < length - 1 && shown.text.byteRange(pos, 1) != "\n" &&
                    (static_cast<unsigned char>(shown.text.byteRange(pos, 1).at(0)) & 0x80) == 0)
                    shown.text.replaceBytes(pos, 1, "");
                break;
            default:
                break;
            }
            const qint64 caret = characterStart(std::min(pos + next(40), shown.text.byteLength()));
            shown.text.placeCaretAtByte(caret);
            QCoreApplication::processEvents();
            QCOMPARE(shown.text.caretLineColumn().x(), expected(caret));
            lastCaret = caret;
        }
    }

    // Lines wrapped in the background, a piece at a time while the window is idle, leave the
    // screen as a control that had wrapped them all before showing them. A jump far into the
    // text wraps no further than the line it shows; the line at the top then stays there
    // however many lines above it grow, and nothing on screen is left as drawn before.
    void backgroundWrapKeepsTheView_data() {
        QTest::addColumn<bool>("byCaret");
        QTest::newRow("scroll bar dragged to the middle") << false;
        QTest::newRow("caret placed a third of the way down") << true;
    }
    void backgroundWrapKeepsTheView() {
        QFETCH(bool, byCaret);
        QRandomGenerator random(7);
        QByteArray page;
        qint64 third = 0;
        for (int line = 0; line < 3000; ++line) {
            if (line == 1000)
                third = page.size();
            page += "<p class=\"n\">";
            const int words = random.bounded(3, 80);
            for (int word = 0; word < words; ++word)
                page += QByteArray("word ").repeated(1 + random.bounded(3)).trimmed() + ' ';
            page += "</p>\n";
        }
        auto verticalBar = [](TextControl& text) {
            for (QScrollBar* bar : text.findChildren<QScrollBar*>()) {
                if (bar->orientation() == Qt::Vertical)
                    return bar;
            }
            return static_cast<QScrollBar*>(nullptr);
        };
        auto onScreen = [](TextControl& text) {
            return text.screen()->grabWindow(text.winId()).toImage();
        };
        auto moveFar = [&](TextControl& text) {
            if (byCaret)
                text.placeCaretAtByte(third);
            else
                verticalBar(text)->setValue(verticalBar(text)->maximum() / 2);
        };
        // The page put into a control already wrapping, so that no line has been wrapped yet.
        auto wrapping = [&](ShownText& shown) {
            shown.text.setStyleBytesKept(true);
            shown.text.setWordWrap(true);
            shown.text.beginBatch();
            shown.text.replaceBytes(0, 0, page);
            shown.text.endBatch();
            shown.text.placeCaretAtByte(0);
        };
        ShownText edited("");
        wrapping(edited);
        QCoreApplication::processEvents();
        QVERIFY(edited.text.busyInBackground());
        const int unwrapped = verticalBar(edited.text)->maximum();
        moveFar(edited.text);
        const int movedTo = verticalBar(edited.text)->maximum();
        QCoreApplication::processEvents();
        const QPoint topLeft(edited.text.viewport()->width() / 2, 2);
        const qint64 top = edited.text.byteAtPoint(topLeft);
        QTRY_VERIFY_WITH_TIMEOUT(!edited.text.busyInBackground(), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(edited.text.byteAtPoint(topLeft), top);
        if (byCaret)
            QVERIFY(edited.text.viewport()->rect().contains(
                edited.text.characterRectAt(third).center()));

        ShownText fresh("");
        wrapping(fresh);
        QTRY_VERIFY_WITH_TIMEOUT(!fresh.text.busyInBackground(), 30000);
        QCOMPARE(verticalBar(fresh.text)->maximum(), verticalBar(edited.text)->maximum());
        // The lines grew as they were wrapped, above the view and below it.
        QVERIFY(verticalBar(fresh.text)->maximum() > 2 * unwrapped);
        // The jump left most of the page to the background.
        QVERIFY(movedTo < verticalBar(fresh.text)->maximum() / 2);
        if (byCaret)
            moveFar(fresh.text);
        else
            verticalBar(fresh.text)->setValue(verticalBar(edited.text)->value());
        QCoreApplication::processEvents();
        QCOMPARE(verticalBar(fresh.text)->value(), verticalBar(edited.text)->value());
        // Neither caret drawn.
        fresh.text.clearFocus();
        edited.text.clearFocus();
        QCoreApplication::processEvents();
        QCOMPARE(onScreen(edited.text), onScreen(fresh.text));
    }

    void charactersStandWhereTheFontPutsThem_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII") << QStringLiteral("<p class=\"a\">Hello, world! {x: 1;} ~|`</p>");
        QTest::newRow("Latin-1 and symbols") << QStringLiteral("café – naïve © 2026 ½ € ¿ñ?");
        QTest::newRow("Greek and Cyrillic") << QStringLiteral("αβγ Ωμέγα Жизнь");
        QTest::newRow("wide") << QStringLiteral("漢字かなカナ한국어 and ＡＢ");
        QTest::newRow("combining marks") << QStringLiteral("e\u0301a\u0300o\u0308 x");
        QTest::newRow("right to left") << QStringLiteral("abc \u05e9\u05dc\u05d5\u05dd def");
        QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F600b\U0001D11Ec");
    }
    void charactersStandWhereTheFontPutsThem() {
        QFETCH(QString, line);
        ShownText shown(line.toUtf8());
        QTextLayout layout(line, QFontDatabase::systemFont(QFontDatabase::FixedFont), &shown.text);
        layout.beginLayout();
        const QTextLine laidOut = layout.createLine();
        layout.endLayout();
        const int origin = shown.text.characterRectAt(0).left();
        qint64 byte = 0;
        for (int i = 0; i < line.size();) {
            const int units = line.at(i).isHighSurrogate() ? 2 : 1;
            byte += line.mid(i, units).toUtf8().size();
            i += units;
            QCOMPARE(shown.text.characterRectAt(byte).left() - origin, int(laidOut.cursorToX(i)));
        }
    }

    // A control character is shown by its name in a box, wider than a letter, in either kind of
    // document and after every move of the text to the other kind (as the window's colouring
    // moves it).
    void controlCharactersShownByName() {
        ShownText shown(QByteArray("a\x01"
                                   "b"));
        for (const bool coloured : {true, false, true, false}) {
            shown.text.setStyleBytesKept(coloured);
            const int letter =
                shown.text.characterRectAt(1).left() - shown.text.characterRectAt(0).left();
            const int box =
                shown.text.characterRectAt(2).left() - shown.text.characterRectAt(1).left();
            QVERIFY2(box > 2 * letter, qPrintable(QStringLiteral("%1 %2").arg(letter).arg(box)));
        }
    }

    // Text that starts with right-to-left characters takes its room, and what follows it stands
    // after it, not over it: in a short line, and word after word in a line of megabytes.
    void rightToLeftTextTakesItsRoom_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("repeats");
        const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
        QTest::newRow("between tags") << QByteArray("<p>") << hebrew << QByteArray("</p>") << 1;
        QTest::newRow("two words")
            << QByteArray("<b>x</b>") << hebrew + " " + hebrew << QByteArray("<i>y</i>") << 1;
        QTest::newRow("a line of words")
            << QByteArray("<p>") << hebrew + " " << QByteArray("</p>") << 30000;
        QTest::newRow("a line of words without spaces")
            << QByteArray("<p>") << hebrew.repeated(100) << QByteArray("</p>") << 500;
    }
    void rightToLeftTextTakesItsRoom() {
        QFETCH(QByteArray, before);
        QFETCH(QString, run);
        QFETCH(QByteArray, after);
        QFETCH(int, repeats);
        const QByteArray bytes = run.toUtf8();
        ShownText shown(before + bytes.repeated(repeats) + after);
        shown.text.setStyleBytesKept(true);
        shown.text.setWordWrap(false);
        // Wide enough to show the longest run whole.
        shown.text.resize(3000, 300);
        const qreal advance = QFontMetricsF(QFontDatabase::systemFont(QFontDatabase::FixedFont))
                                  .horizontalAdvance(run);
        for (const int k : {0, repeats / 2, repeats - 1}) {
            const qint64 start = before.size() + k * bytes.size();
            shown.text.scrollToBytes(start, start + bytes.size());
            QCoreApplication::processEvents();
            const int room = shown.text.characterRectAt(start + bytes.size()).left() -
                             shown.text.characterRectAt(start).left();
            QVERIFY2(
                qAbs(room - advance) <= 1,
                qPrintable(QString("run %1 takes %2 px, not %3").arg(k).arg(room).arg(advance)));
        }
    }

    // A list of words below the caret: what was typed picks the first word it begins, the keys
    // move and choose, and the chosen word replaces what was typed as one edit, reported
    // before the word is.
    void completionList_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("wordStart");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("heard");
        const QStringList tags = {"td", "table", "tbody", "tr"};
        QTest::newRow("what was typed picks the word, Return takes it")
            << QByteArray("<p><ta") << 4 << tags << QList<int>{Qt::Key_Return}
            << QByteArray("<p><table") << QStringList{"edit at 4: -\"ta\" +5", "chose table at 4"};
        QTest::newRow("the words keep their order: Down goes to the next given")
            << QByteArray("<t") << 1 << tags << QList<int>{Qt::Key_Down, Qt::Key_Tab}
            << QByteArray("<table") << QStringList{"edit at 1: -\"t\" +5", "chose table at 1"};
        QTest::newRow("nothing typed: the first word")
            << QByteArray("<") << 1 << tags << QList<int>{Qt::Key_Return} << QByteArray("<td")
            << QStringList{"edit at 1: -\"\" +2", "chose td at 1"};
        QTest::newRow("a word with a line end is left out")
            << QByteArray("x") << 1 << QStringList{"a\nb", "", "c"} << QList<int>{Qt::Key_Return}
            << QByteArray("xc") << QStringList{"edit at 1: -\"\" +1", "chose c at 1"};
        QTest::newRow("Escape closes the list, nothing chosen")
            << QByteArray("<ta") << 1 << tags << QList<int>{Qt::Key_Escape} << QByteArray("<ta")
            << QStringList{};
    }
    void completionList() {
        QFETCH(QByteArray, content);
        QFETCH(int, wordStart);
        QFETCH(QStringList, words);
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, heard);
        ShownText t(content);
        t.text.showCompletions(wordStart, words);
        QVERIFY(t.text.completionsShown());
        QVERIFY(t.heard.isEmpty());
        for (int key : keys)
            QTest::keyClick(&t.text, Qt::Key(key));
        QVERIFY(!t.text.completionsShown());
        QCOMPARE(t.all(), expected);
        QCOMPARE(t.heard, heard);
    }

    // Chosen with the mouse, outside any key the control handles, the word is reported once
    // it is in.
    void completionChosenWithTheMouse() {
        ShownText t("<");
        t.text.showCompletions(1, {"b", "i"});
        auto* list = t.text.findChild<QListWidget*>();
        QVERIFY(list && list->isVisible());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(t.heard, (QStringList{"edit at 1: -\"\" +1", "chose b at 1"}));
        QCOMPARE(t.all(), QByteArray("<b"));
        QVERIFY(!t.text.completionsShown());
    }

    void showingAListOfNoWordsHidesIt() {
        ShownText t("<t");
        t.text.showCompletions(1, {"td"});
        QVERIFY(t.text.completionsShown());
        t.text.showCompletions(1, {});
        QVERIFY(!t.text.completionsShown());
        t.text.showCompletions(1, {"b"}); // nothing begins with "t"
        QVERIFY(!t.text.completionsShown());
    }

    // A list of suggestions changes nothing by itself: Tab and a click report the row and
    // leave the text as it was; Return, Home and End close it and go to the text; Escape
    // closes it. The completion list of the same widget still takes Return (above).
    void suggestionList_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("Tab reports the row")
            << int(Qt::Key_Tab) << QByteArray("<ta") << QStringList{"suggested table  ?"};
        QTest::newRow("Return breaks the line")
            << int(Qt::Key_Return) << QByteArray("<ta\r\n") << QStringList{"edit at 3: -\"\" +2"};
        QTest::newRow("Home goes to the line's start")
            << int(Qt::Key_Home) << QByteArray("<ta") << QStringList{};
        QTest::newRow("Escape closes") << int(Qt::Key_Escape) << QByteArray("<ta") << QStringList{};
    }
    void suggestionList() {
        QFETCH(int, key);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, heard);
        ShownText t("<ta");
        QObject::connect(&t.text, &TextControl::suggestionChosen, &t.text,
                         [&t](const QString& row) { t.heard << "suggested " + row; });
        t.text.showSuggestions(1, {"td", "table  ?", "tbody"}, true);
        QVERIFY(t.text.suggestionsShown());
        QTest::keyClick(&t.text, Qt::Key(key));
        QVERIFY(!t.text.completionsShown());
        QCOMPARE(t.all(), expected);
        QCOMPARE(t.heard, heard);
        if (key == Qt::Key_Home)
            QCOMPARE(t.text.caretByte(), 0);
    }

    void suggestionChosenWithOneClick() {
        ShownText t("<T");
        QStringList chosen;
        QObject::connect(&t.text, &TextControl::suggestionChosen, &t.text,
                         [&](const QString& row) { chosen << row; });
        t.text.showSuggestions(1, {"td", "tr"}, true); // letter case ignored
        auto* list = t.text.findChild<QListWidget*>();
        QVERIFY(list && list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QTRY_COMPARE(chosen, QStringList{"tr"});
        QCOMPARE(t.all(), QByteArray("<T"));
        QVERIFY(!t.text.completionsShown());
        QVERIFY(t.heard.isEmpty());
    }

    // Marks stay on the text they were put on as text goes in before them.
    void marksMoveWithTheText() {
        ShownText t("<p>x</p>");
        t.text.defineMark(0, Qt::blue);
        t.text.addMark(0, 0, 3);
        t.text.addMark(0, 4, 4);
        using Ranges = QList<std::pair<qint64, qint64>>;
        QCOMPARE(t.text.marks(0, 0, t.text.byteLength()), (Ranges{{0, 3}, {4, 4}}));
        QVERIFY(t.text.marks(1, 0, t.text.byteLength()).isEmpty());
        t.text.beginBatch();
        t.text.replaceBytes(0, 0, "ab");
        t.text.endBatch();
        QCOMPARE(t.text.marks(0, 0, t.text.byteLength()), (Ranges{{2, 3}, {6, 4}}));
        t.text.clearMarks(0, 0, t.text.byteLength());
        QVERIFY(t.text.marks(0, 0, t.text.byteLength()).isEmpty());
    }

    // A tip stays while the caret moves along the line and goes when it leaves the line, or
    // when the program hides it.
    void callTip() {
        ShownText t("<a href=\"\">\nnext");
        t.text.placeCaretAtByte(9);
        QVERIFY(!t.text.callTipShown());
        t.text.showCallTip(3, QStringLiteral("href=\"URL\": where the link goes"));
        QVERIFY(t.text.callTipShown());
        QTest::keyClick(&t.text, Qt::Key_Left);
        QVERIFY(t.text.callTipShown());
        t.text.hideCallTip();
        QVERIFY(!t.text.callTipShown());
        t.text.showCallTip(3, QStringLiteral("again"));
        QTest::keyClick(&t.text, Qt::Key_Down);
        QVERIFY(!t.text.callTipShown());
        QVERIFY(t.heard.isEmpty());
    }

    // A click on the text gives the control the focus and puts the caret there; the keys then
    // type into it.
    void clickGivesTheFocusAndPlacesTheCaret() {
        QWidget window;
        auto* other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        auto* text = new TextControl(&window);
        text->setGeometry(0, 40, 400, 200);
        window.resize(400, 240);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        text->replaceBytes(0, 0, "abcdef");
        other->setFocus();
        QVERIFY(!text->hasFocus());
        const QRect d = text->characterRectAt(3);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {},
                          QPoint(d.left() + 1, d.center().y()));
        QVERIFY(text->hasFocus());
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->caretByte(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        // Tab types a tab: it does not take the focus on to the next control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(text->byteRange(0, text->byteLength()), QByteArray("abcx\tdef"));
        QCOMPARE(QApplication::focusWidget(), text);
    }

    // The program's actions in the context menu, from the mouse and from the keyboard.
    void contextMenu() {
        ShownText t("abc");
        QAction cut(QStringLiteral("Cu&t"));
        QAction paste(QStringLiteral("&Paste"));
        t.text.setContextMenuActions({&cut, nullptr, &paste});
        const QPoint at = t.text.viewport()->rect().center();
        auto items = std::make_shared<QStringList>();
        auto readMenu = [items] {
            QTimer::singleShot(0, [items] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                items->clear();
                if (!menu)
                    return;
                for (QAction* action : menu->actions())
                    *items << (action->isSeparator() ? QStringLiteral("-") : action->text());
                menu->close();
            });
        };
        readMenu();
        QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, t.text.viewport()->mapToGlobal(at));
        QApplication::sendEvent(t.text.viewport(), &byMouse);
        QCOMPARE(*items, (QStringList{"Cu&t", "-", "&Paste"}));
        readMenu();
        QContextMenuEvent byKeyboard(QContextMenuEvent::Keyboard, at, t.text.mapToGlobal(at));
        QApplication::sendEvent(&t.text, &byKeyboard);
        QCOMPARE(*items, (QStringList{"Cu&t", "-", "&Paste"}));
        QCOMPARE(t.all(), QByteArray("abc"));
    }

    // An input method reads the caret's line around the caret from the control and commits
    // its text into it as one edit.
    void inputMethod() {
        ShownText t("first\nsecond line");
        t.text.placeCaretAtByte(9);
        QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition);
        QApplication::sendEvent(&t.text, &query);
        QCOMPARE(query.value(Qt::ImSurroundingText).toString(), QStringLiteral("second line"));
        QCOMPARE(query.value(Qt::ImCursorPosition).toInt(), 3);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("ö"));
        QApplication::sendEvent(&t.text, &commit);
        QCOMPARE(t.all(), QByteArray("first\nsec\xC3\xB6ond line"));
        QCOMPARE(t.heard, QStringList{"edit at 9: -\"\" +2"});
    }

    // Ctrl and the wheel zoom as the program's zoom does, and both say so.
    void zoomIsReported() {
        ShownText t("abc");
        QSignalSpy zoomed(&t.text, &TextControl::zoomChanged);
        t.text.setZoomLevel(3);
        const QPoint at = t.text.viewport()->rect().center();
        QWheelEvent down(at, t.text.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(t.text.viewport(), &down);
        QCOMPARE(t.text.zoomLevel(), 2);
        QCOMPARE(zoomed.count(), 2);
        QCOMPARE(zoomed.at(0).at(0).toInt(), 3);
        QCOMPARE(zoomed.at(1).at(0).toInt(), 2);
    }

    // The fonts are measured again when the zoom changes, and are the same when it goes back,
    // through style changes that keep them.
    void zoomMeasuresTheLettersAgain() {
        ShownText t("abc");
        const QRect plain = t.text.characterRectAt(1);
        QVERIFY(plain.width() > 0);
        t.text.setZoomLevel(4);
        QVERIFY(t.text.characterRectAt(1).width() > plain.width());
        QVERIFY(t.text.characterRectAt(1).height() > plain.height());
        t.text.setStyleBytesKept(!t.text.keepsStyleBytes());
        t.text.setStyleBytesKept(!t.text.keepsStyleBytes());
        t.text.setZoomLevel(0);
        QCOMPARE(t.text.characterRectAt(1), plain);
        t.text.setStyleBytesKept(!t.text.keepsStyleBytes());
        QCOMPARE(t.text.characterRectAt(1), plain);
    }
};

QTEST_MAIN(TestTextControl)
#include "test_text_control.moc"
