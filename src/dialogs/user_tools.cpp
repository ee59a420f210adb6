/*
 * Reads, parses, creates and writes the user tools file, a list of lines each holding an opening
 * and an optional closing part split at a TAB. A read notes whether the bytes were valid UTF-8, so
 * userToolsBytes can write them back in the same encoding.
 */
#include "dialogs/user_tools.h"

#include "core/data_file.h"
#include "core/text_encoding.h"
#include "core/text_helpers.h"
#include "core/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

UserTool splitTool(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // Example: "<b>\t</b>" gives "<b>" and "</b>"; "<br>" gives "<br>" and an empty closing part;
    // "a\tb\tc" keeps "b\tc" as the closing part.
    if (tab < 0)
        return {line, {}};
    return {line.left(tab), line.mid(tab + 1)};
}

QStringList parseUserTools(QStringView text) {
    QStringList lines;
    for (QStringView line : splitLines(text))
        lines << line.toString();
    return lines;
}

QByteArray userToolsBytes(const QStringList& lines, bool utf8) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return utf8 ? text.toUtf8() : toWindows1252(text);
}

UserToolsRead readUserTools(const QString& path) {
    UserToolsRead read;
    const DataFileRead file = readDataFile(path, ListFileBytes);
    if (file.status != DataFileRead::Status::Ok) {
        // Any status other than Ok or NotFound counts as Failed and carries the system's reason.
        read.status = file.status == DataFileRead::Status::NotFound
                          ? UserToolsRead::Status::NotFound
                          : UserToolsRead::Status::Failed;
        read.error = file.error;
        return read;
    }
    // Bytes that are not valid UTF-8 mark the file for Windows-1252 when it is written back.
    read.utf8 = QByteArrayView(file.bytes).isValidUtf8();
    read.lines = parseUserTools(decodeText(file.bytes));
    return read;
}

QString createUserTools(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be made")
            .arg(QDir::toNativeSeparators(folder));
    // A new file only: one that appeared meanwhile keeps its content.
    QFile file(path);
    // NewOnly fails on an existing file; that case counts as success, so a file made since the
    // last read keeps its content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists())
        return file.errorString();
    return {};
}

QString writeUserTools(const QString& path, const QByteArray& bytes) {
    return writeWholeFile(path, bytes);
}
