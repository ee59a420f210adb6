#include "checking/stickler.h"
#include "find_control.h"
#include "test_window.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

namespace {

// A page of `blocks` blocks of ordinary markup, about 200 characters each.
QString page(int blocks) {
    return QStringLiteral("<body>\r\n") +
           QStringLiteral("<h2>Part</h2>\r\n<p>Some <b>bold</b> and <i>italic</i> text with "
                          "<a href=\"x.htm\">a link</a> & \"quotes\".</p>\r\n<hr>\r\n<ul><li>one"
                          "\r\n<li>two</ul>\r\n")
               .repeated(blocks) +
           QStringLiteral("</body>\r\n");
}

void sizes() {
    QTest::addColumn<int>("blocks");
    // Both well past the processor's caches, so the ratio shows the algorithm, not the caches.
    QTest::newRow("5 MB") << 25000;
    QTest::newRow("50 MB") << 250000;
}

} // namespace

// The Stickler over pages of growing size: each step is one pass, so ten times the page takes
// about ten times as long (not a hundred).
class BenchStickler : public QObject {
    Q_OBJECT

  private slots:
    void checkTags_data() { sizes(); }
    void checkTags() {
        QFETCH(int, blocks);
        // A rule tag would open a heading that the next heading nests in, and stop the walk.
        const QString text = page(blocks).replace(QStringLiteral("<hr>"), QStringLiteral("<br>"));
        TagCheck check;
        QBENCHMARK {
            check = ::checkTags(text);
        }
        QCOMPARE(check.stop, TagCheck::Stop::None);
    }

    void forbiddenToEntities_data() { sizes(); }
    void forbiddenToEntities() {
        QFETCH(int, blocks);
        const QString text = page(blocks);
        QString result;
        QBENCHMARK {
            result = ::forbiddenToEntities(text);
        }
        QVERIFY(!result.contains(QLatin1Char('<')));
    }

    void rulesToImages_data() { sizes(); }
    void rulesToImages() {
        QFETCH(int, blocks);
        const QString text = page(blocks);
        QString result;
        QBENCHMARK {
            result = replaceTags(text, QLatin1StringView("<hr>"),
                                 imageInPlaceOf(QStringLiteral("rule.gif")));
        }
        QVERIFY(!result.contains(QStringLiteral("<hr>")));
    }

    // The whole OK of the dialog through the window: every choice on, the page all selected.
    void okWithEveryChoice_data() { sizes(); }
    void okWithEveryChoice() {
        QFETCH(int, blocks);
        TestWindow t;
        t.trigger("mnuStickler");
        auto* dialog = t.window.findChild<QDialog*>(QStringLiteral("Entitler"));
        for (const char* name : {"chk_Forbidden", "opt_Lowercase", "chk_HRToImage", "chk_LIToImage",
                                 "chk_FormatChecker"})
            control<QAbstractButton>(dialog, name)->setChecked(true);
        const QString text = page(blocks);
        QBENCHMARK {
            t.setText(text, 0, static_cast<int>(text.size()));
            t.platform.inputs << QStringLiteral("rule.gif") << QStringLiteral("dot.gif");
            control<QAbstractButton>(dialog, "Command1")->click();
        }
        QVERIFY(t.doc().text().startsWith(QStringLiteral("&lt;body&gt;")));
    }

    // The floor: one copy of the page.
    void copy_data() { sizes(); }
    void copy() {
        QFETCH(int, blocks);
        const QString text = page(blocks);
        QString result;
        QBENCHMARK {
            result = text;
            result.detach();
        }
        QCOMPARE(result.size(), text.size());
    }
};

QTEST_MAIN(BenchStickler)
#include "bench_stickler.moc"
