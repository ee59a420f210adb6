#include "external/preview_copy.h"

#include "files/posix_file.h"
#include "files/safe_write.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

QString previewCopyPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\~preview.htm");
#else
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/preview/~preview.htm");
#endif
}

QList<QByteArray> previewCopyPieces(const QByteArray& text, const QString& lineEnd,
                                    FileFormat format) {
    format.finalLineEnd = lineEnd;
    const QByteArray header =
        (QStringLiteral("<!-- Tagsmith Preview File -->") + lineEnd + lineEnd).toUtf8();
    return encodeDocumentPieces({header, text}, format);
}

QString writePreviewCopy(const QString& path, const QList<QByteArray>& pieces) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(QFileInfo(folder).absolutePath());
    if (::mkdir(nativePath(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return systemReason(errno);
    return replaceName(path, pieces, S_IRUSR | S_IWUSR);
}
