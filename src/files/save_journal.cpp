/*
 * Writes, reads back and removes the journal of one in-place save. write() comes first: it makes a
 * locked file whose name ends in JournalPartSuffix, fills in head_ and both contents, syncs, then
 * renames the file to its whole name and syncs the folder. putBackOld() relies on the head_ that
 * write() filled in, and ready_ tells the destructor the journal is whole and should stay.
 */
#include "files/save_journal.h"

#include "files/file_copy.h"
#include "files/locked_file.h"
#include "files/save_step.h"
#include "files/stale_temporaries.h"

#include <fcntl.h>
#include <unistd.h>

SaveJournal::~SaveJournal() {
    // A journal still under its passing name is of no use after a crash, so it goes; remove()
    // resets fd_, so a journal already removed is not unlinked again.
    if (fd_.valid() && !ready_)
        ::unlinkat(folder_.fd.get(), name_.constData(), 0);
}

QString SaveJournal::path() const {
    return folder_.path + QLatin1Char('/') + QFile::decodeName(name_);
}

QString SaveJournal::write(int fd, const QByteArray& path, const struct stat& info,
                           const QList<QByteArray>& pieces) {
    folder_ = openJournalFolder();
    if (!folder_.ok())
        return QStringLiteral("the file must be written in place, and its save journal cannot be "
                              "kept: ") +
               folder_.error;
    // Journals whose writing stopped part way: their files were never touched.
    removeStaleFiles(folder_.fd.get(), JournalPrefix, JournalPartSuffix);
    NewLockedFile made = makeLockedFile(folder_.fd.get(), JournalPrefix, JournalPartSuffix, O_RDWR,
                                        S_IRUSR | S_IWUSR);
    if (!made.fd.valid())
        return QStringLiteral("cannot make a save journal in \"%1\": %2")
            .arg(folder_.path, systemReason(made.error));
    fd_ = std::move(made.fd);
    name_ = made.name;
    reachSaveStep(SaveStep::JournalMade);

    const auto failed = [this](int error) {
        return QStringLiteral("cannot write the save journal \"%1\": %2")
            .arg(this->path(), systemReason(error));
    };
    head_.path = path;
    head_.device = info.st_dev;
    head_.inode = info.st_ino;
    // For a 20-byte path: 64 + 20 + 4 = 88, rounded up to 4096.
    head_.oldOffset = journalContentStart(path.size());
    qint64 copied = 0;
    if (const int error = copyRange(fd, 0, fd_.get(), off_t(head_.oldOffset), info.st_size, copied))
        return failed(error);
    // A file cut short meanwhile: what it held is what the journal keeps.
    head_.oldSize = copied;
    // Old content of 5000 bytes at 4096 ends at 9096, so the new content starts at 12288.
    head_.newOffset = journalAligned(head_.oldOffset + head_.oldSize);
    head_.newSize = totalSize(pieces);
    int error = writeAll(fd_.get(), pieces, off_t(head_.newOffset));
    if (!error)
        error = writeAll(fd_.get(), {encodeJournalHead(head_)}, 0);
    if (!error && ::ftruncate(fd_.get(), off_t(head_.newOffset + head_.newSize)) != 0)
        error = errno;
    if (!error && ::fdatasync(fd_.get()) != 0)
        error = errno;
    if (error)
        return failed(error);
    reachSaveStep(SaveStep::JournalWritten);

    // Under its own name only when whole: a journal found is one that can be trusted.
    const QByteArray whole = name_.chopped(JournalPartSuffix.size());
    if (::renameat(folder_.fd.get(), name_.constData(), folder_.fd.get(), whole.constData()) != 0)
        return failed(errno);
    name_ = whole;
    ready_ = true;
    // Past the rename the destructor would keep the journal, so a failed folder sync removes it
    // here.
    if (::fsync(folder_.fd.get()) != 0) {
        error = errno;
        remove();
        return failed(error);
    }
    reachSaveStep(SaveStep::JournalReady);
    return {};
}

QString SaveJournal::putBackOld(int fd) {
    qint64 copied = 0;
    // A short copy would leave the file holding only part of its old content, so it counts as a
    // failure.
    int error = copyRange(fd_.get(), off_t(head_.oldOffset), fd, 0, qint64(head_.oldSize), copied);
    if (!error && copied != qint64(head_.oldSize))
        error = EIO;
    if (!error && ::ftruncate(fd, off_t(head_.oldSize)) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    return error ? systemReason(error) : QString();
}

void SaveJournal::remove() {
    if (!fd_.valid())
        return;
    ::unlinkat(folder_.fd.get(), name_.constData(), 0);
    ::fsync(folder_.fd.get());
    fd_.reset();
}
