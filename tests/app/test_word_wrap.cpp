#include "file_bytes.h"
#include "test_window.h"

#include "app/status_area.h"
#include "core/word_wrap.h"
#include "files/document_commands.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 sizeLimit = WordWrap::largestWrappedText;
constexpr qint64 lineLimit = WordWrap::longestWrappedLine;

// A text of `size` bytes in lines of 80 characters (CR LF counted in).
QByteArray linesOf(qint64 size) {
    QByteArray text = QByteArray(QByteArray(78, 'x') + "\r\n").repeated(size / 80 + 1);
    text.truncate(size);
    return text;
}

} // namespace

// Large pages open without word wrap; the View toggle lets the user decide either way.
class TestWordWrap : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void byPage_data() {
        QTest::addColumn<QByteArray>("text"); // the file is this and a final CR LF
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("small page") << linesOf(5000) << true;
        QTest::newRow("at the size limit") << linesOf(sizeLimit) << true;
        QTest::newRow("past the size limit") << linesOf(sizeLimit + 1) << false;
        QTest::newRow("a line at the length limit")
            << linesOf(4000) + QByteArray(lineLimit, 'y') + "\r\n" + linesOf(4000) << true;
        QTest::newRow("a line past the length limit")
            << linesOf(4000) + QByteArray(lineLimit + 1, 'y') + "\r\n" + linesOf(4000) << false;
        QTest::newRow("the last line past the length limit")
            << linesOf(4000) + QByteArray(lineLimit + 1, 'y') << false;
        QTest::newRow("one line past the limit, LF ends")
            << QByteArray("a\n") + QByteArray(lineLimit + 1, 'y') + "\nb" << false;
    }

    void byPage() {
        QFETCH(QByteArray, text);
        QFETCH(bool, wrapped);
        const QString path = dir_.filePath(QStringLiteral("%1.htm").arg(QTest::currentDataTag()));
        QVERIFY(writeFile(path, text + "\r\n"));
        TestWindow w;
        QVERIFY(w.text1()->wordWrap());
        w.platform.files.enqueue(path);
        w.trigger("mnuOpen");
        QCOMPARE(w.doc().byteLength(), text.size());
        QCOMPARE(w.text1()->wordWrap(), wrapped);
        QCOMPARE(w.window.wordWrap().offForSize(), !wrapped);
        QCOMPARE(w.window.action("mnuWordWrap")->isChecked(), wrapped);
        const auto* status = w.window.findChild<StatusArea*>();
        QVERIFY(status);
        QCOMPARE(status->noticeText().contains(QStringLiteral("No word wrap: large page")),
                 !wrapped);
    }

    // The user's choice holds for the page it is made on and for the pages after it, except
    // that a large page still opens without wrapping while wrapping is wanted.
    void toggle() {
        const QString large = dir_.filePath(QStringLiteral("large.htm"));
        const QString small = dir_.filePath(QStringLiteral("small.htm"));
        QVERIFY(writeFile(large, linesOf(sizeLimit + 100)));
        QVERIFY(writeFile(small, linesOf(3000)));
        TestWindow w;
        QAction* item = w.window.action("mnuWordWrap");
        WordWrap& wrap = w.window.wordWrap();
        // Wrapped, and off for size; the check mark always says whether it is wrapped.
        auto state = [&] {
            return QList<bool>{w.text1()->wordWrap(), wrap.offForSize(), item->isChecked()};
        };
        using State = QList<bool>;

        QVERIFY(w.window.documentFiles().loadDocument(large));
        QCOMPARE(state(), (State{false, true, false}));
        w.trigger("mnuWordWrap");
        QCOMPARE(state(), (State{true, false, true}));
        w.trigger("mnuWordWrap");
        QCOMPARE(state(), (State{false, false, false}));

        // Turned off by the user: a small page opens unwrapped too.
        QVERIFY(w.window.documentFiles().loadDocument(small));
        QCOMPARE(state(), (State{false, false, false}));
        w.trigger("mnuWordWrap");
        QCOMPARE(state(), (State{true, false, true}));
        QVERIFY(w.window.documentFiles().loadDocument(large));
        QCOMPARE(state(), (State{false, true, false}));
        QVERIFY(w.window.documentFiles().loadDocument(small));
        QCOMPARE(state(), (State{true, false, true}));

        // A template is a page loaded like any other; typing into a page changes nothing.
        w.platform.files.enqueue(large);
        w.trigger("mnuOpenTemplate");
        QCOMPARE(state(), (State{false, true, false}));
        w.text1()->setFocus();
        QTest::keyClick(w.text1(), Qt::Key_X);
        QCOMPARE(state(), (State{false, true, false}));
    }

    // A page that grows past the size limit (a file imported into it) stops wrapping, unless
    // the user turned wrapping on for it.
    void growsPastTheLimit() {
        for (bool chosen : {false, true}) {
            TestWindow w;
            w.setText(QStringLiteral("<p>short</p>"));
            if (chosen) {
                w.trigger("mnuWordWrap");
                w.trigger("mnuWordWrap");
            }
            QVERIFY(w.text1()->wordWrap());
            w.doc().apply(Utf8Edit{0, 0, linesOf(sizeLimit / 2), Caret::none()});
            QVERIFY(w.text1()->wordWrap());
            w.doc().apply(Utf8Edit{0, 0, linesOf(sizeLimit / 2 + 100), Caret::none()});
            QCOMPARE(w.text1()->wordWrap(), chosen);
            QCOMPARE(w.window.wordWrap().offForSize(), !chosen);
            // The line index, built afresh after so large an insertion, still counts right.
            QCOMPARE(qint64(w.doc().length()), w.doc().byteLength());
            QCOMPARE(w.doc().mid(int(sizeLimit / 2) + 100, 5), QStringLiteral("xxxxx"));
            QCOMPARE(w.window.action("mnuWordWrap")->isChecked(), chosen);
        }
    }

  private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestWordWrap)
#include "test_word_wrap.moc"
