#include "files/safe_write.h"
#include "settings_sandbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Saving a 100 MB page to disk: replaced by a new file, and written in place (a page with a
// second hard link), each ending with the content synced. Run with -median 5.
class BenchSafeWrite : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const QByteArray line(
            "<p>Some text with caf\xc3\xa9 and a <a href=\"x.html\">link</a>.</p>\r\n");
        content_.reserve(100 * 1024 * 1024 + line.size());
        while (content_.size() < 100 * 1024 * 1024)
            content_ += line;
    }

    void save_data() {
        QTest::addColumn<bool>("secondName");
        QTest::newRow("100 MB, new file") << false;
        QTest::newRow("100 MB, in place") << true;
    }

    void save() {
        QFETCH(bool, secondName);
        const QString path = dir_.filePath(QStringLiteral("page.htm"));
        QFile::remove(path);
        QFile::remove(dir_.filePath(QStringLiteral("other.htm")));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content_), content_.size());
        }
        if (secondName)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir_.filePath(QStringLiteral("other.htm")))),
                     0);
        QBENCHMARK {
            QCOMPARE(saveFileContent(path, {content_}), QString());
        }
    }

  private:
    SettingsSandbox sandbox_; // the save journal goes to a state folder of its own
    QTemporaryDir dir_;
    QByteArray content_;
};

QTEST_MAIN(BenchSafeWrite)
#include "bench_safe_write.moc"
