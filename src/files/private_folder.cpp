/*
 * Finds the user's state and cache folders and opens a chain of owner-only folders under one. Each
 * part is made if absent, opened relative to the folder above without following links, and checked
 * through its own descriptor before it replaces the held one. The first refusal ends the walk with
 * a reason and no descriptor.
 */
#include "files/private_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString xdgFolder(const char* variable, const char* fallback) {
    const QString set = qEnvironmentVariable(variable);
    // The XDG rule: a relative path is invalid and is ignored.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
}

// Octal with a leading zero, padded to three digits: 0755 gives "0755", 04755 gives "04755".
QString modeText(mode_t mode) {
    return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0'));
}

// Why the folder open as `fd` may not be used; empty when it may.
QString refusal(int fd, const QString& path, bool last) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("cannot look at \"%1\": %2").arg(path, systemReason(errno));
    if (info.st_uid != ::geteuid())
        return QStringLiteral("\"%1\" belongs to another user").arg(path);
    // Parts above the last need only be closed to writing by others; the last must give group and
    // others nothing. For example, 0711 passes above but is refused as the last part.
    const mode_t others = last ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
    if (info.st_mode & others)
        return QStringLiteral("\"%1\" is open to other users (mode %2; it must be 0700)")
            .arg(path, modeText(info.st_mode));
    return {};
}

} // namespace

PrivateFolder openPrivateFolder(const QString& base, const QStringList& parts) {
    PrivateFolder result;
    result.path = base;
    // Every failure drops the descriptor held so far, so a refused result never carries an open
    // folder.
    const auto fail = [&result](const QString& reason) {
        result.fd.reset();
        result.error = reason;
        return std::move(result);
    };
    if (!QDir().mkpath(base))
        return fail(QStringLiteral("cannot make the folder \"%1\"").arg(base));
    result.fd = UniqueFd(::open(nativePath(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!result.fd.valid())
        return fail(QStringLiteral("cannot open \"%1\": %2").arg(base, systemReason(errno)));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = nativePath(parts[i]);
        result.path += QLatin1Char('/') + parts[i];
        // A name with a slash, or "." or "..", would leave the chain of folders being checked.
        if (name.isEmpty() || name.contains('/') || name == "." || name == "..")
            return fail(QStringLiteral("\"%1\" is not a folder name").arg(parts[i]));
        // An existing part is let through here and checked below like a new one.
        if (::mkdirat(result.fd.get(), name.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return fail(
                QStringLiteral("cannot make \"%1\": %2").arg(result.path, systemReason(errno)));
        UniqueFd next(::openat(result.fd.get(), name.constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            const int error = errno;
            struct stat link {};
            // With O_NOFOLLOW a link makes the open fail; looking without following links tells
            // that case apart from other failures.
            if ((error == ELOOP || error == ENOTDIR) &&
                ::fstatat(result.fd.get(), name.constData(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(link.st_mode))
                return fail(QStringLiteral("\"%1\" is a symbolic link").arg(result.path));
            return fail(
                QStringLiteral("cannot open \"%1\": %2").arg(result.path, systemReason(error)));
        }
        if (const QString reason = refusal(next.get(), result.path, i == parts.size() - 1);
            !reason.isEmpty())
            return fail(reason);
        // Replacing fd closes the folder above, so only the deepest folder stays open.
        result.fd = std::move(next);
    }
    return result;
}

QString userStateBase() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

QString userCacheBase() {
    // Qt's own answer, so that a test run's cache is apart from the user's.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}
