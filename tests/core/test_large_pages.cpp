#include "core/large_pages.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <memory>

namespace {

// The flags the system keeps for the mapping that holds `address`, as /proc/self/smaps lists
// them ("hg" is the large-page advice).
QByteArrayList mappingFlags(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping's own line starts with its range, "start-end"; its fields with "Name:".
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && line[space - 1] != ':') {
            const auto start = line.left(dash).toULongLong(nullptr, 16);
            const auto end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = at >= start && at < end;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).simplified().split(' ');
        }
    }
    return {};
}

} // namespace

// Large blocks, whoever allocates them, are advised for large pages; small ones are left alone.
class TestLargePages : public QObject {
    Q_OBJECT

  private slots:
    void largeBlocksFromNewAreAdvised() {
        const std::size_t size = 4 * largeBlock;
        const std::unique_ptr<char[]> block(new char[size]);
        // The middle of the block: its ends may share a page with other memory.
        QVERIFY(mappingFlags(block.get() + size / 2).contains("hg"));
    }

    void smallBlocksAreNot() {
        const std::unique_ptr<char[]> block(new char[largeBlock / 4]);
        QVERIFY(!mappingFlags(block.get()).contains("hg"));
    }

    void aBufferAdvisesItself() {
        QByteArray buffer(4 * largeBlock, Qt::Uninitialized);
        const char* middle = buffer.constData() + buffer.size() / 2;
        QVERIFY(!mappingFlags(middle).contains("hg"));
        adviseLargePages(buffer.data(), buffer.size());
        QVERIFY(mappingFlags(middle).contains("hg"));
    }
};

QTEST_APPLESS_MAIN(TestLargePages)
#include "test_large_pages.moc"
