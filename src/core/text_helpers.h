#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Text helpers shared by the commands and the readers of line files.

// The lines of a text; a line ends at CR LF, LF or a lone CR. A final line end starts no
// further line, so "a\r\nb\n" gives "a" and "b"; an empty text has no lines.
QList<QStringView> splitLines(QStringView text);

// Whether `text` holds `lowerTag` (ASCII, lower case) at `at`, ASCII letter case ignored.
bool hasTagAt(QStringView text, qsizetype at, QLatin1StringView lowerTag);
// Where `lowerTag` next stands in `text` from `from` on, ASCII letter case ignored; -1 if nowhere.
qsizetype indexOfTag(QStringView text, QLatin1StringView lowerTag, qsizetype from = 0);
// The same in UTF-8 or other ASCII-compatible bytes.
qsizetype indexOfTag(QByteArrayView text, QLatin1StringView lowerTag, qsizetype from = 0);

// The number at the start of a typed answer: blanks skipped, an optional sign, digits and a
// fraction after a point; 0 when the answer does not start with a number.
double leadingNumber(QStringView answer);

// A number as written into markup: a leading space for values of zero or more, no decimal
// point for whole numbers and no zero before the point.
QString markupNumber(double value);
