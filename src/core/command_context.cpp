/*
 * Keeps the fixed-size list of recent paths, newest first, moving a path to the front or inserting
 * it there by shifting entries down in place.
 */
#include "core/command_context.h"

namespace {

// Paths are compared as the file system compares them.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

} // namespace

void rememberDocument(QStringList& recent, const QString& path, Qt::CaseSensitivity cs) {
    for (int i = 0; i < recent.size(); ++i) {
        if (recent[i].compare(path, cs) != 0)
            continue;
        if (i == 0)
            return; // the stored entry keeps its letter case
        for (int j = i - 1; j >= 0; --j)
            recent[j + 1] = recent[j];
        recent[0] = path;
        return;
    }
    // A new path shifts every entry down by one and drops the last, so the list keeps its size; an
    // empty list stays empty.
    for (int j = static_cast<int>(recent.size()) - 1; j >= 1; --j)
        recent[j] = recent[j - 1];
    if (!recent.isEmpty())
        recent[0] = path;
}

void RecentDocuments::setPaths(const QStringList& paths) {
    for (int i = 0; i < RecentCount; ++i)
        paths_[i] = paths.value(i);
}

void RecentDocuments::remember(const QString& path) {
    rememberDocument(paths_, path, pathCase);
}
