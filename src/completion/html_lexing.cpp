#include "completion/html_lexing.h"

namespace html {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Whether text[at, at + word.size()) is `word` (lower case), letter case ignored.
bool matchesAt(QByteArrayView text, qsizetype at, QByteArrayView word) {
    if (at < 0 || at + word.size() > text.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

// Whether the name ends at `at`: the text ends there or a character that is no name's follows.
bool nameEndsAt(QByteArrayView text, qsizetype at) {
    return at >= text.size() || !isNameChar(text[at]);
}

} // namespace

QByteArray nameAt(QByteArrayView text, qsizetype at) {
    if (at >= text.size() || !isAsciiLetter(text[at]))
        return {};
    qsizetype end = at;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return text.sliced(at, end - at).toByteArray().toLower();
}

qsizetype tagEnd(QByteArrayView text, qsizetype lt, qsizetype limit) {
    const qsizetype stop = std::min(text.size(), lt + limit);
    char quote = 0;
    bool afterEquals = false;
    for (qsizetype i = lt + 1; i < stop; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '>')
            return i;
        // A quote opens a value only right after "=" (spaces between allowed).
        if ((c == '"' || c == '\'') && afterEquals) {
            quote = c;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!isSpace(c))
            afterEquals = false;
    }
    return -1;
}

namespace {

// The last start tag (or with `end`, end tag) named `name` that begins before `before`. Each "<"
// is found with the char overload: Qt 6.4's search for a one-byte view reads past a view's end.
qsizetype lastTagNamed(QByteArrayView text, bool end, QByteArrayView name, qsizetype before) {
    qsizetype at = before;
    while ((at = text.first(at).lastIndexOf('<')) >= 0) {
        const qsizetype nameStart = at + (end ? 2 : 1);
        if (end && (at + 1 >= text.size() || text[at + 1] != '/'))
            continue;
        if (matchesAt(text, nameStart, name) && nameEndsAt(text, nameStart + name.size()))
            return at;
    }
    return -1;
}

} // namespace

qsizetype lastStartTag(QByteArrayView text, QByteArrayView name, qsizetype before) {
    return lastTagNamed(text, false, name, before);
}

qsizetype lastEndTag(QByteArrayView text, QByteArrayView name, qsizetype before) {
    return lastTagNamed(text, true, name, before);
}

qsizetype nextEndTag(QByteArrayView text, QByteArrayView name, qsizetype from) {
    qsizetype at = from;
    while ((at = text.indexOf("</", at)) >= 0) {
        if (matchesAt(text, at + 2, name) && nameEndsAt(text, at + 2 + name.size()))
            return at;
        at += 2;
    }
    return -1;
}

RawPlace rawPlaceAtEnd(QByteArrayView before) {
    const qsizetype open = before.lastIndexOf("<!--");
    // "<!-->" closes as it opens.
    if (open >= 0 && before.lastIndexOf("-->") < open + 2)
        return RawPlace::Comment;
    for (const auto& [name, place] : {std::pair{QByteArrayView("script"), RawPlace::Script},
                                      std::pair{QByteArrayView("style"), RawPlace::Style}}) {
        const qsizetype start = lastStartTag(before, name, before.size());
        if (start < 0 || lastEndTag(before, name, before.size()) > start)
            continue;
        // Inside the start tag itself its attributes are markup.
        const qsizetype end = tagEnd(before, start);
        if (end >= 0 && end < before.size())
            return place;
    }
    return RawPlace::Markup;
}

} // namespace html
