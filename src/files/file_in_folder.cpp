/*
 * Replaces a file in an open folder by writing a fresh hidden temporary beside it and renaming
 * that over the target. replaceInFolder checks the name, creates the temporary with O_EXCL under a
 * random name, sets its mode, writes the pieces with the local writeAll, closes it and renames it.
 * Any failure after creation goes through the failed lambda, which closes and unlinks the
 * temporary and returns the reason; success returns an empty string.
 */
#include "files/file_in_folder.h"

#include "files/posix_file.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Writes all of `data`, going on after a short write or a signal; the reason on failure.
QString writeAll(int fd, const QByteArray& data) {
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemReason(errno);
        }
        at += n;
        left -= n;
    }
    return {};
}

} // namespace

QString replaceInFolder(int folder, const QString& name, const QList<QByteArray>& pieces,
                        mode_t permissions) {
    const QByteArray target = nativePath(name);
    // Only a single name inside the folder is accepted: an empty name, one with a slash, "." or
    // ".." is refused before anything is created.
    if (target.isEmpty() || target.contains('/') || target == "." || target == "..")
        return QStringLiteral("\"%1\" is not a file name").arg(name);
    QByteArray temporary;
    UniqueFd file;
    // The temporary is named '.', the target, '.' and a random base-36 number. O_EXCL turns a name
    // already taken into EEXIST, which only leads to another try, up to 100 in all; any other
    // errno ends the call at once.
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary =
            '.' + target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        file =
            UniqueFd(::openat(folder, temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
        if (!file.valid() && errno != EEXIST)
            return systemReason(errno);
    }
    if (!file.valid())
        return systemReason(EEXIST);
    // Every failure after creation passes through here, and the descriptor is closed before the
    // temporary is unlinked.
    const auto failed = [folder, &temporary, &file](const QString& reason) {
        file.reset();
        ::unlinkat(folder, temporary.constData(), 0);
        return reason;
    };
    // The mode asked for, whatever the process's mask took away.
    if (::fchmod(file.get(), permissions) != 0)
        return failed(systemReason(errno));
    for (const QByteArray& piece : pieces) {
        if (const QString reason = writeAll(file.get(), piece); !reason.isEmpty())
            return failed(reason);
    }
    // A full disk may show only when the file is closed.
    if (::close(file.release()) != 0)
        return failed(systemReason(errno));
    // release handed the descriptor to close, so failed's reset has nothing left to close. A
    // rename inside the one folder puts the complete file under the target name in one step.
    if (::renameat(folder, temporary.constData(), folder, target.constData()) != 0)
        return failed(systemReason(errno));
    return {};
}
