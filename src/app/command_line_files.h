#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// Files named on the command line or dropped together: the first opens in `window`, each
// further one in a window of its own, started as `program` with that one file.
void openFiles(MainWindow& window, const QStringList& files, const QString& program);
// The same for the start of a run: the first file opens as it would from the command line.
void openCommandLineFiles(MainWindow& window, const QStringList& files, const QString& program);
