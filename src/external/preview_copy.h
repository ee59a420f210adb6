#pragma once

#include "files/document_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

// PreviewCopy: what the browser shows for a document that has no file yet.

// Where it lives: a folder of the program's own under the user's cache, which only the user
// may enter, so no one else can read the page or put another file in its place.
QString previewCopyPath();

// The header line, an empty line, the text (UTF-8) and one line end, stored as `format` says.
QList<QByteArray> previewCopyPieces(const QByteArray& text, const QString& lineEnd,
                                    FileFormat format);

// Writes the copy to `path`, making its folder (owner-only) if it is not there. Returns the
// reason on failure, otherwise the empty string.
QString writePreviewCopy(const QString& path, const QList<QByteArray>& pieces);
