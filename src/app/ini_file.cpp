/*
 * Reads the program's INI files into IniText, turning the reader's outcome into Absent, Read or
 * Unreadable. Writes them through writeWholeFile after making the folder.
 */
#include "app/ini_file.h"

#include "core/data_file.h"
#include "core/whole_file.h"

#include <QDir>
#include <QFileInfo>

IniRead readIniFile(const QString& path) {
    IniRead read;
    const DataFileRead file = readDataFile(path, MaxIniFileBytes);
    // A missing file is no problem: the status stays Absent and problem stays empty.
    if (file.status == DataFileRead::Status::NotFound)
        return read;
    if (file.status == DataFileRead::Status::Ok) {
        // Bytes that were read but are not INI leave parse's reason in problem and fall through to
        // Unreadable.
        if (std::optional<IniText> text = IniText::parse(file.bytes, &read.problem)) {
            read.status = IniRead::Status::Read;
            read.text = std::move(*text);
            return read;
        }
    } else {
        read.problem = file.error;
    }
    read.status = IniRead::Status::Unreadable;
    return read;
}

QString writeIniFile(const QString& path, const IniText& text) {
    // A folder that cannot be made is reported by the write, with the system's reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeWholeFile(path, text.toBytes());
}
