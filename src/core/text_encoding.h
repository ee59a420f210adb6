#pragma once

#include <QByteArray>
#include <QString>

// Text files come as UTF-8 when their bytes are valid UTF-8, otherwise as Windows-1252.

// Every byte maps to one character; the five bytes the code page leaves undefined map to the
// control characters of the same number, so that every byte comes back as it was.
QString fromWindows1252(QByteArrayView bytes);
// A character Windows-1252 has no byte for is written as an HTML character reference
// ("&#8594;"), so nothing is lost.
QByteArray toWindows1252(const QString& text);
// The UTF-8 byte order mark.
inline constexpr QByteArrayView utf8ByteOrderMark{"\xEF\xBB\xBF", 3};
// UTF-8 if valid (a byte order mark dropped), otherwise Windows-1252.
QString decodeText(const QByteArray& bytes);
