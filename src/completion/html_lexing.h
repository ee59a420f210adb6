#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The few lexical facts of HTML the completion and the tag matching share. They work on UTF-8
// bytes: every character that matters to markup is ASCII, so a byte offset is found without
// decoding, and a page of any size is looked at only where it needs to be.
namespace html {

inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isNameChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' ||
           c == '.';
}
inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The element name that starts at `at` (letters first), lower case; empty when none does.
QByteArray nameAt(QByteArrayView text, qsizetype at);

// Where the "<" at `lt` ends: the offset of its ">" outside quoted values, or -1 when the text
// ends first or more than `limit` bytes follow without one.
qsizetype tagEnd(QByteArrayView text, qsizetype lt, qsizetype limit = 64 * 1024);

// The last "<name" (letter case ignored) that starts a tag in text[0, before), or -1.
qsizetype lastStartTag(QByteArrayView text, QByteArrayView name, qsizetype before);
// The last "</name" (letter case ignored) in text[0, before), or -1.
qsizetype lastEndTag(QByteArrayView text, QByteArrayView name, qsizetype before);
// The first "</name" at or after `from`, letter case ignored, or -1.
qsizetype nextEndTag(QByteArrayView text, QByteArrayView name, qsizetype from);

// Whether the end of `before` lies in a comment, in a script or in a style sheet, and which.
enum class RawPlace { Markup, Comment, Script, Style };
RawPlace rawPlaceAtEnd(QByteArrayView before);

} // namespace html
