#include "app/css_scan.h"
#include "test_window.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The runs as "part:text" items, for readable comparisons.
QStringList described(QByteArrayView html) {
    static const char* const names[] = {"comment", "selector", "at", "property", "value"};
    QStringList out;
    for (const CssRun& run : cssRuns(html))
        out << QString::fromLatin1(names[int(run.part)]) + ':' +
                   QString::fromUtf8(html.sliced(run.start, run.length));
    return out;
}

} // namespace

// Style sheets inside <style> are coloured over the page's HTML colouring, on the lines on
// screen.
class TestCssColouring : public QObject {
    Q_OBJECT

  private slots:
    void runs_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a rule") << QByteArray("<p>x</p><style>h1 { color: red; margin:0 }</style>")
                                << QStringList{"selector:h1", "property:color", "value:red",
                                               "property:margin", "value:0"};
        QTest::newRow("comment, selector list, tag in capitals")
            << QByteArray("<STYLE type=\"text/css\">/* a; b */ h1, h2.x{font: 1em \"A;B\"}"
                          "</STYLE>")
            << QStringList{"comment:/* a; b */", "selector:h1, h2.x", "property:font",
                           "value:1em \"A;B\""};
        QTest::newRow("rules inside @media, a pseudo-class")
            << QByteArray("<style>@media screen { a:hover { color: blue } }</style>")
            << QStringList{"at:@media screen", "selector:a:hover", "property:color", "value:blue"};
        QTest::newRow("an at-rule ending in a semicolon, hiding comment marks")
            << QByteArray("<style>\n<!--\n@import url(\"x.css\");\np{}\n-->\n</style>")
            << QStringList{"at:@import url(\"x.css\")", "selector:p"};
        QTest::newRow("a comment inside a value")
            << QByteArray("<style>p{color:red/*why*/;}</style>")
            << QStringList{"selector:p", "property:color", "value:red", "comment:/*why*/"};
        QTest::newRow("no sheet: <styles>, a sheet in a comment, text outside")
            << QByteArray("<styles>p{a:b}</styles><!-- <style>p{a:b}</style> --> p{a:b}")
            << QStringList{};
        QTest::newRow("a sheet without its end runs to the end")
            << QByteArray("<style>p{a:b") << QStringList{"selector:p", "property:a", "value:b"};
        QTest::newRow("two sheets") << QByteArray("<style>a{}</style><b>x</b><style>i{}</style>")
                                    << QStringList{"selector:a", "selector:i"};
    }
    void runs() {
        QFETCH(QByteArray, html);
        QFETCH(QStringList, expected);
        QCOMPARE(described(html), expected);
    }

    void scanStart_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<qsizetype>("lookBack");
        QTest::addColumn<qsizetype>("expected");
        QTest::newRow("open sheet above")
            << QByteArray("<b><style>p{a:b}") << qsizetype(100) << qsizetype(3);
        QTest::newRow("closed sheet above")
            << QByteArray("<style>p{}</style>x") << qsizetype(100) << qsizetype(19);
        QTest::newRow("beyond the look back")
            << QByteArray("<style>p{a:b}") << qsizetype(5) << qsizetype(13);
        QTest::newRow("no tag") << QByteArray("plain") << qsizetype(100) << qsizetype(5);
        QTest::newRow("at the start") << QByteArray() << qsizetype(100) << qsizetype(0);
    }
    void scanStart() {
        QFETCH(QByteArray, html);
        QFETCH(qsizetype, lookBack);
        QFETCH(qsizetype, expected);
        QCOMPARE(cssScanStart(html, html.size(), lookBack), expected);
    }

    // In the window: the parts of a sheet get their colours, the HTML around it none, a sheet
    // that starts above the lines on screen is still coloured, and turning colouring off takes
    // the colours away.
    void colouredInTheWindow() {
        TestWindow t;
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        const QString sheet = QStringLiteral("<style>\n/* c */\nh1 { color: red }\n");
        const QString page = QStringLiteral("<p>color: red</p>\n") + sheet +
                             QStringLiteral("p {\n").repeated(300) + QStringLiteral("</style>");
        t.setText(page);
        auto slotAt = [&](const QString& text, int from = 0) {
            return t.text1()->textColourAt(t.doc().byteOfOffset(page.indexOf(text, from)));
        };
        QTRY_COMPARE(slotAt("h1"), 1);
        QCOMPARE(slotAt("c */"), 0);
        QCOMPARE(slotAt("color", 20), 3);
        QCOMPARE(slotAt("red", 40), 4);
        QCOMPARE(slotAt("color"), -1);
        QCOMPARE(slotAt("<p>"), -1);

        // Scrolled to the end: the selectors there are coloured, the <style> tag far above.
        t.doc().setSelStart(page.size());
        t.text1()->ensureCaretVisible();
        const int lastSelector = page.lastIndexOf(QStringLiteral("p {"));
        QTRY_COMPARE(t.text1()->textColourAt(t.doc().byteOfOffset(lastSelector)), 1);

        // Once painted, an idle window stays idle: painting changes the view, and the update
        // that follows finds nothing to paint.
        QSignalSpy updates(t.text1(), &TextControl::viewUpdated);
        QTest::qWait(200);
        QVERIFY2(updates.count() < 5, qPrintable(QString::number(updates.count())));

        t.trigger("mnuSyntaxColoring");
        QCOMPARE(t.text1()->textColourAt(t.doc().byteOfOffset(lastSelector)), -1);
        t.trigger("mnuSyntaxColoring");
        QTRY_COMPARE(t.text1()->textColourAt(t.doc().byteOfOffset(lastSelector)), 1);
    }

    // A sheet opened above the lines on screen colours them, though the look back for it is
    // not made again for each change on screen.
    void aSheetOpenedAboveTheScreen() {
        TestWindow t;
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        const QString page = QStringLiteral("<xtyle>\n") + QStringLiteral("x\n").repeated(200) +
                             QStringLiteral("p { a: b }\n").repeated(100);
        t.setText(page, page.size());
        t.text1()->ensureCaretVisible();
        const qint64 last = t.doc().byteOfOffset(page.lastIndexOf(QStringLiteral("p {")));
        QTest::keyClicks(t.text1(), QStringLiteral("q"));
        QCoreApplication::processEvents();
        QCOMPARE(t.text1()->textColourAt(last), -1);
        // The same length, so the lines on screen start where they did.
        QVERIFY(t.doc().apply(TextEdit{1, 1, QStringLiteral("s"), Caret::unchanged()}));
        QTRY_COMPARE(t.text1()->textColourAt(last), 1);
    }
};

QTEST_MAIN(TestCssColouring)
#include "test_css_colouring.moc"
