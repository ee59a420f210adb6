#include "external/preview_browser.h"

#include "files/private_folder.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

QStringList previewBrowserNames() {
    return {QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
            QStringLiteral("google-chrome"), QStringLiteral("microsoft-edge")};
}

bool isChromiumFamily(const QString& program) {
    const QString name = QFileInfo(program.trimmed()).fileName().toLower();
    static const QStringList families = {
        QStringLiteral("chromium"),       QStringLiteral("chromium-browser"),
        QStringLiteral("chrome"),         QStringLiteral("google-chrome"),
        QStringLiteral("microsoft-edge"), QStringLiteral("brave-browser"),
        QStringLiteral("vivaldi")};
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
    // A folder of its own for each run, so two windows never share a browser.
    QByteArray pattern = QFile::encodeName(folder.path) + "/profile-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    return QFile::decodeName(pattern);
}
