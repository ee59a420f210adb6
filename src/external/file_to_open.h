#pragma once

#include <QString>

// What Open File asks of the text typed into its box: a drive letter on Windows, an absolute
// path elsewhere.
enum class PathRule { DriveLetter, Absolute };

#ifdef Q_OS_WIN
inline constexpr PathRule nativePathRule = PathRule::DriveLetter;
#else
inline constexpr PathRule nativePathRule = PathRule::Absolute;
#endif

// The outcome of checking the text of Open File's box: the command string to send, or why
// there is none.
struct FileToOpen {
    enum class Fault {
        None,        // `command` is the file's URL
        Empty,       // nothing typed
        NotFullPath, // no drive letter, or not an absolute path
    };
    Fault fault = Fault::None;
    QString command;
};

// Open File's check and command string. With a drive letter the URL is written the way the
// browsers of that platform take it: "file://localhost/" + the drive letter + "|" + the rest
// unchanged. An absolute path gives its file URL, percent-encoded.
FileToOpen fileToOpen(const QString& text, PathRule rule = nativePathRule);

// The message for a text that is not a full path under `rule`.
QString notFullPathMessage(PathRule rule = nativePathRule);
