/*
 * Encodes and checks the head of a save journal and gives the offsets of its two contents.
 * encodeJournalHead lays the fields out little-endian in the order of the header's table, appends
 * the path and ends with a CRC-32 over every byte before it. readJournalHead reads the fixed part,
 * then the path and check, and refuses the journal on a wrong magic, version, checksum, field
 * range or file length. journalAligned and journalContentStart give the offsets the journal writer
 * uses and the reader checks against, and the last two functions name the state folder the
 * journals live in.
 */
#include "files/save_journal_format.h"

#include "files/posix_file.h"

#include <QtEndian>

#include <array>
#include <climits>
#include <sys/stat.h>

namespace {

constexpr char Magic[8] = {'T', 'S', 'J', 'O', 'U', 'R', 'N', 'L'};
// The fields before the path: 8 bytes of magic, two u32 and six u64 make 8 + 8 + 48 = 64.
constexpr qsizetype FixedPart = 64;
constexpr qsizetype CheckSize = 4;

// Built at compile time: each entry is its byte index shifted right through eight rounds, with the
// constant xored in whenever the bit shifted out is set.
constexpr std::array<quint32, 256> crcTable() {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// CRC-32 as zlib and PNG compute it.
quint32 crc32(const QByteArray& bytes) {
    static constexpr std::array<quint32, 256> table = crcTable();
    // The register starts at all ones and is inverted at the end, so an empty array gives 0.
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

template <typename T> void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

template <typename T> T take(const QByteArray& in, qsizetype at) {
    // No bounds check here: each caller has checked the size of `in` first.
    return qFromLittleEndian<T>(in.constData() + at);
}

// Reads `size` bytes at `offset`; fewer when the file ends sooner. Empty with errno on failure.
QByteArray readAt(int fd, qint64 offset, qsizetype size, int& error) {
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    error = 0;
    while (got < size) {
        // pread reads at an explicit offset and leaves the descriptor's position alone; an
        // interrupted read is retried, and end of file stops the loop early.
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return {};
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace

quint64 journalAligned(quint64 value) {
    // 0 stays 0, 1 becomes 4096, 4096 stays, 4097 becomes 8192.
    return (value + JournalAlignment - 1) / JournalAlignment * JournalAlignment;
}

quint64 journalContentStart(qsizetype pathSize) {
    return journalAligned(FixedPart + pathSize + CheckSize);
}

QByteArray encodeJournalHead(const JournalHead& head) {
    QByteArray out(Magic, sizeof Magic);
    put<quint32>(out, JournalVersion);
    put<quint32>(out, quint32(head.path.size()));
    put<quint64>(out, head.device);
    put<quint64>(out, head.inode);
    put<quint64>(out, head.oldOffset);
    put<quint64>(out, head.oldSize);
    put<quint64>(out, head.newOffset);
    put<quint64>(out, head.newSize);
    out += head.path;
    put<quint32>(out, crc32(out));
    return out;
}

ReadJournalHead readJournalHead(int fd) {
    ReadJournalHead read;
    const auto refuse = [&read](const QString& problem) {
        read.problem = problem;
        return read;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return refuse(QStringLiteral("cannot look at the journal: ") + systemReason(errno));
    int error = 0;
    const QByteArray fixed = readAt(fd, 0, FixedPart, error);
    if (error)
        return refuse(QStringLiteral("cannot read the journal: ") + systemReason(error));
    // Fewer than 64 bytes means the journal was cut short before its head was whole.
    if (fixed.size() < FixedPart || !fixed.startsWith(QByteArray(Magic, sizeof Magic)))
        return refuse(QStringLiteral("its head is missing or damaged"));
    const quint32 version = take<quint32>(fixed, 8);
    if (version != JournalVersion)
        return refuse(QStringLiteral("it was written by another version of the program "
                                     "(journal version %1)")
                          .arg(version));
    const quint32 pathSize = take<quint32>(fixed, 12);
    // The length is bounded before it sizes the next read, so a damaged number cannot ask for a
    // huge buffer.
    if (pathSize == 0 || pathSize > PATH_MAX)
        return refuse(QStringLiteral("its head is damaged"));
    const QByteArray rest = readAt(fd, FixedPart, qsizetype(pathSize) + CheckSize, error);
    if (error)
        return refuse(QStringLiteral("cannot read the journal: ") + systemReason(error));
    // The check covers the same bytes encodeJournalHead hashed: the fixed part and the path.
    if (rest.size() < qsizetype(pathSize) + CheckSize ||
        crc32(fixed + rest.left(pathSize)) != take<quint32>(rest, pathSize))
        return refuse(QStringLiteral("its head is damaged"));
    JournalHead& head = read.head;
    head.path = rest.left(pathSize);
    head.device = take<quint64>(fixed, 16);
    head.inode = take<quint64>(fixed, 24);
    head.oldOffset = take<quint64>(fixed, 32);
    head.oldSize = take<quint64>(fixed, 40);
    head.newOffset = take<quint64>(fixed, 48);
    head.newSize = take<quint64>(fixed, 56);
    // Sizes that run past what a file holds are damage the check happened not to catch.
    constexpr quint64 limit = quint64(1) << 62;
    // The old content may not overlap the head or the new content; with each of newOffset and
    // newSize at most 2^62, their sum below cannot wrap.
    if (!head.path.startsWith('/') || head.path.contains('\0') ||
        head.oldOffset < journalContentStart(pathSize) || head.oldSize > limit ||
        head.newSize > limit || head.newOffset < head.oldOffset + head.oldSize ||
        head.newOffset > limit)
        return refuse(QStringLiteral("its head is damaged"));
    // An exact length catches a journal whose write stopped before the final truncate.
    if (quint64(info.st_size) != head.newOffset + head.newSize)
        return refuse(QStringLiteral("it is %L1 bytes long where its head says %L2")
                          .arg(qint64(info.st_size))
                          .arg(head.newOffset + head.newSize));
    return read;
}

QString journalFolderPath() {
    return userStateBase() + QStringLiteral("/Tagsmith");
}

PrivateFolder openJournalFolder() {
    return openPrivateFolder(userStateBase(), {QStringLiteral("Tagsmith")});
}
