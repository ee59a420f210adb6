#pragma once

#include "files/document_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

// PreviewCopy: what the browser shows for a document that has no file yet.

// Where it lives: ~preview.htm in a folder of the program's own under the user's cache
// (Tagsmith/preview), which only the user may enter, so no one else can read the page or put
// another file in its place before the browser opens it.
QString previewCopyPath();

// The header line, an empty line, the text (UTF-8) and one line end, stored as `format` says.
QList<QByteArray> previewCopyPieces(const QByteArray& text, const QString& lineEnd,
                                    FileFormat format);

struct PreviewCopyWritten {
    QString path;  // the copy, for the browser
    QString error; // why nothing was written; empty when it was
};

// Writes the copy, making its folder (owner-only) if it is not there. A folder that is a
// symbolic link, another user's, or open to others is refused and nothing is written.
PreviewCopyWritten writePreviewCopy(const QList<QByteArray>& pieces);
