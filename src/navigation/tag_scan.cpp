#include "navigation/tag_scan.h"

#include <algorithm>

namespace {

constexpr char16_t openBracket = u'<';
constexpr char16_t closeBracket = u'>';
constexpr char16_t quote = u'"';

int size(const QString& text) {
    return static_cast<int>(text.size());
}

// The last "<" before `caret`, or -1.
int openBefore(const QString& text, int caret) {
    return caret > 0 ? static_cast<int>(text.lastIndexOf(QChar(openBracket), caret - 1)) : -1;
}

// The tag [from, to) erased, the caret staying at its offset as far as the text still reaches.
TagErasure erased(int from, int to, bool focus) {
    return {TagErasure::Outcome::Erased, {from, to - from, QString(), Caret::unchanged()}, focus};
}

TagErasure failure(TagErasure::Outcome outcome) {
    return {outcome, {}, false};
}

} // namespace

QString lowerKeepingOffsets(QStringView text) {
    QString lower(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), lower.begin(), [](QChar c) { return c.toLower(); });
    return lower;
}

TagSelection selectTag(const QString& text, int caret) {
    const int open = openBefore(text, caret);
    if (open < 0)
        return {TagSelection::Outcome::NoOpenBracket, 0, 0};
    // The closing search starts at the character just before the caret, not at the "<", so a
    // caret right after a tag's ">" selects that tag.
    const int close = static_cast<int>(text.indexOf(QChar(closeBracket), caret - 1));
    if (close < 0)
        return {TagSelection::Outcome::NoCloseBracket, open, 0};
    return {TagSelection::Outcome::Selected, open, close - open + 1};
}

TagErasure eraseTag(const QString& text, int caret) {
    const int s = std::clamp(caret, 0, size(text));
    const QChar before = s > 0 ? text[s - 1] : QChar();
    const QChar after = s < size(text) ? text[s] : QChar();

    if (before == closeBracket) {
        // Just after a tag: the caret keeps its offset, so it lands further on by the tag's
        // length.
        const int open = openBefore(text, s);
        if (open < 0)
            return failure(TagErasure::Outcome::NoBeginning);
        return erased(open, s, true);
    }
    if (before == openBracket) {
        const int close = static_cast<int>(text.indexOf(QChar(closeBracket), s));
        if (close < 0)
            return failure(TagErasure::Outcome::NoEnd);
        return erased(s - 1, close + 1, false);
    }
    if (after == closeBracket) {
        const int open = openBefore(text, s);
        if (open < 0)
            return failure(TagErasure::Outcome::NoBeginning);
        return {TagErasure::Outcome::Erased,
                {open, s + 1 - open, QString(), Caret::afterInsert(0)},
                true};
    }

    // Inside a tag or in plain text: the nearest bracket before the caret decides.
    int bracket = s - 1;
    while (bracket >= 0 && text[bracket] != openBracket && text[bracket] != closeBracket)
        --bracket;
    if (bracket < 0)
        return {TagErasure::Outcome::NoBracket, {s, 0, QString(), Caret::unchanged()}, true};
    if (text[bracket] == closeBracket)
        return failure(TagErasure::Outcome::NotInTag);
    // Without a ">" after the caret only the part of the tag before the caret goes.
    const int close = static_cast<int>(text.indexOf(QChar(closeBracket), s));
    return erased(bracket, close < 0 ? s : close + 1, true);
}

std::optional<int> anchorTarget(const QString& text, int caret) {
    // Only the nearest "<" before the caret is looked at.
    const int open = openBefore(text, std::clamp(caret, 0, size(text)));
    if (open < 0 || open + 1 >= size(text) || text[open + 1].toLower() != u'a')
        return std::nullopt;
    const int close = static_cast<int>(text.indexOf(QChar(closeBracket), open));
    if (close < 0)
        return std::nullopt;
    const QString tag = lowerKeepingOffsets(QStringView(text).mid(open, close - open));

    // The value must follow "href", one character (the equals sign) and a double quote
    // directly.
    const int href = static_cast<int>(tag.indexOf(QLatin1String("href")));
    if (href < 0)
        return std::nullopt;
    const int valueQuote = href + 5;
    if (valueQuote >= size(tag) || tag[valueQuote] != quote)
        return std::nullopt;
    // The value's first character is never taken as its closing quote.
    const int valueEnd = static_cast<int>(tag.indexOf(QChar(quote), valueQuote + 2));
    if (valueEnd < 0)
        return std::nullopt;
    QString name = tag.mid(valueQuote + 1, valueEnd - valueQuote - 1);
    if (name.startsWith(u'#'))
        name.remove(0, 1);

    const QString quoted = QChar(quote) + name + QChar(quote);
    const qsizetype found = lowerKeepingOffsets(text).indexOf(quoted);
    if (found < 0)
        return std::nullopt;
    return static_cast<int>(found) + 1;
}
