// Select Tag, Erase Tag and Jump to Anchor on any text, with the caret at the first "|" (taken
// out of the text) or at the end, and at every offset of a short text.

#include "fuzz_check.h"
#include "navigation/tag_scan.h"

#include <climits>

namespace {

bool holds(const QString& text, int from, int to, QChar c) {
    for (int i = from; i < to; ++i) {
        if (text[i] == c)
            return true;
    }
    return false;
}

int lastBefore(const QString& text, int caret, QChar c) {
    for (int i = caret - 1; i >= 0; --i) {
        if (text[i] == c)
            return i;
    }
    return -1;
}

void checkSelectTag(const QString& text, int caret) {
    const int n = static_cast<int>(text.size());
    const TagSelection got = selectTag(text, caret);
    const int open = lastBefore(text, caret, u'<');
    if (open < 0) {
        FUZZ_CHECK((got == TagSelection{TagSelection::Outcome::NoOpenBracket, 0, 0}));
        return;
    }
    int close = -1;
    for (int i = caret - 1; i < n && close < 0; ++i) {
        if (text[i] == u'>')
            close = i;
    }
    if (close < 0) {
        FUZZ_CHECK((got == TagSelection{TagSelection::Outcome::NoCloseBracket, open, 0}));
        return;
    }
    FUZZ_CHECK((got == TagSelection{TagSelection::Outcome::Selected, open, close - open + 1}));
    FUZZ_CHECK(got.length >= 2 && got.start + got.length <= n);
}

void checkEraseTag(const QString& text, int caret) {
    using Outcome = TagErasure::Outcome;
    const int n = static_cast<int>(text.size());
    const TagErasure got = eraseTag(text, caret);
    const QChar before = caret > 0 ? text[caret - 1] : QChar();
    const QChar after = caret < n ? text[caret] : QChar();
    const int open = lastBefore(text, caret, u'<');
    const int close = lastBefore(text, caret, u'>');
    switch (got.outcome) {
    case Outcome::Erased: {
        const TextEdit& edit = got.edit;
        const int end = edit.from + edit.length;
        // The tag starts before the caret and reaches it; nothing is put in its place.
        FUZZ_CHECK(edit.from >= 0 && edit.from < caret && caret <= end && end <= n);
        FUZZ_CHECK(edit.text.isEmpty());
        FUZZ_CHECK(text[edit.from] == u'<' && !holds(text, edit.from + 1, caret, u'<'));
        // After the caret it runs to the first ">" at most.
        if (end > caret)
            FUZZ_CHECK(text[end - 1] == u'>' && !holds(text, caret, end - 1, u'>'));
        const int newLength = n - edit.length;
        const int newCaret = caretAfter(edit, caret, newLength);
        FUZZ_CHECK(newCaret >= 0 && newCaret <= newLength);
        break;
    }
    case Outcome::NoBeginning:
        FUZZ_CHECK((before == u'>' || after == u'>') && open < 0);
        break;
    case Outcome::NoEnd:
        FUZZ_CHECK(before == u'<' && !holds(text, caret, n, u'>'));
        break;
    case Outcome::NotInTag:
        FUZZ_CHECK(close > open);
        break;
    case Outcome::NoBracket:
        FUZZ_CHECK(open < 0 && close < 0 && after != u'>');
        FUZZ_CHECK((got.edit == TextEdit{caret, 0, QString(), Caret::unchanged()}));
        break;
    }
}

// Jump to Anchor by hand: the link whose "<a" is the nearest "<" before the caret, its href value
// (one character between "href" and the quote, a "#" taken off), and the first quoted
// occurrence of that name, letter case ignored character by character.
std::optional<int> anchorByHand(const QString& text, int caret) {
    QString lower;
    for (const QChar c : text)
        lower += c.toLower();
    const int open = lastBefore(text, caret, u'<');
    if (open < 0 || open + 1 >= lower.size() || lower[open + 1] != u'a')
        return std::nullopt;
    const qsizetype close = lower.indexOf(u'>', open);
    if (close < 0)
        return std::nullopt;
    const QString tag = lower.sliced(open, close - open);
    const qsizetype href = tag.indexOf(QLatin1StringView("href"));
    if (href < 0 || href + 5 >= tag.size() || tag[href + 5] != u'"')
        return std::nullopt;
    const qsizetype valueEnd = tag.indexOf(u'"', href + 7);
    if (valueEnd < 0)
        return std::nullopt;
    QString name = tag.sliced(href + 6, valueEnd - href - 6);
    if (name.startsWith(u'#'))
        name.remove(0, 1);
    const qsizetype found = lower.indexOf(u'"' + name + u'"');
    if (found < 0)
        return std::nullopt;
    return static_cast<int>(found) + 1;
}

void checkAnchorTarget(const QString& text, int caret) {
    const std::optional<int> got = anchorTarget(text, caret);
    FUZZ_CHECK(got == anchorByHand(text, caret));
    // Just after an opening quote, before the end of the text.
    if (got)
        FUZZ_CHECK(*got >= 1 && *got < text.size() && text[*got - 1] == u'"');
    // Letter case is ignored throughout, and lowering keeps every offset.
    const QString lower = lowerKeepingOffsets(text);
    FUZZ_CHECK(lower.size() == text.size());
    FUZZ_CHECK(anchorTarget(lower, caret) == got);
}

void checkAt(const QString& text, int caret) {
    checkSelectTag(text, caret);
    checkEraseTag(text, caret);
    checkAnchorTarget(text, caret);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString text = fuzzText(fuzzBytes(data, size));
    const qsizetype marker = text.indexOf(u'|');
    if (marker >= 0)
        text.remove(marker, 1);
    const int n = static_cast<int>(text.size());
    checkAt(text, marker >= 0 ? static_cast<int>(marker) : n);
    if (n <= 64) {
        for (int caret = 0; caret <= n; ++caret)
            checkAt(text, caret);
    }
    // Erase Tag and Jump to Anchor take a caret outside the text as the nearest end.
    for (const int outside : {-1, INT_MIN}) {
        FUZZ_CHECK(eraseTag(text, outside) == eraseTag(text, 0));
        FUZZ_CHECK(anchorTarget(text, outside) == anchorTarget(text, 0));
    }
    for (const int outside : {n + 1, INT_MAX}) {
        FUZZ_CHECK(eraseTag(text, outside) == eraseTag(text, n));
        FUZZ_CHECK(anchorTarget(text, outside) == anchorTarget(text, n));
    }
    return 0;
}
