#include "files/stale_temporaries.h"

#include "files/followed_path.h"
#include "files/locked_file.h"
#include "files/posix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The longest file name part a temporary name borrows, so that it stays a valid name.
constexpr qsizetype MaxBorrowedName = 200;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `name` from `folder` when it is a file of this user that no writer holds.
bool removeIfStale(int folder, const char* name) {
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid())
        return false;
    const UniqueFd file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !sameFile(opened, named) ||
        !holdsNoWriter(file.get()))
        return false;
    // Still the file looked at, now that no writer can take it up again.
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, opened))
        return false;
    return ::unlinkat(folder, name, 0) == 0;
}

} // namespace

QByteArray temporaryPrefix(const QByteArray& target) {
    return '.' + nameOf(target).left(MaxBorrowedName) + ".tagsmith-";
}

int removeStaleFiles(int folder, const QByteArray& prefix, const QByteArray& suffix) {
    // A listing of its own, so that the folder's descriptor is left as it was.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return 0;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + RandomPartLength + suffix.size() &&
            name.startsWith(prefix) && name.endsWith(suffix) &&
            isRandomPart(name.mid(prefix.size(), RandomPartLength)) &&
            removeIfStale(folder, entry->d_name))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

int removeStaleTemporariesOf(const QByteArray& target) {
    const UniqueFd folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return 0;
    return removeStaleFiles(folder.get(), temporaryPrefix(target), {});
}

int removeStaleTemporaries(const QString& path) {
    const Followed followed = followLinks(nativePath(path));
    return followed.error ? 0 : removeStaleTemporariesOf(followed.path);
}
