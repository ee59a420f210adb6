#include "files/safe_write.h"

#include "files/file_copy.h"
#include "files/followed_path.h"
#include "files/locked_file.h"
#include "files/posix_file.h"
#include "files/save_journal.h"
#include "files/save_step.h"
#include "files/stale_temporaries.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

// Writes `pieces` into `fd` from the start, saying `firstWritten` once the first is through. 0,
// or the errno of the write that failed.
int writePieces(int fd, const QList<QByteArray>& pieces, SaveStep firstWritten) {
    off_t offset = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (const int error = writeAll(fd, {pieces[i]}, offset))
            return error;
        offset += pieces[i].size();
        if (i == 0)
            reachSaveStep(firstWritten);
    }
    return 0;
}

// A new file of a name no one can foresee, made beside `target` by this program alone (never an
// existing file or a link), locked while it is written (so that a later save or open can tell it
// from one a killed run left behind), and removed again unless it takes the target's place.
class FileBeside {
  public:
    FileBeside(const QByteArray& target, mode_t mode) {
        const UniqueFd folder(
            ::open(folderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        NewLockedFile made;
        if (folder.valid())
            made = makeLockedFile(folder.get(), temporaryPrefix(target), {}, O_WRONLY, mode);
        error_ = folder.valid() ? made.error : errno;
        fd_ = std::move(made.fd);
        path_ = folderOf(target) + '/' + made.name;
        if (fd_.valid())
            reachSaveStep(SaveStep::TemporaryMade);
    }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    ~FileBeside() { discard(); }

    int fd() const { return fd_.get(); }
    bool made() const { return fd_.valid(); }
    int error() const { return error_; }

    void discard() {
        // Removed while still locked, so no one takes it for left behind meanwhile.
        if (fd_.valid()) {
            ::unlink(path_.constData());
            fd_.reset();
        }
    }

    // Puts this file, once on the disk, in the place of `target`. The reason on failure.
    QString replace(const QByteArray& target) {
        if (::fsync(fd_.get()) != 0 || ::rename(path_.constData(), target.constData()) != 0) {
            const int error = errno;
            discard();
            return systemReason(error);
        }
        fd_.reset();
        // The new name should outlive a crash as the content does; a folder that cannot be
        // synced still holds it, so this is no failure.
        const UniqueFd folder(
            ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid())
            ::fsync(folder.get());
        return {};
    }

  private:
    QByteArray path_;
    UniqueFd fd_;
    int error_ = 0;
};

QString cannotMakeBeside(const QByteArray& target, int error) {
    return QStringLiteral("cannot make a new file in \"%1\": %2")
        .arg(QFile::decodeName(folderOf(target)), systemReason(error));
}

#ifdef Q_OS_LINUX
// Reads through a call that tells the size it needs when given none (the extended attribute
// calls). False with errno set when it failed.
template <typename Call> bool readSized(Call call, QByteArray& out) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        out.resize(size);
        if (size == 0)
            return true;
        const ssize_t got = call(out.data(), out.size());
        if (got >= 0) {
            out.resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

QList<QByteArray> attributeNames(const QByteArray& list) {
    QList<QByteArray> names = list.split('\0');
    names.removeAll(QByteArray());
    return names;
}

// Gives `to` exactly the extended attributes of the file at `from` (its ACL among them).
bool copyAttributes(const QByteArray& from, int to) {
    QByteArray list;
    if (!readSized([&](char* b, size_t n) { return ::llistxattr(from.constData(), b, n); }, list))
        return errno == ENOTSUP;
    const QList<QByteArray> names = attributeNames(list);
    bool all = true;
    for (const QByteArray& name : names) {
        QByteArray value;
        const auto get = [&](char* b, size_t n) {
            return ::lgetxattr(from.constData(), name.constData(), b, n);
        };
        if (!readSized(get, value))
            all = all && errno == ENODATA; // gone meanwhile
        else if (::fsetxattr(to, name.constData(), value.constData(), value.size(), 0) != 0)
            all = false;
    }
    // A new file may have been given some of its own, such as an ACL its folder hands down.
    QByteArray own;
    if (!readSized([&](char* b, size_t n) { return ::flistxattr(to, b, n); }, own))
        return false;
    for (const QByteArray& name : attributeNames(own)) {
        if (!names.contains(name) && ::fremovexattr(to, name.constData()) != 0 && errno != ENODATA)
            all = false;
    }
    return all;
}
#endif

// Gives the new file `to` what the old file at `from` has besides its content: owner and group,
// extended attributes and permission bits. False when not all of it could be given.
bool copyMetadata(const QByteArray& from, const struct stat& old, int to) {
    bool all = true;
    struct stat now {};
    if (::fstat(to, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0)
        all = false;
#ifdef Q_OS_LINUX
    all = copyAttributes(from, to) && all;
#endif
    // Last, because a change of owner clears the set-user-ID and set-group-ID bits, and an ACL
    // sets the permission bits its own way. The system may drop a bit quietly, so look again.
    if (::fchmod(to, old.st_mode & 07777) != 0 || ::fstat(to, &now) != 0 ||
        (now.st_mode & 07777) != (old.st_mode & 07777))
        all = false;
    return all;
}

// Puts the new content into the file itself, so that every name of it, and everything about it,
// stays. The old and the new content go into a save journal first, synced before a byte of the
// file is overwritten; the space the new content needs is reserved next; a write that fails part
// way puts the old content back from the journal, and one that never ends leaves the journal to
// make the file whole at the next start.
QString writeInPlace(int fd, const QByteArray& target, const QList<QByteArray>& pieces) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemReason(errno);
    SaveJournal journal;
    const QByteArray absolute = nativePath(QFileInfo(QFile::decodeName(target)).absoluteFilePath());
    if (const QString error = journal.write(fd, absolute, info, pieces); !error.isEmpty())
        return error;
    const qint64 newSize = totalSize(pieces);
#ifdef Q_OS_LINUX
    if (newSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0) {
        const int error = errno;
        // Without support for reserving, the write itself finds out, and the journal covers it.
        if (error != EOPNOTSUPP && error != ENOSYS) {
            if (newSize > info.st_size)
                ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, info.st_size,
                            newSize - info.st_size);
            journal.remove();
            return systemReason(error);
        }
    }
#endif
    int error = writePieces(fd, pieces, SaveStep::FilePartlyWritten);
    if (!error && ::ftruncate(fd, newSize) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (!error) {
        reachSaveStep(SaveStep::FileWritten);
        journal.remove();
        reachSaveStep(SaveStep::JournalRemoved);
        return {};
    }
    const QString notPutBack = journal.putBackOld(fd);
    if (notPutBack.isEmpty()) {
        journal.remove();
        return systemReason(error);
    }
    return systemReason(error) +
           QStringLiteral("; the old content could not be put back (%1) and is kept in the save "
                          "journal \"%2\", offered again at the next start")
               .arg(notPutBack, journal.path());
}

} // namespace

QString saveFileContent(const QString& path, const QList<QByteArray>& pieces) {
    const Followed followed = followLinks(nativePath(path));
    if (followed.error)
        return systemReason(followed.error);
    const QByteArray& target = followed.path;
    removeStaleTemporariesOf(target);
    struct stat old {};
    if (::lstat(target.constData(), &old) != 0) {
        if (errno != ENOENT)
            return systemReason(errno);
        // A new file gets what the folder and the user's file mode creation mask give it.
        FileBeside file(target, 0666);
        if (!file.made())
            return cannotMakeBeside(target, file.error());
        if (const int error = writePieces(file.fd(), pieces, SaveStep::TemporaryPartlyWritten))
            return systemReason(error);
        return file.replace(target);
    }
    if (S_ISDIR(old.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(old.st_mode))
        return QStringLiteral("it is not a regular file");

    // The file itself, when it may be written: for the cases a new file cannot stand in for it.
    UniqueFd inPlace(::open(target.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (inPlace.valid() && (::fstat(inPlace.get(), &opened) != 0 || opened.st_dev != old.st_dev ||
                            opened.st_ino != old.st_ino))
        inPlace.reset();
    // Every name of the file should see the new text.
    if (old.st_nlink > 1 && inPlace.valid())
        return writeInPlace(inPlace.get(), target, pieces);

    // Private until complete; it takes the old file's permissions only then.
    FileBeside file(target, S_IRUSR | S_IWUSR);
    if (!file.made()) {
        const int error = file.error();
        if (inPlace.valid() && (error == EACCES || error == EPERM))
            return writeInPlace(inPlace.get(), target, pieces);
        return cannotMakeBeside(target, error);
    }
    if (const int error = writePieces(file.fd(), pieces, SaveStep::TemporaryPartlyWritten))
        return systemReason(error);
    if (!copyMetadata(target, old, file.fd()) && inPlace.valid()) {
        // The new file cannot be what the old one was, but the old one can take the new text.
        file.discard();
        return writeInPlace(inPlace.get(), target, pieces);
    }
    return file.replace(target);
}

QString replaceName(const QString& path, const QList<QByteArray>& pieces, mode_t permissions) {
    const QByteArray target = nativePath(path);
    removeStaleTemporariesOf(target);
    FileBeside file(target, S_IRUSR | S_IWUSR);
    if (!file.made())
        return cannotMakeBeside(target, file.error());
    if (const int error = writePieces(file.fd(), pieces, SaveStep::TemporaryPartlyWritten))
        return systemReason(error);
    if (::fchmod(file.fd(), permissions & 0777) != 0)
        return systemReason(errno);
    return file.replace(target);
}
