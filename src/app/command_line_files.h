#pragma once

#include <QString>
#include <QStringList>

class DocumentFiles;
class Platform;

// Files named on the command line or dropped together: the first opens in this window's
// `documents`, each further one in a window of its own, started as `program` with that one file
// (a failure to start it is told through `platform`).
void openFiles(DocumentFiles& documents, Platform& platform, const QStringList& files,
               const QString& program);
// The same for the start of a run: the first file opens as it would from the command line.
void openCommandLineFiles(DocumentFiles& documents, Platform& platform, const QStringList& files,
                          const QString& program);
