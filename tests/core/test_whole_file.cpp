#include "core/whole_file.h"
#include "file_bytes.h"
#include "file_size_limit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

class TestWholeFile : public QObject {
    Q_OBJECT
  private slots:
    void aWriteCutShortKeepsTheOldFile();
};

// A write the system stops part way (a full disk, here a limit on the size of files) is a
// failure with the system's reason, and the old file stays as it was, with nothing beside it.
void TestWholeFile::aWriteCutShortKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, "list.txt", "the old content");
    QString reason;
    bool limited = false;
    {
        FileSizeLimit limit(16);
        limited = limit.set();
        reason = writeWholeFile(path, QByteArray(100, 'x'));
    }
    QVERIFY(limited);
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(readFile(path), QByteArray("the old content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.txt"});
    QCOMPARE(writeWholeFile(path, QByteArray(100, 'y')), QString());
    QCOMPARE(readFile(path), QByteArray(100, 'y'));
}

QTEST_MAIN(TestWholeFile)
#include "test_whole_file.moc"
