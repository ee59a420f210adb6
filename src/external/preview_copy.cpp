/*
 * Builds and writes the page shown for a document without a file. previewCopyPieces puts a marker
 * comment and an empty line before the text and encodes both with the caller's format, its final
 * line end set to the document's. writePreviewCopy opens the owner-only cache folder and replaces
 * ~preview.htm in it, readable and writable by the owner only.
 */
#include "external/preview_copy.h"

#include "files/file_in_folder.h"
#include "files/private_folder.h"

#include <sys/stat.h>

namespace {

const QStringList folderParts = {QStringLiteral("Tagsmith"), QStringLiteral("preview")};
const QString copyName = QStringLiteral("~preview.htm");

} // namespace

QString previewCopyPath() {
    return userCacheBase() + QLatin1Char('/') + folderParts.join(QLatin1Char('/')) +
           QLatin1Char('/') + copyName;
}

QList<QByteArray> previewCopyPieces(const QByteArray& text, const QString& lineEnd,
                                    FileFormat format) {
    format.finalLineEnd = lineEnd;
    const QByteArray header =
        (QStringLiteral("<!-- Tagsmith Preview File -->") + lineEnd + lineEnd).toUtf8();
    return encodeDocumentPieces({header, text}, format);
}

PreviewCopyWritten writePreviewCopy(const QList<QByteArray>& pieces) {
    const PrivateFolder folder = openPrivateFolder(userCacheBase(), folderParts);
    PreviewCopyWritten written;
    if (!folder.ok()) {
        // The reason names the part of the way that was refused.
        written.path = previewCopyPath();
        written.error = folder.error;
        return written;
    }
    written.path = folder.path + QLatin1Char('/') + copyName;
    written.error = replaceInFolder(folder.fd.get(), copyName, pieces, S_IRUSR | S_IWUSR);
    return written;
}
