#include "address_space.h"
#include "core/data_file.h"
#include "core/document.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// The one reader of files: what the window tests cannot show without ending the test run.
class TestDataFile : public QObject {
    Q_OBJECT

  private slots:
    // A file the memory cannot hold is a reason like any other, not an end of the program
    // with the user's work in it.
    void fileLargerThanTheMemoryLeft() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.htm"));
        QFile file(path);
        // Sparse, within the document's limit, and far beyond the memory left below.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
        file.close();

        rlimit kept{};
        QCOMPARE(::getrlimit(RLIMIT_AS, &kept), 0);
        rlimit small = kept;
        small.rlim_cur = addressSpaceInUse() + (rlim_t(256) << 20);
        QCOMPARE(::setrlimit(RLIMIT_AS, &small), 0);
        const DataFileRead read = readDataFile(path, MaxTextBytes);
        QCOMPARE(::setrlimit(RLIMIT_AS, &kept), 0);

        QCOMPARE(read.status, DataFileRead::Status::Failed);
        QCOMPARE(read.error, QStringLiteral("there is not enough memory to read it"));
        QVERIFY(read.bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "test_data_file.moc"
