#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a small file of the program's own (a URL list, the user's tools) whole or not at all:
// the new content goes to a new file that takes the old one's place only once it is complete.
// Returns the system's reason when it could not, an empty text when it was written.
QString writeWholeFile(const QString& path, QByteArrayView bytes);
