#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The user tools file, kept in the folder of the user's settings.
inline constexpr char userToolsName[] = "user.too";

// A user tool: what goes before the selection and what goes after it.
struct UserTool {
    QString opening;
    QString closing;
    bool operator==(const UserTool&) const = default;
};

// A line of the user tools file split at its first TAB; a line without one is all opening.
UserTool splitTool(const QString& line);

// The lines of a user tools file, in order.
QStringList parseUserTools(QStringView text);

// The file's bytes: each line ended by CR LF, as UTF-8 or, for a file that came as
// Windows-1252, as Windows-1252 again.
QByteArray userToolsBytes(const QStringList& lines, bool utf8);

// What reading the file found.
struct UserToolsRead {
    enum class Status { Read, NotFound, Failed };
    Status status = Status::Read;
    QStringList lines;
    bool utf8 = true;
    QString error; // the system's reason when Failed
};
UserToolsRead readUserTools(const QString& path);

// Makes the file empty, with its folder if need be. The system's reason on failure, else "".
QString createUserTools(const QString& path);

// Replaces the file whole; it stays as it was until the new one is complete. The system's
// reason on failure, else "".
QString writeUserTools(const QString& path, const QByteArray& bytes);
