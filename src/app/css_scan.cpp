/*
 * Splits the CSS inside style elements of HTML bytes into runs of comment, selector, at-rule,
 * property and value. cssRuns walks the HTML, skips HTML comments, finds each "<style" tag and the
 * next "</style", and hands the bytes between them to scanSheet. scanSheet is a small state
 * machine on brace depth and on whether a value follows a colon. cssScanStart searches backwards
 * for a style tag still open, so a caller can start scanning above a given offset. Tag and word
 * matching lowers only ASCII letters in the text, so the words passed in must be lower-case.
 */
#include "app/css_scan.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Case-insensitive prefix test. It gives false for a negative offset or a word that would run past
// the end, so callers may probe any offset.
bool startsWithAt(QByteArrayView text, qsizetype at, QByteArrayView word) {
    if (at < 0 || at + word.size() > text.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

// A tag of that name starts at `at`: "<style" followed by a space, ">" or "/", not "<styles".
bool tagAt(QByteArrayView text, qsizetype at, QByteArrayView opening) {
    if (!startsWithAt(text, at, opening))
        return false;
    const qsizetype next = at + opening.size();
    return next == text.size() || isSpace(text[next]) || text[next] == '>' || text[next] == '/';
}

qsizetype find(QByteArrayView text, qsizetype from, QByteArrayView what) {
    // Clamps from so the search never starts past the end. A miss returns the text size, which
    // callers take as running to the end.
    const qsizetype at = text.indexOf(what, std::min(from, text.size()));
    return at < 0 ? text.size() : at;
}

// The end of the run from `from` that stops before any of `stops` or a comment, with the
// space before that stop left out; quoted strings are passed over whole.
qsizetype runEnd(QByteArrayView text, qsizetype from, qsizetype end, QByteArrayView stops) {
    qsizetype i = from;
    while (i < end && !stops.contains(text[i]) && !startsWithAt(text, i, "/*")) {
        // A quoted string is skipped to its closing quote, and a backslash skips the byte after
        // it. The skip stops at a newline, so an unclosed string cannot swallow the rest of the
        // sheet.
        if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            for (++i; i < end && text[i] != quote && text[i] != '\n'; ++i) {
                if (text[i] == '\\')
                    ++i;
            }
        }
        // The min keeps i at end when a closing quote or a backslash stepped past it.
        i = std::min(i + 1, end);
    }
    // Trailing space is dropped. For "color : red" with stops ":;{}", the scan stops at the colon
    // (offset 6) and backs up to 5, so the run is "color".
    qsizetype last = i;
    while (last > from && isSpace(text[last - 1]))
        --last;
    return last;
}

// Whether the item at `from` opens a block ("{" before any ":", ";" or "}"), as a selector does.
bool opensBlock(QByteArrayView text, qsizetype from, qsizetype end) {
    for (qsizetype i = from; i < end; ++i) {
        const char c = text[i];
        if (c == '{')
            return true;
        if (c == ':' || c == ';' || c == '}') {
            // "a:hover {" is a selector with a pseudo-class: look on to what ends it.
            if (c != ':')
                return false;
            // Example: in "a:hover { x }" the run after the colon ends at "{", so it is a
            // selector. In "color: red;" the run ends at ";", so it is not.
            const qsizetype stop = runEnd(text, i + 1, end, ";{}");
            qsizetype next = stop;
            while (next < end && isSpace(text[next]))
                ++next;
            return next < end && text[next] == '{';
        }
    }
    return false;
}

void scanSheet(QByteArrayView text, qsizetype begin, qsizetype end, QList<CssRun>& runs) {
    // depth counts open braces and never goes below 0. inValue is set after a property's colon and
    // cleared by ";", "{" or "}".
    int depth = 0;
    bool inValue = false;
    auto add = [&](qsizetype from, qsizetype to, CssPart part) {
        if (to > from)
            runs.append({from, to - from, part});
    };
    qsizetype i = begin;
    while (i < end) {
        const char c = text[i];
        if (startsWithAt(text, i, "/*")) {
            // An unclosed comment runs to end: find returns the size, and min clamps the +2.
            const qsizetype close = std::min(find(text, i + 2, "*/") + 2, end);
            add(i, close, CssPart::Comment);
            i = close;
        } else if (isSpace(c) || c == ';' || c == ',') {
            if (c == ';')
                inValue = false;
            ++i;
        } else if (c == '{') {
            ++depth;
            inValue = false;
            ++i;
        } else if (c == '}') {
            depth = std::max(depth - 1, 0);
            inValue = false;
            ++i;
        } else if (startsWithAt(text, i, "<!--") || startsWithAt(text, i, "-->")) {
            // The old way of hiding a sheet from browsers that showed it.
            i += c == '<' ? 4 : 3;
        } else if (depth > 0 && inValue) {
            // This branch comes before the at-rule and selector ones, so inside a declaration an
            // "@" or a word is coloured as part of the value.
            const qsizetype stop = runEnd(text, i, end, ";}");
            add(i, stop, CssPart::Value);
            // The max makes sure at least one byte is consumed on each pass.
            i = std::max(stop, i + 1);
        } else if (c == '@') {
            const qsizetype stop = runEnd(text, i, end, ";{}");
            add(i, stop, CssPart::AtRule);
            i = std::max(stop, i + 1);
        } else if (depth == 0 || opensBlock(text, i, end)) {
            const qsizetype stop = runEnd(text, i, end, "{};");
            add(i, stop, CssPart::Selector);
            i = std::max(stop, i + 1);
        } else {
            const qsizetype stop = runEnd(text, i, end, ":;{}");
            add(i, stop, CssPart::Property);
            i = std::max(stop, i + 1);
            while (i < end && isSpace(text[i]))
                ++i;
            // Only a colon after the property, with spaces allowed between, switches to value
            // mode.
            if (i < end && text[i] == ':') {
                inValue = true;
                ++i;
            }
        }
    }
}

} // namespace

