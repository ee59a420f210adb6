/*
 * Tests Document through FeatureHarness: a hidden window with the text control, the document and
 * its menu actions. Each test gets a new harness from init(). Tests either change the text through
 * keys sent to the control or call Document methods directly, then check the text, the selection,
 * the dirty flag and the two texts kept for undo. Key-driven tests must call showActive() first so
 * the keys reach the control. Most checks are against changed and tooLarge signal counts, or the
 * document's byte length as seen from the aboutToGrow signal.
 */
#include "feature_harness.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

// The text control and the document with their edit commands, without the window.
using Harness = FeatureHarness;

// The document primitives: splits, write-back, the change handler with its undo pair and
// live entity conversion, and the Edit menu's commands.
class TestDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> w;

    // Key clicks are delivered only to an active window with focus, so any test that types must
    // call this first.
    void showActive() {
        w->window.show();
        w->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
        w->text1()->setFocus();
    }

  private slots:
    // A new harness for each test function, so undo history, options and dirty state never carry
    // over between tests.
    void init() { w = std::make_unique<Harness>(); }
    void cleanup() { w.reset(); }

    // Every write goes through one guard: a text the control cannot hold is never written.
    void aChangeBeyondWhatTheTextHoldsIsRefused() {
        // Text "abc" with the caret at 1 and no selection, so the refused edit below would land
        // after "a".
        w->setText(QStringLiteral("abc"), 1);
        QSignalSpy refused(&w->doc(), &Document::tooLarge);
        // Never touched, so it costs no memory: the guard refuses it before reading a byte.
        const QByteArray huge(MaxTextBytes - 2, Qt::Uninitialized);
        // The resulting size would be 3 + (MaxTextBytes - 2) = MaxTextBytes + 1, one byte over the
        // limit, and that size is what tooLarge reports.
        QVERIFY(!w->doc().apply(Utf8Edit{1, 0, huge, Caret::none()}));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused[0][0].toLongLong(), MaxTextBytes + 1);
        QCOMPARE(w->doc().text(), QStringLiteral("abc"));
        QCOMPARE(w->doc().selStart(), 1);
        QVERIFY(!w->doc().documentDirty());
        // The refusal also shows exactly one message to the user through the platform layer.
        QCOMPARE(w->platform.messages.size(), 1);
        // Exactly the limit would still be written; here one byte fewer fits beside "abc".
        QVERIFY(w->doc().fits(MaxTextBytes));
    }

    void splits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("tail");
        QTest::newRow("caret at start") << "abc" << 0 << 0 << ""
                                        << ""
                                        << "abc";
        QTest::newRow("caret at end") << "abc" << 3 << 0 << "abc"
                                      << ""
                                      << "";
        QTest::newRow("selection inside") << "abcdef" << 1 << 3 << "a"
                                          << "bcd"
                                          << "ef";
        QTest::newRow("everything") << "abc" << 0 << 3 << ""
                                    << "abc"
                                    << "";
        // "\r\n" is two units, so a start of 3 is on "b", not "c".
        QTest::newRow("line ends count two") << "a\r\nbc" << 3 << 1 << "a\r\n"
                                             << "b"
                                             << "c";
        // Offsets are in UTF-16 units. "é" takes 1 and "😀" takes 2, so a start of 3 falls right
        // after the emoji.
        QTest::newRow("accents and emoji")
            << QString::fromUtf8("é😀xß") << 3 << 1 << QString::fromUtf8("é😀") << "x"
            << QString::fromUtf8("ß");
    }
    void splits() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, head);
        QFETCH(QString, selection);
        QFETCH(QString, tail);
        // The selection is set in the control, and the document must read it back the same.
        w->setText(text, start, length);
        QCOMPARE(w->doc().selStart(), start);
        QCOMPARE(w->doc().selLength(), length);
        QCOMPARE(w->doc().selText(), selection);
        const EditPieces edit = w->doc().editSplit();
        QCOMPARE(edit.head, head);
        QCOMPARE(edit.selection, selection);
        QCOMPARE(edit.tail, tail);
        const CaretPieces caret = w->doc().caretSplit();
        QCOMPARE(caret.head, head);
        // caretSplit has no separate selection, so everything from the start of the selection on
        // is the rest.
        QCOMPARE(caret.rest, selection + tail);
    }

    void writeBackReplacesTextAndPlacesCaret_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("expectedCaret");
        QTest::newRow("insert in middle") << "hello world"
                                          << "hello big world" << 10 << 10;
        QTest::newRow("no caret rule: offset 0") << "abc"
                                                 << "xabc" << -1 << 0;
        // A caret past the end is clamped. 9 in a two-character text becomes 2.
        QTest::newRow("past the end: the end") << "abc"
                                               << "ab" << 9 << 2;
        QTest::newRow("same text") << "same"
                                   << "same" << 2 << 2;
        QTest::newRow("multibyte boundary")
            << QString::fromUtf8("aéb") << QString::fromUtf8("aèb") << 2 << 2;
        QTest::newRow("surrogates")
            << QString::fromUtf8("x😀y") << QString::fromUtf8("x😁y") << 3 << 3;
        QTest::newRow("to empty") << "abc"
                                  << "" << 0 << 0;
        QTest::newRow("split line end") << "a\r\nb"
                                        << "a\rX\nb" << 3 << 3;
    }
    void writeBackReplacesTextAndPlacesCaret() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(int, expectedCaret);
        // Starts with a one-character selection, so the checks below also show that writeBack
        // removes the selection.
        w->setText(before, 1, 1);
        QSignalSpy changes(&w->doc(), &Document::changed);
        // A negative caret in the data stands for no caret rule, which puts the caret at offset 0.
        w->doc().writeBack(after, caret < 0 ? std::nullopt : std::optional<int>(caret));
        QCOMPARE(w->doc().text(), after);
        // Reads the control's bytes as well, to prove the document and the control hold the same
        // text.
        QCOMPARE(QString::fromUtf8(w->text1()->byteRange(0, w->text1()->byteLength())), after);
        QCOMPARE(w->doc().selStart(), expectedCaret);
        QCOMPARE(w->doc().selLength(), 0);
        QCOMPARE(changes.count(), 1);
        QVERIFY(w->doc().documentDirty());
        QVERIFY(!w->doc().internalEdit());
        // writeBack stores the before and after texts as the undo pair.
        QCOMPARE(w->doc().previousText(), before);
        QCOMPARE(w->doc().currentText(), after);
    }

    void typingIsOneChangePerKey() {
        showActive();
        w->setText("ab", 1, 1);
        QSignalSpy changes(&w->doc(), &Document::changed);
        // Typing "x" over the selected "b" is one change, and "ab" becomes the previous text.
        QTest::keyClick(w->text1(), Qt::Key_X);
        QCOMPARE(w->doc().text(), QString("ax"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w->doc().previousText(), QString("ab"));
        QVERIFY(w->doc().documentDirty());
        QTest::keyClick(w->text1(), Qt::Key_Backspace);
        QCOMPARE(w->doc().text(), QString("a"));
        QCOMPARE(w->doc().previousText(), QString("ax"));
    }

    void returnTypesTheLineEnd_data() {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("new document: CR LF") << "\r\n";
        QTest::newRow("loaded LF document") << "\n";
    }
    // Return inserts the document's own line end, not a fixed one.
    void returnTypesTheLineEnd() {
        QFETCH(QString, lineEnd);
        showActive();
        w->doc().setLineEnd(lineEnd);
        w->setText("ab", 1);
        QTest::keyClick(w->text1(), Qt::Key_Return);
        QCOMPARE(w->doc().text(), "a" + lineEnd + "b");
        // The caret lands after the whole line end: 1 + 2 for CR LF, 1 + 1 for LF.
        QCOMPARE(w->doc().selStart(), 1 + lineEnd.size());
    }

    void liveConversion_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("undone");
        // With conversion on, the typed character becomes an entity and the caret goes after it.
        // "a&lt;" puts the caret at 5.
        QTest::newRow("< after a letter") << true << "a" << 1 << 0 << int(Qt::Key_Less) << "<"
                                          << "a&lt;" << 5 << "a<";
        QTest::newRow("> in the middle") << true << "ab" << 1 << 0 << int(Qt::Key_Greater) << ">"
                                         << "a&gt;b" << 5 << "a>b";
        // The "&" that the conversion itself writes is not converted again, so the result is
        // "&amp;" and not a nested entity.
        QTest::newRow("& once only") << true << "" << 0 << 0 << int(Qt::Key_Ampersand) << "&"
                                     << "&amp;" << 5 << "&";
        QTest::newRow("quote") << true << "" << 0 << 0 << int(Qt::Key_QuoteDbl) << "\""
                               << "&quot;" << 6 << "\"";
        QTest::newRow("backslash") << true << "" << 0 << 0 << int(Qt::Key_Backslash) << "\\"
                                   << "&#92;" << 5 << "\\";
        QTest::newRow("slash") << true << "" << 0 << 0 << int(Qt::Key_Slash) << "/"
                               << "&#47;" << 5 << "/";
        QTest::newRow("over a one-character selection")
            << true << "axb" << 1 << 1 << int(Qt::Key_Less) << "<"
            << "a&lt;b" << 5 << "a<b";
        QTest::newRow("a letter converts nothing") << true << "a" << 1 << 0 << int(Qt::Key_B) << "b"
                                                   << "ab" << 2 << "a";
        // Only inserted characters are converted. Deleting ">" leaves the text as plain "a".
        QTest::newRow("deleting > converts nothing")
            << true << "a>" << 2 << 0 << int(Qt::Key_Backspace) << ""
            << "a" << 1 << "a>";
        QTest::newRow("toggle off") << false << "a" << 1 << 0 << int(Qt::Key_Less) << "<"
                                    << "a<" << 2 << "a";
    }
    void liveConversion() {
        QFETCH(bool, on);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QFETCH(QString, undone);
        showActive();
        if (on)
            w->trigger("mnuEntitler");
        QCOMPARE(w->action("mnuEntitler")->isChecked(), on);
        w->setText(text, start, length);
        QTest::keyClick(w->text1(), Qt::Key(key), Qt::NoModifier);
        // If the key code inserted nothing, the character is sent as text instead, so the test
        // does not depend on the keyboard layout.
        if (!typed.isEmpty() && w->doc().text() == text) {
            // Some keyboard layouts need the character sent as text.
            QTest::keyClicks(w->text1(), typed);
        }
        QCOMPARE(w->doc().text(), expected);
        QCOMPARE(w->doc().selStart(), caret);
        // The latest change is the conversion: Undo shows the raw character.
        w->trigger("mnuUndo");
        // Undo reverts only the conversion and leaves the raw character, so typing and conversion
        // are two separate changes.
        QCOMPARE(w->doc().text(), undone);
    }

    void commandWritesNeverConvert() {
        w->trigger("mnuEntitler");
        // Conversion is on, yet pasted "x>" and written "a<" stay as they are. Only typed keys
        // convert.
        QApplication::clipboard()->setText("x>");
        w->setText("ab", 1);
        w->trigger("mnuPaste");
        QCOMPARE(w->doc().text(), QString("ax>b"));
        w->doc().writeBack("a<", 2);
        QCOMPARE(w->doc().text(), QString("a<"));
    }

    void undoToggles() {
        // With nothing to undo, Undo leaves the text empty.
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString());
        w->doc().writeBack("short", 5);
        w->doc().writeBack("a much longer text", 18);
        // Undo switches between the last two texts. The caret from the later text, 18, is clamped
        // to the length of "short", 5.
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("short"));
        QCOMPARE(w->doc().selStart(), 5); // clamped from 18
        QCOMPARE(w->doc().previousText(), QString("a much longer text"));
        w->doc().setSelStart(2);
        // Undoing again restores the later text with the caret where it was set, so Undo works as
        // a toggle.
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("a much longer text"));
        QCOMPARE(w->doc().selStart(), 2);
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("short"));
        QVERIFY(w->doc().documentDirty());
    }

    void undoAfterTypingOverSelection() {
        showActive();
        // Typing "j" over the selected "hello" is one change, so a single Undo brings back the
        // whole word.
        w->setText("hello world", 0, 5);
        QTest::keyClick(w->text1(), Qt::Key_J);
        QCOMPARE(w->doc().text(), QString("j world"));
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("hello world"));
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QString("j world"));
    }

    void cutCopyPaste_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("clipboardAfter");
        // The clipboard text goes in at the start of the selection and the selected "bc" stays.
        // The caret goes after the inserted text, 1 + 3 = 4.
        QTest::newRow("paste keeps the selection after it") << "mnuPaste"
                                                            << "abcd" << 1 << 2 << "xyz"
                                                            << "axyzbcd" << 4 << "xyz";
        QTest::newRow("paste nothing") << "mnuPaste"
                                       << "abcd" << 2 << 0 << ""
                                       << "abcd" << 2 << "";
        QTest::newRow("cut a selection") << "mnuCut"
                                         << "abcd" << 1 << 2 << "old"
                                         << "ad" << 1 << "bc";
        // Cutting with no selection still replaces the clipboard with an empty string and leaves
        // the text as it was. The document is still marked dirty.
        QTest::newRow("cut nothing") << "mnuCut"
                                     << "abcd" << 3 << 0 << "old"
                                     << "abcd" << 3 << "";
        QTest::newRow("copy") << "mnuCopy"
                              << "abcd" << 1 << 2 << "old"
                              << "abcd" << 1 << "bc";
    }
    void cutCopyPaste() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QFETCH(QString, clipboardAfter);
        QApplication::clipboard()->setText(clipboardBefore);
        w->setText(text, start, length);
        w->action(command)->trigger();
        QCOMPARE(w->doc().text(), expected);
        QCOMPARE(w->doc().selStart(), caret);
        if (command != "mnuCopy")
            QCOMPARE(w->doc().selLength(), 0);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
        // Every command except Copy marks the document dirty, even when it changes nothing.
        QCOMPARE(w->doc().documentDirty(), command != "mnuCopy");
    }

    void selectAll() {
        w->setText(QString::fromUtf8("ab😀\r\nc"), 2);
        w->trigger("mnuSelectAll");
        QCOMPARE(w->doc().selStart(), 0);
        // "ab😀\r\nc" is 2 + 2 + 2 + 1 = 7 UTF-16 units.
        QCOMPARE(w->doc().selLength(), 7);
    }

    // The menu owns the editing keys; the control's own bindings for them are gone.
    // Several changes in one user action (a drag that moves text, typing over a selection)
    // are one change: Undo brings back the text from before all of them.
    void changesInOneActionAreOneChange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ops"); // triples: position, length removed, count inserted
        QTest::addColumn<QString>("expected");
        // The ops apply in order, each to the text left by the previous one. "hello" loses "ell"
        // at 1 to become "ho", then gets "xx" at 1 to become "hxxo".
        QTest::newRow("delete then insert at one place")
            << "hello" << QList<int>{1, 3, 0, 1, 0, 2} << "hxxo";
        QTest::newRow("second change after the first")
            << "abcdefgh" << QList<int>{1, 1, 0, 5, 1, 0} << "acdefh";
        QTest::newRow("second change before the first")
            << "abcdefgh" << QList<int>{5, 1, 2, 1, 1, 0} << "acdexxgh";
        QTest::newRow("overlapping") << "abcdefgh" << QList<int>{2, 2, 3, 1, 3, 0} << "axefgh";
        // "one " is removed from 0, giving "two three", and four bytes are inserted at 4, giving
        // "two xxxxthree".
        QTest::newRow("move text forward")
            << "one two three" << QList<int>{0, 4, 0, 4, 0, 4} << "two xxxxthree";
    }
    void changesInOneActionAreOneChange() {
        QFETCH(QString, text);
        QFETCH(QList<int>, ops);
        QFETCH(QString, expected);
        w->setText(text);
        QSignalSpy changes(&w->doc(), &Document::changed);
        // Changes made between beginBatch and endBatch are reported as one change, and their
        // before-text is saved as one undo step.
        w->text1()->beginBatch();
        // The loop stops before an incomplete triple.
        for (int i = 0; i + 2 < ops.size(); i += 3)
            w->text1()->replaceBytes(ops[i], ops[i + 1], QByteArray(ops[i + 2], 'x'));
        w->text1()->endBatch();
        QCOMPARE(w->doc().text(), expected);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w->doc().previousText(), text);
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), text);
    }

    // A large text written in pieces is still one change, undone as one, with the caret placed
    // as for an edit where it began; a size the text cannot hold is refused before anything.
    void aWriteInPiecesIsOneChange() {
        w->setText(QStringLiteral("abcXYZdéf"), 3, 3);
        QSignalSpy changes(&w->doc(), &Document::changed);
        // Declares the replaced range (3 bytes at 3) and the total size of what will be written (6
        // bytes) before any piece arrives.
        QVERIFY(w->doc().beginWrite(3, 3, 6));
        // The pieces add up to 1 + 0 + 2 + 3 = 6 bytes, because "é" is two bytes in UTF-8. An
        // empty piece is allowed.
        for (const char* piece : {"1", "", "23", "4\xC3\xA9"})
            w->doc().appendWritten(piece);
        // The caret goes 2 past the start of the replaced range: 3 + 2 = 5.
        w->doc().endWrite(Caret::afterInsert(2));
        QCOMPARE(w->doc().text(), QStringLiteral("abc1234édéf"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w->doc().selStart(), 5);
        QVERIFY(w->doc().documentDirty());
        w->trigger("mnuUndo");
        QCOMPARE(w->doc().text(), QStringLiteral("abcXYZdéf"));

        QSignalSpy refused(&w->doc(), &Document::tooLarge);
        // The text already holds bytes, so MaxTextBytes more would go over the limit. The write is
        // refused at beginWrite, before any piece is written.
        QVERIFY(!w->doc().beginWrite(0, 0, MaxTextBytes));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(w->doc().text(), QStringLiteral("abcXYZdéf"));
        // Two changes: the pieced write and its undo. The refused write adds none.
        QCOMPARE(changes.count(), 2);
    }

    // What depends on the page's size hears of a large write while the old text still stands,
    // by the size the text will have; small writes are not announced.
    void aLargeWriteIsAnnouncedFirst_data() {
        QTest::addColumn<bool>("inPieces");
        QTest::newRow("one write") << false;
        QTest::newRow("in pieces") << true;
    }
    void aLargeWriteIsAnnouncedFirst() {
        QFETCH(bool, inPieces);
        w->setText(QStringLiteral("<p>old</p>"), 3, 3);
        QList<qint64> announced;
        connect(&w->doc(), &Document::aboutToGrow, this,
                [&](qint64 bytes) { announced << bytes << w->doc().byteLength(); });
        const QByteArray large((1 << 20) + 1, 'x');
        auto write = [&](const QByteArray& bytes) {
            if (!inPieces) {
                QVERIFY(w->doc().apply(Utf8Edit{3, 3, bytes, Caret::none()}));
                return;
            }
            QVERIFY(w->doc().beginWrite(3, 3, bytes.size()));
            w->doc().appendWritten(QByteArrayView(bytes).first(bytes.size() / 2));
            w->doc().appendWritten(QByteArrayView(bytes).sliced(bytes.size() / 2));
            w->doc().endWrite(Caret::none());
        };
        // Replacing "old" with 2^19 bytes raises no announcement, so the threshold lies above
        // that.
        write(large.first(1 << 19));
        QCOMPARE(announced, QList<qint64>());
        w->setText(QStringLiteral("<p>old</p>"), 3, 3);
        write(large);
        // The announced size is the final size: "<p>old</p>" is 10 bytes, minus the 3 replaced,
        // plus the new bytes, so large.size() + 7. The 10 shows the old text was still there when
        // the announcement came.
        QCOMPARE(announced, (QList<qint64>{large.size() + 7, 10}));
        QCOMPARE(w->doc().byteLength(), large.size() + 7);
    }
};

// A full QApplication is needed because the tests show a window and use the clipboard.
QTEST_MAIN(TestDocument)
#include "test_document.moc"
