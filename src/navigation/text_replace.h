#pragma once

#include <QString>

#include <QByteArray>

// The result of replacing every occurrence of a search string.
template <class Str> struct BasicReplacement {
    Str text;            // the whole text afterwards
    qsizetype count = 0; // replacements made; 0 leaves the text as it was
    qsizetype last = 0;  // where the last replacement's text starts in `text`
    bool operator==(const BasicReplacement&) const = default;
};
using Replacement = BasicReplacement<QString>;
using ByteReplacement = BasicReplacement<QByteArray>; // UTF-8, offsets in bytes

// Replace All as the editor has always done it, in one pass: the first occurrence at or after
// `start` is replaced, and then, over and over, the first occurrence counted from the start of
// the text, so occurrences before `start` and occurrences formed by a replacement together with
// its neighbours are replaced too. Replacing "ab" by "a" in "abb" gives "a". Nothing is replaced
// when no occurrence begins at or after `start`. The text before the last replacement is
// `text` with `find` put back in place of the replacement at `last`.
//
// That rule never ends once the replacement contains the search string, and for a few
// replacements it would grow the text without practical bound (replacing "ab" by "bbaa" doubles
// the text for every "a" before a "b"). In those cases, and whenever rescanning would cost more
// than `workLimit` characters (0: a limit proportional to the text), the result is instead one
// plain pass: the first occurrence from `start`, then every occurrence before it and every one
// after it, left to right, never looking into replaced text again.
Replacement replaceAll(const QString& text, qsizetype start, const QString& find,
                       const QString& replacement, qsizetype workLimit = 0);

// The same on UTF-8 text, with `start` and the result's offsets in bytes.
ByteReplacement replaceAllBytes(const QByteArray& text, qsizetype start, const QByteArray& find,
                                const QByteArray& replacement, qsizetype workLimit = 0);

// How many times `find` stands in `text`, counted left to right without overlaps.
qsizetype countOccurrences(QByteArrayView text, QByteArrayView find);
