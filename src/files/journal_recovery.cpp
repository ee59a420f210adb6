/*
 * Finds save journals left in the state folder and repairs a journal's file from it.
 * findLeftJournals opens the folder and clears stale part files. For each well-named journal it
 * opens and locks the journal, reads its head, and checks that the recorded path still leads to
 * the same device and inode. Each LeftJournal keeps its locked descriptor, so the JournalSearch
 * must outlive any recovery. recoverFromJournal reads the head again, copies the old or new
 * content over the file from offset 0, truncates and syncs the file, and only then unlinks the
 * journal and syncs the folder.
 */
#include "files/journal_recovery.h"

#include "files/file_copy.h"
#include "files/locked_file.h"
#include "files/save_journal_format.h"
#include "files/stale_temporaries.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The journals' own names, apart from those still being written.
QList<QByteArray> journalNames(int folder) {
    QList<QByteArray> names;
    // Opening "." through openat gives a separate descriptor for fdopendir, so closedir does not
    // close the folder descriptor the caller still holds.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // A name counts only if it is exactly the prefix followed by a part that isRandomPart
        // accepts.
        if (name.size() == JournalPrefix.size() + RandomPartLength &&
            name.startsWith(JournalPrefix) && isRandomPart(name.mid(JournalPrefix.size())))
            names << name;
    }
    ::closedir(dir);
    // Sorting gives the journals a fixed order from run to run, whatever order readdir listed them
    // in.
    std::sort(names.begin(), names.end());
    return names;
}

// Opens the file a journal was written for, when it is still that file. Otherwise an invalid
// descriptor and the reason in `problem`.
UniqueFd openJournalledFile(const JournalHead& head, int access, QString& problem) {
    // O_NOFOLLOW refuses a link now standing at the recorded path, and the device and inode check
    // below catches a different file under the same name.
    UniqueFd file(::open(head.path.constData(), access | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        problem = errno == ENOENT ? QStringLiteral("the file is gone")
                                  : QStringLiteral("cannot open the file: ") + systemReason(errno);
        return {};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        problem = QStringLiteral("cannot look at the file: ") + systemReason(errno);
        return {};
    }
    // The device and inode recorded in the head prove this is the file the save wrote to, not just
    // one with the same path.
    if (!S_ISREG(info.st_mode) || quint64(info.st_dev) != head.device ||
        quint64(info.st_ino) != head.inode) {
        problem = QStringLiteral("another file has taken its name since the save");
        return {};
    }
    return file;
}

} // namespace

JournalSearch findLeftJournals() {
    JournalSearch search;
    struct stat there {};
    // Only a missing folder means there is nothing to find; any other lstat failure goes on to
    // openJournalFolder.
    if (::lstat(nativePath(journalFolderPath()).constData(), &there) != 0 && errno == ENOENT)
        return search;
    search.folder = openJournalFolder();
    if (!search.folder.ok()) {
        search.error = search.folder.error;
        return search;
    }
    const int folder = search.folder.fd.get();
    removeStaleFiles(folder, JournalPrefix, JournalPartSuffix);
    for (const QByteArray& name : journalNames(folder)) {
        LeftJournal journal;
        journal.name = name;
        journal.journalPath = search.folder.path + QLatin1Char('/') + QFile::decodeName(name);
        // A journal that fails any test below is skipped, and its UniqueFd closes it at the end of
        // the iteration.
        journal.fd = UniqueFd(
            ::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        // Anything but a file of this user's is none of the program's; a journal locked is
        // still being written by a save in another run.
        if (!journal.fd.valid() || ::fstat(journal.fd.get(), &info) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            lockForWriting(journal.fd.get()) != WriteLock::Held)
            continue;
        // The journal's modification time, in whole seconds, is what the user is shown as when it
        // was written.
        journal.written = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
        const ReadJournalHead read = readJournalHead(journal.fd.get());
        if (!read.problem.isEmpty()) {
            journal.state = LeftJournal::State::Damaged;
            journal.problem = read.problem;
        } else {
            journal.filePath = QFile::decodeName(read.head.path);
            journal.oldSize = qint64(read.head.oldSize);
            journal.newSize = qint64(read.head.newSize);
            // The file is opened read-only here just for the check, and that descriptor closes at
            // once; recovery repeats the check before writing.
            if (!openJournalledFile(read.head, O_RDONLY, journal.problem).valid())
                journal.state = LeftJournal::State::FileReplaced;
        }
        search.journals.push_back(std::move(journal));
    }
    return search;
}

QString recoverFromJournal(const JournalSearch& search, LeftJournal& journal, Recovery how) {
    if (!journal.fd.valid())
        return QStringLiteral("the save journal is no longer open");
    // The head is read again rather than taken from the search, since time passed while the user
    // chose.
    const ReadJournalHead read = readJournalHead(journal.fd.get());
    if (!read.problem.isEmpty())
        return QStringLiteral("the save journal cannot be used: ") + read.problem;
    QString problem;
    const UniqueFd file = openJournalledFile(read.head, O_WRONLY, problem);
    if (!file.valid())
        return problem;
    const bool old = how == Recovery::RestoreOld;
    const quint64 offset = old ? read.head.oldOffset : read.head.newOffset;
    const qint64 size = qint64(old ? read.head.oldSize : read.head.newSize);
    qint64 copied = 0;
    // The content goes to offset 0, and the truncate below drops whatever a longer earlier content
    // left past size: restoring 100 bytes over a 150-byte file leaves exactly 100.
    int error = copyRange(journal.fd.get(), off_t(offset), file.get(), 0, size, copied);
    // copyRange stops quietly at the journal's end, so a journal shorter than its head says
    // becomes EIO here.
    if (!error && copied != size)
        error = EIO;
    if (!error && ::ftruncate(file.get(), size) != 0)
        error = errno;
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    if (error)
        return QStringLiteral("cannot write the file: ") + systemReason(error);
    // The journal is unlinked only after the file's fsync succeeded, so if the run stops before
    // this point the journal remains for the next start-up.
    if (::unlinkat(search.folder.fd.get(), journal.name.constData(), 0) != 0)
        return QStringLiteral("the file is whole, but the save journal cannot be removed: ") +
               systemReason(errno);
    ::fsync(search.folder.fd.get());
    // Resetting the descriptor releases the lock, and any later recovery attempt on this journal
    // fails at the first check.
    journal.fd.reset();
    return {};
}
