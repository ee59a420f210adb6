/*
 * Times opening a page of 1, 10 or 50 megabytes and saving it through the window's Save command.
 * initTestCase must run first: it writes the three pages once into the temporary folder, and both
 * benchmarks then find them through pagePath. Open empties the document in every round. Save loads
 * its page once and then repeats only the save.
 */
#include "files/document_commands.h"
#include "test_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Opening and saving a large page: one read, one decode and one write of the whole text.
class BenchDocumentFiles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void open_data();
    void open();
    void save_data();
    void save();

  private:
    QTemporaryDir dir_;
    // Names a page by its size, so 10 gives page-10.htm in the temporary folder; the writer and
    // both benchmarks agree through this one function.
    QString pagePath(int megabytes) const {
        return dir_.filePath(QStringLiteral("page-%1.htm").arg(megabytes));
    }
};

void BenchDocumentFiles::initTestCase() {
    const QByteArray line(
        "<p>Some text with caf\xc3\xa9 and a <a href=\"x.html\">link</a>.</p>\r\n");
    for (int megabytes : {1, 10, 50}) {
        QByteArray page;
        // Whole lines are appended until the size is reached, so a page ends up to one line past
        // megabytes × 1048576 bytes.
        while (page.size() < megabytes * 1024 * 1024)
            page += line;
        QFile file(pagePath(megabytes));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page);
    }
}

void BenchDocumentFiles::open_data() {
    QTest::addColumn<int>("megabytes");
    QTest::newRow("1 MB") << 1;
    QTest::newRow("10 MB") << 10;
    QTest::newRow("50 MB") << 50;
}

void BenchDocumentFiles::open() {
    QFETCH(int, megabytes);
    TestWindow w;
    QBENCHMARK {
        // Empty first, so every round loads the whole page into the control.
        w.doc().writeBack(QString(), 0);
        QVERIFY(w.window.documentFiles().loadDocument(pagePath(megabytes)));
    }
}

void BenchDocumentFiles::save_data() {
    open_data();
}

void BenchDocumentFiles::save() {
    QFETCH(int, megabytes);
    TestWindow w;
    QVERIFY(w.window.documentFiles().loadDocument(pagePath(megabytes)));
    QBENCHMARK {
        w.trigger("mnuSave");
    }
    // The save rounds count as good only if the test platform recorded no message during them.
    QVERIFY(w.platform.messages.isEmpty());
}

QTEST_MAIN(BenchDocumentFiles)
#include "bench_document_files.moc"
