#include "completion/html_assist.h"
#include "marked_text.h"
#include "test_window.h"

#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

// The main window, shown, with the focus in the text.
struct Shown : TestWindow {
    Shown() { show(); }
    explicit Shown(const QString& folder) : TestWindow(folder) { show(); }
    void show() {
        window.show();
        window.activateWindow();
        text1()->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    HtmlAssist& assist() { return *window.findChild<HtmlAssist*>(); }
    // The text with "|" where the caret is.
    QString marked() {
        QString text = doc().text();
        return text.insert(doc().selStart(), QLatin1Char('|'));
    }
    void type(const QString& keys) {
        for (const QChar c : keys) {
            if (c == u'\n')
                QTest::keyClick(text1(), Qt::Key_Return);
            else
                QTest::keyClicks(text1(), QString(c));
        }
    }
    // The list shown; the widget makes a new one for each list.
    QListWidget* list() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QListWidget* shown = nullptr;
        for (QListWidget* list : text1()->findChildren<QListWidget*>()) {
            if (list->isVisible())
                shown = list;
        }
        return shown;
    }
    QStringList rows(int count) {
        QStringList rows;
        if (QListWidget* l = list())
            for (int i = 0; i < std::min(count, l->count()); ++i)
                rows << l->item(i)->text();
        return rows;
    }
};

} // namespace

// The list of names, the end tags put in and the tag at the caret with its partner, through the
// real window and its text control.
class TestHtmlAssist : public QObject {
    Q_OBJECT
  private slots:
    void init() { QApplication::setActiveWindow(nullptr); }

