/*
 * Checks that the text control's accessible interface gives text, caret and selection as QString
 * offsets, the same ones the document's selection uses, and that setting selection or caret
 * through it moves the document's selection. It also checks that the accessible tree under the
 * control holds a single text.
 */
#include "feature_harness.h"

#include <QAccessible>
#include <QTest>

#include <functional>

// The text control and the document with their edit commands, without the window.
using Harness = FeatureHarness;

// Assistive technology reads the text, caret and selection in characters, whatever the bytes.
class TestTextAccessible : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the text and the selection's start and length in the text's QString offsets.
    void offsetsAreCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("plain") << "<p>hello</p>" << 3 << 5;
        QTest::newRow("accents and emoji on several lines")
            << QString::fromUtf8("café\r\nnaïve 😀 text\nend") << 7 << 8;
        // Length 0: a caret with no selection.
        QTest::newRow("caret only") << QString::fromUtf8("ü\rü") << 2 << 0;
    }
    void offsetsAreCharacters() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        Harness w;
        w.setText(text, start, length);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.text1());
        QVERIFY(accessible);
        QAccessibleTextInterface* textInterface = accessible->textInterface();
        QVERIFY(textInterface);
        QCOMPARE(textInterface->characterCount(), int(text.size()));
        QCOMPARE(textInterface->text(0, int(text.size())), text);
        QCOMPARE(textInterface->text(start, start + length), text.mid(start, length));
        QCOMPARE(textInterface->cursorPosition(), start + length);
        // With no selection there is none to count, and selection(0) is still expected to write 0
        // and 0 over the -1s.
        QCOMPARE(textInterface->selectionCount(), length ? 1 : 0);
        int from = -1, to = -1;
        textInterface->selection(0, &from, &to);
        QCOMPARE(from, length ? start : 0);
        QCOMPARE(to, length ? start + length : 0);

        // setSelection takes start and end, so 1 to 3 is start 1, length 2 in the document.
        textInterface->setSelection(0, 1, 3);
        QCOMPARE(w.doc().selStart(), 1);
        QCOMPARE(w.doc().selLength(), 2);
        // Putting the caret at the end drops the selection; its start is the text's size.
        textInterface->setCursorPosition(int(text.size()));
        QCOMPARE(w.doc().selStart(), int(text.size()));
    }

    // The text is found once: the editing widget inside the control is no second text.
    void oneTextInTheTree() {
        Harness w;
        int texts = 0;
        // Held in std::function so the lambda can call itself for each child.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            if (node->textInterface())
                ++texts;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(w.text1()));
        QCOMPARE(texts, 1);
    }
};

QTEST_MAIN(TestTextAccessible)
#include "test_text_accessible.moc"
