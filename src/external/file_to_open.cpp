#include "external/file_to_open.h"

#include <QUrl>

FileToOpen fileToOpen(const QString& text, PathRule rule) {
    if (text.isEmpty())
        return {FileToOpen::Fault::Empty, {}};
    if (rule == PathRule::DriveLetter) {
        if (text.size() < 2 || text.at(1) != QLatin1Char(':'))
            return {FileToOpen::Fault::NotFullPath, {}};
        return {FileToOpen::Fault::None,
                QStringLiteral("file://localhost/") + text.at(0) + QLatin1Char('|') + text.mid(2)};
    }
    if (!text.startsWith(QLatin1Char('/')))
        return {FileToOpen::Fault::NotFullPath, {}};
    // A path that starts with two slashes is still a local path here, but a URL would read
    // its first folder as a host.
    qsizetype slashes = 0;
    while (slashes + 1 < text.size() && text.at(slashes + 1) == QLatin1Char('/'))
        ++slashes;
    return {
        FileToOpen::Fault::None,
        QString::fromLatin1(QUrl::fromLocalFile(text.mid(slashes)).toEncoded(QUrl::FullyEncoded))};
}

QString notFullPathMessage(PathRule rule) {
    return rule == PathRule::DriveLetter ? QStringLiteral("Please specify a drive.")
                                         : QStringLiteral("Please specify a full path.");
}
