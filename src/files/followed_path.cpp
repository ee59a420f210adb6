/*
 * Splits paths into folder and name, and resolves a chain of symbolic links by hand with lstat and
 * readlink. The walk stops at the first path that is not a link or cannot be looked at, or after
 * MaxLinkHops links.
 */
#include "files/followed_path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many symbolic links as the system itself follows in one path.
constexpr int MaxLinkHops = 40;

} // namespace

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    // For example, "a/b/c" gives "a/b", "/etc" gives "/" and "file" gives ".".
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

Followed followLinks(QByteArray path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        // A path lstat cannot look at, such as one that does not exist, ends the walk with no
        // error, so a dangling link yields its target.
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return {path};
        QByteArray target(std::max<qint64>(info.st_size, PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0)
            return {path, errno};
        target.truncate(n);
        // A relative target is read from the link's own folder: link "d/l" pointing to "x" becomes
        // "d/x".
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    return {path, ELOOP};
}
