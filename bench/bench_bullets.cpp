#include "markup/list_commands.h"

#include <QTest>

// Bullets to Images over documents of growing size: the time per list item must stay flat
// (one pass), not grow with the document as a search from the start for every item would.
class BenchBullets : public QObject {
    Q_OBJECT

  private slots:
    void replaceListItems_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("1k items") << 1000;
        QTest::newRow("10k items") << 10000;
        QTest::newRow("100k items") << 100000;
        QTest::newRow("1M items") << 1000000;
    }
    void replaceListItems() {
        QFETCH(int, items);
        const QString text = QStringLiteral("<ul>\r\n") +
                             QStringLiteral("<li>an item of the list\r\n").repeated(items) +
                             QStringLiteral("</ul>\r\n");
        const QString image = bulletImage(QStringLiteral("dot.gif"), true) + QStringLiteral("\r\n");
        QString result;
        QBENCHMARK {
            result = replaceListItemTags(text, image);
        }
        QVERIFY(!result.contains(QStringLiteral("<li>")));
    }

    // The floor: one copy of a text as long as the result.
    void copyOfResultSize_data() { replaceListItems_data(); }
    void copyOfResultSize() {
        QFETCH(int, items);
        const QString text = QStringLiteral("<ul>\r\n") +
                             (bulletImage(QStringLiteral("dot.gif"), true) +
                              QStringLiteral("\r\nan item of the list\r\n"))
                                 .repeated(items) +
                             QStringLiteral("</ul>\r\n");
        QString result;
        QBENCHMARK {
            result = text;
            result.detach();
        }
        QCOMPARE(result.size(), text.size());
    }
};

QTEST_MAIN(BenchBullets)
#include "bench_bullets.moc"
