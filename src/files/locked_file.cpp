#include "files/locked_file.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

int setLock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET; // the whole file, as long as it grows
    return ::fcntl(fd, F_OFD_SETLK, &lock);
}

QByteArray randomPart() {
    QByteArray part = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    return part.rightJustified(RandomPartLength, '0');
}

} // namespace

bool isRandomPart(const QByteArray& text) {
    if (text.size() != RandomPartLength)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

WriteLock lockForWriting(int fd) {
    if (setLock(fd, F_WRLCK) == 0)
        return WriteLock::Held;
    return errno == EAGAIN || errno == EACCES ? WriteLock::InUse : WriteLock::Unsupported;
}

bool holdsNoWriter(int fd) {
    return setLock(fd, F_RDLCK) == 0;
}

NewLockedFile makeLockedFile(int folder, const QByteArray& prefix, const QByteArray& suffix,
                             int access, mode_t mode) {
    NewLockedFile made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.name = prefix + randomPart() + suffix;
        made.fd = UniqueFd(::openat(folder, made.name.constData(),
                                    access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!made.fd.valid()) {
            if (errno == EEXIST)
                continue;
            made.error = errno;
            return made;
        }
        // Where the file system keeps no locks, nothing is ever taken for left behind either.
        const bool locked = lockForWriting(made.fd.get()) != WriteLock::InUse;
        struct stat mine {};
        struct stat named {};
        if (locked && ::fstat(made.fd.get(), &mine) == 0 &&
            ::fstatat(folder, made.name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
            return made;
        // Taken for a file left behind between its making and its lock (whoever took it removes
        // it), or the name is another file's now: another name.
        made.fd.reset();
    }
    made.error = EEXIST;
    return made;
}
