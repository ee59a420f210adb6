/*
 * Finds lines, tags and numbers in text without copying it. splitLines and the string indexOfTag
 * return views or positions into the caller's text. The byte indexOfTag searches raw
 * ASCII-compatible bytes with memchr. leadingNumber reads a number a user typed, and markupNumber
 * writes a number into markup.
 */
#include "core/text_helpers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

QList<QStringView> splitLines(QStringView text) {
    QList<QStringView> lines;
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        qsizetype end = lineStart;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << text.sliced(lineStart, end - lineStart);
        // A CR followed by LF is one line end, so the LF is stepped over as well. For "a\r\nb",
        // end stops at 1, moves to 2, and the next line starts at 3.
        if (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n')
            ++end;
        lineStart = end + 1;
    }
    return lines;
}

bool hasTagAt(QStringView text, qsizetype at, QLatin1StringView lowerTag) {
    if (at < 0 || at + lowerTag.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lowerTag.size(); ++i) {
        const char16_t c = text[at + i].unicode();
        // Only ASCII A to Z are folded, so a tag given with any upper-case letter can never match.
        const char16_t lower = (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
        if (lower != static_cast<char16_t>(lowerTag[i].unicode()))
            return false;
    }
    return true;
}

qsizetype indexOfTag(QStringView text, QLatin1StringView lowerTag, qsizetype from) {
    if (lowerTag.isEmpty())
        return -1;
    // The first character of a tag is never a letter whose case could differ ("<").
    const QChar first = QChar::fromLatin1(lowerTag[0].toLatin1());
    // Each place the first character stands is a candidate. hasTagAt rejects any candidate where
    // the tag would run past the end.
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (hasTagAt(text, at, lowerTag))
            return at;
    }
    return -1;
}

qsizetype indexOfTag(QByteArrayView text, QLatin1StringView lowerTag, qsizetype from) {
    const qsizetype m = lowerTag.size();
    if (m == 0)
        return -1;
    const QByteArrayView tag(lowerTag.data(), m);
    for (qsizetype i = std::max<qsizetype>(from, 0); i + m <= text.size(); ++i) {
        // The first character of a tag is never a letter whose case could differ ("<").
        const void* at = std::memchr(text.data() + i, tag[0], text.size() - i - m + 1);
        if (!at)
            return -1;
        // If the compare fails, the loop's ++i restarts the search one byte past this candidate.
        i = static_cast<const char*>(at) - text.data();
        if (text.sliced(i, m).compare(tag, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

double leadingNumber(QStringView answer) {
    qsizetype i = 0;
    const qsizetype n = answer.size();
    while (i < n && (answer[i] == u' ' || answer[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (answer[i] == u'+' || answer[i] == u'-'))
        ++i;
    const auto isDigit = [&](qsizetype k) { return answer[k] >= u'0' && answer[k] <= u'9'; };
    bool digits = false;
    while (i < n && isDigit(i)) {
        ++i;
        digits = true;
    }
    // A point with no digits before it is still taken in, as in ".5"; digits on either side of the
    // point satisfy the check below.
    if (i < n && answer[i] == u'.') {
        ++i;
        while (i < n && isDigit(i)) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point, or text that does not start with a number, gives 0.
    if (!digits)
        return 0;
    // The plus sign is removed before conversion. The C locale reads the point as the decimal
    // separator whatever the user's locale.
    return QLocale::c().toDouble(answer.sliced(start, i - start).toString().remove(u'+'));
}

QString markupNumber(double value) {
    // Up to 15 significant digits, and whole values carry no point, so 3.0 gives "3". A value of
    // 0.5 gives "0.5" here and loses its zero below.
    QString digits = QString::number(std::fabs(value), 'g', 15);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    // A negative value gets "-" in place of the leading space: -0.25 becomes "-.25", and 2 becomes
    // " 2".
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}
