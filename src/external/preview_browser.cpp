/*
 * Chooses, starts and houses the Chromium-family browser that Live Preview drives.
 * choosePreviewBrowser tries the BrowserPath setting and then a fixed list of names.
 * previewBrowserArguments builds a command line around a profile folder. makePreviewProfile makes
 * that folder under the user's cache, first sweeping away old profiles whose browser no longer
 * runs.
 */
#include "external/preview_browser.h"

#include "files/private_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <unistd.h>

QStringList previewBrowserNames() {
    // choosePreviewBrowser looks these up in this order.
    return {QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
            QStringLiteral("google-chrome"), QStringLiteral("microsoft-edge")};
}

bool isChromiumFamily(const QString& program) {
    // Only the file name counts, lowercased: "/opt/Vivaldi" gives "vivaldi".
    const QString name = QFileInfo(program.trimmed()).fileName().toLower();
    static const QStringList families = {
        QStringLiteral("chromium"),       QStringLiteral("chromium-browser"),
        QStringLiteral("chrome"),         QStringLiteral("google-chrome"),
        QStringLiteral("microsoft-edge"), QStringLiteral("brave-browser"),
        QStringLiteral("vivaldi")};
    // "google-chrome-stable" matches as "google-chrome" followed by a dash, while "chromium2"
    // matches no family.
    for (const QString& family : families) {
        // The channels' names: google-chrome-stable, microsoft-edge-beta and the like.
        if (name == family || name.startsWith(family + QLatin1Char('-')))
            return true;
    }
    return false;
}

PreviewBrowserChoice
choosePreviewBrowser(const QString& browserPath,
                     const std::function<QString(const QString&)>& findExecutable) {
    // A BrowserPath naming another kind of browser is passed over, and the list is searched
    // instead.
    if (isChromiumFamily(browserPath)) {
        const QString found = findExecutable(browserPath.trimmed());
        if (!found.isEmpty())
            return {found, {}};
    }
    for (const QString& name : previewBrowserNames()) {
        const QString found = findExecutable(name);
        if (!found.isEmpty())
            return {found, {}};
    }
    // An empty program tells the caller that none was found, and missing holds the message.
    return {{},
            QStringLiteral("Live Preview needs a Chromium-family browser, and none was found. "
                           "The BrowserPath setting (\"%1\") names none, and none of %2 is on "
                           "the PATH.")
                .arg(browserPath, previewBrowserNames().join(QStringLiteral(", ")))};
}

QStringList previewBrowserArguments(const QString& profile, const QStringList& extra) {
    QStringList arguments = {
        QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"), QStringLiteral("--new-window")};
    // The extra arguments go before about:blank, so the address stays last.
    arguments += extra;
    arguments << QStringLiteral("about:blank");
    return arguments;
}

QString makePreviewProfile(QString* error) {
    const PrivateFolder folder = openPrivateFolder(
        userCacheBase(), {QStringLiteral("Tagsmith"), QStringLiteral("live-preview")});
    if (!folder.ok()) {
        *error = folder.error;
        return {};
    }
    // Old profiles are swept before a new one is made.
    removeStalePreviewProfiles(folder.path);
    // A folder of its own for each run, so two windows never share a browser.
    QByteArray pattern = QFile::encodeName(folder.path) + "/profile-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    return QFile::decodeName(pattern);
}

namespace {

// Whether the browser whose lock is in `profile` still runs. The lock is a symbolic link to
// "host-pid"; a lock of another host cannot be told, and counts as running.
bool browserRuns(const QString& profile) {
    // readlink writes no terminating null, so only length bytes of the buffer are used.
    char buffer[512];
    const ssize_t length =
        ::readlink(QFile::encodeName(profile + QStringLiteral("/SingletonLock")).constData(),
                   buffer, sizeof buffer);
    if (length <= 0)
        return errno != ENOENT && errno != EINVAL; // no lock, or not a link: no browser
    const QString target = QString::fromLocal8Bit(buffer, length);
    const qsizetype dash = target.lastIndexOf(QLatin1Char('-'));
    // For a target "box-4321" on the host box, 4321 is the process that gets probed.
    if (dash < 0 || target.left(dash) != QSysInfo::machineHostName())
        return true;
    bool ok = false;
    const qint64 pid = target.mid(dash + 1).toLongLong(&ok);
    if (!ok || pid <= 0)
        return true;
    // Signal 0 only probes, and EPERM means the process exists under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

void removeStalePreviewProfiles(const QString& folder) {
    // Profiles modified within the last minute are kept, whatever their lock says.
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    // Only folders named like mkdtemp's output are looked at, and symbolic links are skipped.
    const QFileInfoList profiles = QDir(folder).entryInfoList({QStringLiteral("profile-??????")},
                                                              QDir::Dirs | QDir::NoSymLinks);
    for (const QFileInfo& profile : profiles) {
        if (profile.lastModified() > minuteAgo || browserRuns(profile.filePath()))
            continue;
        QDir(profile.filePath()).removeRecursively();
    }
}
