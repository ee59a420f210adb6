#include "files/safe_write.h"

#include "files/posix_file.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

// As many symbolic links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;
// The longest file name part a temporary name borrows, so that it stays a valid name.
constexpr qsizetype MaxBorrowedName = 200;

qint64 totalSize(const QList<QByteArray>& pieces) {
    qint64 size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    return size;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Writes all of `pieces` into `fd` from `offset` on. 0, or the errno of the write that failed.
int writeAll(int fd, const QList<QByteArray>& pieces, off_t offset) {
    for (const QByteArray& piece : pieces) {
        const char* data = piece.constData();
        qint64 left = piece.size();
        while (left > 0) {
            const ssize_t n = ::pwrite(fd, data, std::min<qint64>(left, 1 << 30), offset);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            data += n;
            left -= n;
            offset += n;
        }
    }
    return 0;
}

// Copies the first `size` bytes of `from` into `to`, or fewer when `from` ends sooner; `copied`
// tells how many. 0, or the errno of the call that failed.
int copyContent(int from, int to, qint64 size, qint64& copied) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    copied = 0;
    while (copied < size) {
        const ssize_t n =
            ::pread(from, buffer.data(), std::min<qint64>(buffer.size(), size - copied), copied);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        if (const int error =
                writeAll(to, {QByteArray::fromRawData(buffer.constData(), n)}, copied))
            return error;
        copied += n;
    }
    return 0;
}

// The file `path` leads to through the symbolic links it names; a link to nowhere leads to the
// file it names, which a save then makes.
struct Followed {
    QByteArray path;
    int error = 0;
};

Followed followLinks(QByteArray path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return {path};
        QByteArray target(std::max<qint64>(info.st_size, PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0)
            return {path, errno};
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    return {path, ELOOP};
}

// A new file of a name no one can foresee, made beside `target` by this program alone (never an
// existing file or a link), and removed again unless it takes the target's place.
class FileBeside {
  public:
    FileBeside(const QByteArray& target, mode_t mode) {
        const QByteArray stem =
            folderOf(target) + "/." + nameOf(target).left(MaxBorrowedName) + '.';
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = stem + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
            fd_ =
                UniqueFd(::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (fd_.valid() || errno != EEXIST)
                break;
        }
        error_ = fd_.valid() ? 0 : errno;
    }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    ~FileBeside() { discard(); }

    int fd() const { return fd_.get(); }
    bool made() const { return fd_.valid(); }
    int error() const { return error_; }

    void discard() {
        if (fd_.valid()) {
            fd_.reset();
            ::unlink(path_.constData());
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

// The old content of a file about to be written in place, kept in a private temporary file
// until the write is through, to be put back if it fails.
class KeptContent {
  public:
    KeptContent() = default;
    KeptContent(const KeptContent&) = delete;
    KeptContent& operator=(const KeptContent&) = delete;
    ~KeptContent() {
        if (fd_.valid() && !leave_)
            ::unlink(path_.constData());
    }

    // The reason when the copy could not be made.
    QString take(int from, qint64 size) {
        if (size == 0)
            return {};
        path_ = nativePath(QDir::tempPath()) + "/tagsmith-old-content-XXXXXX";
        fd_ = UniqueFd(::mkostemp(path_.data(), O_CLOEXEC));
        int error = fd_.valid() ? copyContent(from, fd_.get(), size, size_) : errno;
        if (!error && ::fdatasync(fd_.get()) != 0)
            error = errno;
        if (!error)
            return {};
        return QStringLiteral("cannot keep a copy of the old content in \"%1\": %2")
            .arg(QDir::tempPath(), systemReason(error));
    }

    // Puts the old content back into `to`. The empty string when done, otherwise what to add
    // to the reason the write failed.
    QString putBack(int to) {
        qint64 copied = 0;
        int error = fd_.valid() ? copyContent(fd_.get(), to, size_, copied) : 0;
        if (!error && ::ftruncate(to, size_) != 0)
            error = errno;
        if (!error && ::fsync(to) != 0)
            error = errno;
        if (!error)
            return {};
        leave_ = true;
        return QStringLiteral("; the old content could not be put back (%1) and is kept in \"%2\"")
            .arg(systemReason(error), QFile::decodeName(path_));
    }

  private:
    QByteArray path_;
    UniqueFd fd_;
    qint64 size_ = 0;
    bool leave_ = false;
};

// Puts the new content into the file itself, so that every name of it, and everything about it,
// stays. The old content is copied aside first, the space the new content needs is reserved
// before a byte of the old is overwritten, and a write that fails part way puts the old content
// back from the copy.
QString writeInPlace(int fd, const QList<QByteArray>& pieces) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemReason(errno);
    KeptContent old;
    if (const QString error = old.take(fd, info.st_size); !error.isEmpty())
        return error;
    const qint64 newSize = totalSize(pieces);
#ifdef Q_OS_LINUX
    if (newSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0) {
        const int error = errno;
        // Without support for reserving, the write itself finds out, and the copy covers it.
        if (error != EOPNOTSUPP && error != ENOSYS) {
            if (newSize > info.st_size)
                ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, info.st_size,
                            newSize - info.st_size);
            return systemReason(error);
        }
    }
#endif
    int error = writeAll(fd, pieces, 0);
    if (!error && ::ftruncate(fd, newSize) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (!error)
        return {};
    return systemReason(error) + old.putBack(fd);
}

} // namespace

QString saveFileContent(const QString& path, const QList<QByteArray>& pieces) {
    const Followed followed = followLinks(nativePath(path));
    if (followed.error)
        return systemReason(followed.error);
    const QByteArray& target = followed.path;
    struct stat old {};
    if (::lstat(target.constData(), &old) != 0) {
        if (errno != ENOENT)
            return systemReason(errno);
        // A new file gets what the folder and the user's file mode creation mask give it.
        FileBeside file(target, 0666);
        if (!file.made())
            return cannotMakeBeside(target, file.error());
        if (const int error = writeAll(file.fd(), pieces, 0))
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
        return writeInPlace(inPlace.get(), pieces);

    // Private until complete; it takes the old file's permissions only then.
    FileBeside file(target, S_IRUSR | S_IWUSR);
    if (!file.made()) {
        const int error = file.error();
        if (inPlace.valid() && (error == EACCES || error == EPERM))
            return writeInPlace(inPlace.get(), pieces);
        return cannotMakeBeside(target, error);
    }
    if (const int error = writeAll(file.fd(), pieces, 0))
        return systemReason(error);
    if (!copyMetadata(target, old, file.fd()) && inPlace.valid()) {
        // The new file cannot be what the old one was, but the old one can take the new text.
        file.discard();
        return writeInPlace(inPlace.get(), pieces);
    }
    return file.replace(target);
}

QString replaceName(const QString& path, const QList<QByteArray>& pieces, mode_t permissions) {
    const QByteArray target = nativePath(path);
    FileBeside file(target, S_IRUSR | S_IWUSR);
    if (!file.made())
        return cannotMakeBeside(target, file.error());
    if (const int error = writeAll(file.fd(), pieces, 0))
        return systemReason(error);
    if (::fchmod(file.fd(), permissions & 0777) != 0)
        return systemReason(errno);
    return file.replace(target);
}
