/*
 * Times Extract URLs and Import on files of about 50 MB, and the link scanner alone on a page
 * whose link tags share one far-off closing bracket. pageWithLinks builds the markup that
 * extractUrls writes to a temporary file. Each round of extractUrls queues the page and then the
 * output name on the test platform before it triggers the command. importTextFile opens the Import
 * dialog once, fills it in by control name, and then empties the document and presses OK in every
 * round.
 */
#include "checking/link_extraction.h"
#include "find_control.h"
#include "test_window.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int links = 100000;

// About 50 MB of markup with `links` links spread through it, each link text over a line end.
QByteArray pageWithLinks() {
    const QByteArray filler =
        QByteArray("<p>Some ordinary text of the page. </p>\r\n").repeated(12);
    QByteArray page;
    // Reserves room for every filler block plus about 40 bytes of anchor per link up front, so the
    // appends rarely reallocate.
    page.reserve(links * (filler.size() + 40));
    for (int i = 0; i < links; ++i)
        page += filler + "<a href=\"page" + QByteArray::number(i) + ".htm\">Page\r\n" +
                QByteArray::number(i) + "</a>\r\n";
    return page;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Extract URLs and Import over 50 MB files: each reads, scans and writes in one pass.
class BenchExtractImport : public QObject {
    Q_OBJECT

  private slots:
    void extractUrls() {
        QTemporaryDir dir;
        const QString html = dir.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeFile(html, pageWithLinks()));
        const QString urls = dir.filePath(QStringLiteral("links.url"));
        TestWindow t;
        QBENCHMARK {
            QFile::remove(urls);
            t.platform.files.enqueue(html);
            t.platform.files.enqueue(urls);
            t.trigger("mnuExtractURLs");
        }
        QVERIFY(t.platform.messages.isEmpty());
        // The 100000 links must add up to more than 10 bytes each on average, so a short or empty
        // list fails.
        QVERIFY(QFileInfo(urls).size() > links * 10);
    }

    // Every link's tag ends at one ">" far down the page: still one pass.
    void linksSharingOneTagEnd() {
        // 100000 unclosed start tags, then 25 million filler characters, then one '>': a scanner
        // that searched ahead from every tag for its end would cross the 25 million characters
        // 100000 times.
        const QString page = QStringLiteral("<a href=\"x\" ").repeated(links) +
                             QStringLiteral("y").repeated(25'000'000) + QStringLiteral(">t</a>");
        LinkScan scan;
        QBENCHMARK {
            scan = scanLinks(page);
        }
        QCOMPARE(scan.links.size(), links);
    }

    void importTextFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        QVERIFY(writeFile(
            path, QByteArray("one,two,three,four and some more text\n").repeated(50'000'000 / 40)));
        TestWindow t;
        t.trigger("mnuImport");
        auto* dialog = control<QDialog>(&t.window, "frm_Import");
        control<QLineEdit>(dialog, "txt_File")->setText(path);
        control<QRadioButton>(dialog, "opt_Database")->click();
        QBENCHMARK {
            t.setText(QString());
            control<QPushButton>(dialog, "btn_OK")->click();
        }
        QVERIFY(t.doc().length() > 50'000'000);
    }
};

QTEST_MAIN(BenchExtractImport)
#include "bench_extract_import.moc"