QList<CssRun> cssRuns(QByteArrayView html) {
    QList<CssRun> runs;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf('<', i);
        if (lt < 0)
            break;
        if (startsWithAt(html, lt, "<!--")) {
            // An HTML comment is skipped whole, so a style tag written inside it is ignored. An
            // unclosed one ends the scan, since find returns the size and i passes the end.
            i = find(html, lt + 4, "-->") + 3;
            continue;
        }
        if (!tagAt(html, lt, "<style")) {
            i = lt + 1;
            continue;
        }
        // The sheet starts after the style tag's ">". With no ">", begin is the end of the bytes.
        const qsizetype begin = std::min(find(html, lt, ">") + 1, html.size());
        qsizetype end = begin;
        // Each step jumps to the next "<" until "</style" or the end of the bytes, so a missing
        // close tag runs the sheet to the end.
        while (end < html.size() && !tagAt(html, end, "</style"))
            end = find(html, end + 1, "<");
        scanSheet(html, begin, end, runs);
        // end + 1 steps past the "<" of the close tag.
        i = end + 1;
    }
    return runs;
}

qsizetype cssScanStart(QByteArrayView html, qsizetype from, qsizetype lookBack) {
    // Returns from itself when it is 0 or less, when a close tag is nearer than any open one, or
    // when no style tag lies within lookBack bytes. Otherwise it returns the offset of the
    // "<style" tag still open at from.
    if (from <= 0)
        return from;
    const qsizetype floor = std::max<qsizetype>(0, from - lookBack);
    for (qsizetype at = html.lastIndexOf('<', from - 1); at >= floor;
         at = at > 0 ? html.lastIndexOf('<', at - 1) : -1) {
        if (tagAt(html, at, "</style"))
            return from;
        if (tagAt(html, at, "<style"))
            return at;
    }
    return from;
}
