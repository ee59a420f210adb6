#include "external/preview_caret_element.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Elements that never hold anything, so never stay open.
constexpr std::array voidElements = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                     "input", "link", "meta", "param", "source", "track", "wbr"};
// Elements whose content is text up to their own end tag, whatever it looks like.
constexpr std::array rawTextElements = {"script", "style",   "textarea", "title",    "xmp",
                                        "iframe", "noembed", "noframes", "plaintext"};

template <std::size_t N>
bool isOneOf(const QByteArray& name, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const char* n) { return name == QByteArrayView(n); });
}

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

// Where `what` next stands in text[from, end), letter case ignored; -1 when it does not.
qsizetype findFolded(QByteArrayView text, qsizetype from, qsizetype end, QByteArrayView what) {
    for (qsizetype i = from; i + what.size() <= end; ++i) {
        if (qstrnicmp(text.data() + i, what.data(), what.size()) == 0)
            return i;
    }
    return -1;
}

// The end of the tag whose name ends at `from`: the ">" outside quotes, or -1 before `end`.
qsizetype tagEnd(QByteArrayView text, qsizetype from, qsizetype end) {
    char quote = 0;
    for (qsizetype i = from; i < end; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            // A quote opens a value only after "=" (with spaces between).
            qsizetype j = i - 1;
            while (j >= from &&
                   (text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r'))
                --j;
            if (j >= from && text[j] == '=')
                quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

} // namespace

std::optional<CaretElement> caretElement(QByteArrayView text, qsizetype caret) {
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    QList<CaretElement> open;
    QHash<QByteArray, int> seen;
    qsizetype i = 0;
    const auto innermost = [&open]() -> std::optional<CaretElement> {
        if (open.isEmpty())
            return std::nullopt;
        return open.last();
    };
    while (i < caret) {
        const char* lt = static_cast<const char*>(
            std::memchr(text.data() + i, '<', static_cast<size_t>(caret - i)));
        if (!lt)
            break;
        i = lt - text.data();
        if (i + 1 >= caret)
            break; // a "<" just before the caret opens nothing yet
        const char next = text[i + 1];
        if (text.sliced(i).startsWith("<!--")) {
            const qsizetype close = findFolded(text, i + 4, caret, "-->");
            if (close < 0)
                return innermost(); // the caret is in a comment
            i = close + 3;
        } else if (next == '!' || next == '?') {
            const qsizetype close = findFolded(text, i + 2, caret, ">");
            if (close < 0)
                return innermost();
            i = close + 1;
        } else if (next == '/' && i + 2 < caret && isNameStart(text[i + 2])) {
            qsizetype n = i + 2;
            while (n < caret && isNameChar(text[n]))
                ++n;
            const QByteArray name = text.sliced(i + 2, n - i - 2).toByteArray().toLower();
            const qsizetype close = tagEnd(text, n, caret);
            if (close < 0)
                return std::nullopt; // in an end tag: which element is a matter of taste
            const auto it = std::find_if(open.rbegin(), open.rend(),
                                         [&name](const auto& e) { return e.name == name; });
            if (it != open.rend())
                open.erase(std::next(it).base(), open.end());
            i = close + 1;
        } else if (isNameStart(next)) {
            qsizetype n = i + 1;
            while (n < text.size() && isNameChar(text[n]))
                ++n;
            const QByteArray name = text.sliced(i + 1, n - i - 1).toByteArray().toLower();
            const CaretElement element{name, seen[name]++};
            const qsizetype close = tagEnd(text, n, caret);
            if (close < 0)
                return element; // the caret is in its start tag
            const bool selfClosed = text[close - 1] == '/';
            i = close + 1;
            if (isOneOf(name, voidElements) || selfClosed)
                continue;
            if (isOneOf(name, rawTextElements)) {
                const qsizetype end = findFolded(text, i, caret, "</" + name);
                if (end < 0)
                    return element; // the caret is in its text
                const qsizetype endClose = tagEnd(text, end + 2 + name.size(), caret);
                if (endClose < 0)
                    return std::nullopt;
                i = endClose + 1;
                continue;
            }
            open.append(element);
        } else {
            ++i; // a "<" in text
        }
    }
    return innermost();
}
