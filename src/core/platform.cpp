/*
 * Gives Platform the parts that need no user: a fixed title, dialog defaults that fall back on
 * other virtual calls, and filter conversion. It also starts a detached program after checking its
 * path or searching PATH, so a failure is reported as not found or failed, with a reason.
 */
#include "core/platform.h"

#include "core/posix_file.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const QString& Platform::programTitle() {
    static const QString title = QStringLiteral("Tagsmith v0.99c");
    return title;
}

// Description and pattern pairs become entries. "Text|*.txt|Web|*.htm;*.html" gives "Text
// (*.txt);;Web (*.htm *.html)", and a trailing description with no patterns is dropped.
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString Platform::openOrNewFileName(const QString& title, const QString& filter,
                                    const QString& startFolder) {
    return saveFileName(title, filter, startFolder);
}

// With an empty detail, the box shows the text alone.
Platform::Answer Platform::detailedMessageBox(const QString& text, const QString& detail,
                                              const QString& title, Buttons buttons, Icon icon,
                                              std::optional<Answer> defaultAnswer) {
    return messageBox(detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail, title,
                      buttons, icon, defaultAnswer);
}

Platform::StartResult startDetachedProgram(const QString& program, const QStringList& arguments,
                                           QString* reason) {
    using StartResult = Platform::StartResult;
    const auto fail = [reason](StartResult result, const QString& why) {
        if (reason)
            *reason = why;
        return result;
    };
    QString found = program;
    if (program.contains(QLatin1Char('/'))) {
        // Told apart before starting, so that a missing program is reported as missing; the
        // start itself would only say that it failed.
        const QByteArray native = QFile::encodeName(program);
        // A missing file, or a path part that is not a directory, counts as not found; any other
        // error, such as no execute permission, counts as failed.
        if (::access(native.constData(), X_OK) != 0) {
            const int error = errno;
            return fail(error == ENOENT || error == ENOTDIR ? StartResult::NotFound
                                                            : StartResult::Failed,
                        systemReason(error));
        }
        // access() passes a directory the user may search, so stat() is what keeps a directory
        // from being started.
        struct stat info {};
        if (::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            return fail(StartResult::Failed, systemReason(EISDIR));
    } else {
        // A name without a slash is looked up on PATH; an empty name is not searched for at all.
        found = program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            return fail(StartResult::NotFound, systemReason(ENOENT));
    }
    QProcess process;
    process.setProgram(found);
    process.setArguments(arguments);
    if (!process.startDetached())
        return fail(StartResult::Failed, process.errorString());
    return StartResult::Started;
}