    // The list comes up as the user types, follows what is typed, and Tab puts the row in as
    // one change, which Undo takes back.
    void tabAcceptsAndUndoTakesItBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("firstRows");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("an element") << "<he" << QStringList{"head", "header"} << "<head|";
        QTest::newRow("an attribute")
            << "<a hr" << QStringList{"href", "hreflang"} << "<a href=\"|\"";
        QTest::newRow("a keyword")
            << "<input type=\"ch" << QStringList{"checkbox"} << "<input type=\"checkbox|";
        QTest::newRow("an end tag")
            << "<ul><li>x</li></" << QStringList{"ul", "a"} << "<ul><li>x</li></ul>|";
        QTest::newRow("a reference")
            << "caf&eac" << QStringList{"eacute;  \u00e9"} << "caf&eacute;|";
    }
    void tabAcceptsAndUndoTakesItBack() {
        QFETCH(QString, typed);
        QFETCH(QStringList, firstRows);
        QFETCH(QString, accepted);
        Shown w;
        w.type(typed);
        QVERIFY(w.list());
        QCOMPARE(w.rows(int(firstRows.size())), firstRows);
        QCOMPARE(w.marked(), typed + "|");
        QTest::keyClick(w.text1(), Qt::Key_Tab);
        QVERIFY(!w.list());
        QCOMPARE(w.marked(), accepted);
        w.trigger("mnuUndo");
        QCOMPARE(w.doc().text(), typed);
    }

    // With the list shown, Return breaks the line as it does without it, and Escape closes the
    // list; neither puts a row in.
    void returnBreaksTheLineAndEscapeCloses() {
        Shown w;
        w.type("x &am");
        QVERIFY(w.list());
        QTest::keyClick(w.text1(), Qt::Key_Return);
        QVERIFY(!w.list());
        QCOMPARE(w.marked(), QStringLiteral("x &am\r\n|"));
        w.type("<b");
        QVERIFY(w.list());
        QTest::keyClick(w.text1(), Qt::Key_Escape);
        QVERIFY(!w.list());
        QCOMPARE(w.marked(), QStringLiteral("x &am\r\n<b|"));
    }

    void aClickChoosesTheRow() {
        Shown w;
        w.type("<ab");
        QListWidget* list = w.list();
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(w.marked(), QStringLiteral("<abbr|"));
        QVERIFY(!w.list());
    }

    // Typing a page key by key, Return included, gives exactly the keys typed, whatever lists
    // come and go on the way.
    void typingGivesTheTextTyped_data() {
        QTest::addColumn<bool>("suggesting");
        QTest::newRow("suggesting") << true;
        QTest::newRow("not suggesting") << false;
    }
    void typingGivesTheTextTyped() {
        QFETCH(bool, suggesting);
        Shown w;
        w.assist().setSuggesting(suggesting);
        const QString page = "<ul class=\"a\" dir=\"rtl\">\n<li>&amp; x</li>\n</ul>\n"
                             "<input type=\"text\" disabled>\n<!-- <p -->\n";
        w.type(page);
        QCOMPARE(w.doc().text(), QString(page).replace("\n", "\r\n"));
    }

    // Suggest Tags off: no list while typing; Ctrl+Space still shows it, and beeps where there
    // is nothing to offer.
    void onDemand() {
        Shown w;
        w.trigger("mnuSuggestTags");
        QVERIFY(!w.window.action("mnuSuggestTags")->isChecked());
        w.type("<a ");
        QVERIFY(!w.list());
        QTest::keyClick(w.text1(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(w.list());
        QCOMPARE(w.rows(2), (QStringList{"href", "target"}));
        QCOMPARE(w.marked(), QStringLiteral("<a |"));
        QTest::keyClick(w.text1(), Qt::Key_Escape);
        w.type("x>text");
        QTest::keyClick(w.text1(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!w.list());
        QCOMPARE(w.platform.beeps, 1);
        QCOMPARE(w.marked(), QStringLiteral("<a x>text|"));
    }

    // Auto-Close Tags: off at first; on, a typed ">" that ends a start tag puts its end tag
    // after the caret, and "</" the innermost open element's name.
    void closingTags_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a start tag") << ""
                                     << "<p>"
                                     << "<p>|</p>";
        QTest::newRow("upper case") << ""
                                    << "<TD CLASS=x>"
                                    << "<TD CLASS=x>|</TD>";
        QTest::newRow("a \">\" in quotes") << ""
                                           << "<a title=\"a>b\">"
                                           << "<a title=\"a>b\">|</a>";
        QTest::newRow("void") << ""
                              << "<br>"
                              << "<br>|";
        QTest::newRow("in a comment") << "<!-- |"
                                      << "<b>"
                                      << "<!-- <b>|";
        QTest::newRow("in a script") << "<script>|</script>"
                                     << "a<b>"
                                     << "<script>a<b>|</script>";
        QTest::newRow("already closed") << "<b|</b>"
                                        << ">"
                                        << "<b>|</b>";
        QTest::newRow("an end tag's name") << "<div><p>x|"
                                           << "</"
                                           << "<div><p>x</p>|";
    }
    void closingTags() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Shown w;
        QVERIFY(!w.window.action("mnuAutoCloseTags")->isChecked());
        w.trigger("mnuAutoCloseTags");
        QVERIFY(w.window.action("mnuAutoCloseTags")->isChecked());
        const MarkedText m(before.isEmpty() ? "|" : before);
        w.setText(m.text, m.caret);
        w.type(typed);
        QCOMPARE(w.marked(), expected);
    }

    // The end tag is a change of its own: Undo takes it back and leaves what was typed.
    void undoTakesBackTheEndTag() {
        Shown w;
        w.trigger("mnuAutoCloseTags");
        w.type("<em>");
        QCOMPARE(w.marked(), QStringLiteral("<em>|</em>"));
        w.trigger("mnuUndo");
        QCOMPARE(w.doc().text(), QStringLiteral("<em>"));
    }

    // The tag at the caret and its partner are marked; Edit > Matching Tag goes to the
    // partner, and beeps where there is none.
    void matchingTag_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<int>>("marks"); // from, length, ...
        QTest::addColumn<int>("goesTo");       // -1: a beep
        QTest::newRow("nested same names, across lines")
            << "<d|iv>\r\n<div>x</div>\r\n</div>" << int(HtmlAssist::PairMark)
            << QList<int>{0, 5, 21, 6} << 22;
        QTest::newRow("from the end tag")
            << "<b>x</b|>" << int(HtmlAssist::PairMark) << QList<int>{0, 3, 4, 4} << 1;
        QTest::newRow("void") << "a<b|r>b" << int(HtmlAssist::VoidMark) << QList<int>{1, 4} << -1;
        QTest::newRow("unclosed") << "<p|>text" << int(HtmlAssist::UnmatchedMark)
                                  << QList<int>{0, 3} << -1;
        QTest::newRow("not in a tag")
            << "<p>te|xt</p>" << int(HtmlAssist::PairMark) << QList<int>{} << -1;
    }
    void matchingTag() {
        QFETCH(QString, marked);
        QFETCH(int, slot);
        QFETCH(QList<int>, marks);
        QFETCH(int, goesTo);
        Shown w;
        const MarkedText m(marked);
        w.setText(m.text, m.caret);
        QList<int> found;
        QTRY_VERIFY2((found.clear(),
                      [&] {
                          for (const auto& [from, length] :
                               w.text1()->marks(slot, 0, w.text1()->byteLength()))
                              found << int(from) << int(length);
                          return found == marks;
                      }()),
                     qPrintable(QDebug::toString(found)));
        for (int other = 0; other < TextControl::markSlots; ++other) {
            if (other != slot)
                QVERIFY(w.text1()->marks(other, 0, w.text1()->byteLength()).isEmpty());
        }
        QTest::keyClick(w.text1(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        if (goesTo < 0) {
            QCOMPARE(w.platform.beeps, 1);
            QCOMPARE(w.doc().selStart(), m.caret);
        } else {
            QCOMPARE(w.platform.beeps, 0);
            QCOMPARE(w.doc().selStart(), goesTo);
        }
    }

    // The two switches are kept between runs.
    void togglesAreKept() {
        SettingsSandbox first;
        {
            Shown w(first.folder());
            QVERIFY(w.window.action("mnuSuggestTags")->isChecked());
            QVERIFY(!w.window.action("mnuAutoCloseTags")->isChecked());
            w.trigger("mnuSuggestTags");
            w.trigger("mnuAutoCloseTags");
            QVERIFY(w.window.close());
        }
        Shown again(first.folder());
        QVERIFY(!again.window.action("mnuSuggestTags")->isChecked());
        QVERIFY(again.window.action("mnuAutoCloseTags")->isChecked());
        QVERIFY(!again.assist().suggesting());
        QVERIFY(again.assist().closingTags());
    }
};

QTEST_MAIN(TestHtmlAssist)
#include "test_html_assist.moc"
