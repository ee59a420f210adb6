#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Values and names in the INI form QSettings reads and writes. The program kept its files with
// QSettings before, so a file written then reads the same now, and what is written now reads
// back through QSettings as written.

// The text a stored value holds: escapes undone, quotes taken off, blanks around it dropped,
// "@@" read as "@", the text of "@String(...)" and the bytes of "@ByteArray(...)" as UTF-8. A
// list (a comma outside quotes) gives its items joined by commas. Nothing for "@Invalid()" and
// for values of other kinds ("@Rect(...)", "@Variant(...)").
std::optional<QString> iniText(QByteArrayView value);
// The bytes of a "@ByteArray(...)" value; nothing for any other.
std::optional<QByteArray> iniBytes(QByteArrayView value);

// `text` as a stored value, as QSettings writes a text.
QByteArray iniTextValue(const QString& text);
// `bytes` as a "@ByteArray(...)" value, as QSettings writes bytes.
QByteArray iniBytesValue(const QByteArray& bytes);

// A section or key name as it stands in the file ("/" as "\", other characters than letters,
// digits, "_", "-" and "." as %XX or %UXXXX), and back.
QByteArray iniName(QStringView name);
QString iniNameText(QByteArrayView name);
