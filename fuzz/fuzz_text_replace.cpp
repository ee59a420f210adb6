// Replace All against the rule done step by step. The input is "text|find|replacement"; the
// first "^" in the text marks where the search starts (the start of the text without one).
// Every input runs on the bytes; valid UTF-8 runs on the characters too, and both must agree.

#include "fuzz_check.h"
#include "navigation/text_replace.h"
#include "replace_models.h"

#include <QList>

#include <optional>
#include <type_traits>

namespace {

template <class Str> using Expected = replace_model::Result<Str>;

constexpr int maxSteps = 400;

template <class Str>
std::optional<Expected<Str>> stepByStep(const Str& text, qsizetype start, const Str& find,
                                        const Str& replacement, qsizetype maxSize) {
    return replace_model::stepByStep(text, start, find, replacement, maxSteps, maxSize);
}

template <class Str>
Expected<Str> plainPass(const Str& text, qsizetype start, const Str& find, const Str& replacement) {
    return replace_model::plainPass(text, start, find, replacement);
}

template <class Str>
bool matches(const BasicReplacement<Str>& got, const Expected<Str>& expected, const Str& find,
             const Str& replacement) {
    if (got.text != expected.text || got.count != expected.count)
        return false;
    if (got.count == 0)
        return got.last == 0;
    // Putting the search string back at `last` gives the text before the last replacement.
    return Str(got.text).replace(got.last, replacement.size(), find) == expected.beforeLast;
}

template <class Str>
BasicReplacement<Str> replaced(const Str& text, qsizetype start, const Str& find,
                               const Str& replacement, qsizetype workLimit) {
    if constexpr (std::is_same_v<Str, QString>)
        return replaceAll(text, start, find, replacement, workLimit);
    else
        return replaceAllBytes(text, start, find, replacement, workLimit);
}

template <class Str>
BasicReplacement<Str> checkReplace(const Str& text, qsizetype start, const Str& find,
                                   const Str& replacement, qsizetype smallLimit) {
    // Enough work for every rescan of at most maxSteps + 1 replacements (each reads the
    // replacement once and restarts the search string's automaton a few times), far less than
    // the default, which lets a text that keeps growing run on for millions of characters.
    const qsizetype m = find.size();
    const qsizetype workLimit =
        2 * (text.size() + (maxSteps + 1) * (replacement.size() + 3 * m) + 4 * m) + 1024;
    const BasicReplacement<Str> got = replaced(text, start, find, replacement, workLimit);
    if (got.count == 0) {
        FUZZ_CHECK(got.text == text && got.last == 0);
    } else {
        FUZZ_CHECK(got.last >= 0 && got.last + replacement.size() <= got.text.size());
        FUZZ_CHECK(got.text.sliced(got.last, replacement.size()) == replacement);
    }
    if (find.isEmpty()) {
        FUZZ_CHECK(got.count == 0);
        return got;
    }

    const Expected<Str> plain = plainPass(text, start, find, replacement);
    // Rescanning would never end once the replacement holds the search string.
    if (replacement.contains(find)) {
        FUZZ_CHECK(matches(got, plain, find, replacement));
        return got;
    }
    const std::optional<Expected<Str>> rule =
        stepByStep(text, start, find, replacement, 4 * text.size() + 4096);
    if (rule)
        FUZZ_CHECK(matches(got, *rule, find, replacement));

    // With little work allowed, the rule gives way to the plain pass, never to anything else.
    const BasicReplacement<Str> limited = replaced(text, start, find, replacement, smallLimit);
    FUZZ_CHECK(matches(limited, plain, find, replacement) || limited == got);
    return got;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> fields = fuzzBytes(data, size).toByteArray().split('|');
    QByteArray text = fields.value(0);
    const QByteArray find = fields.value(1);
    const QByteArray replacement = fields.mid(2).join('|');
    const qsizetype marker = text.indexOf('^');
    const qsizetype start = marker < 0 ? 0 : marker;
    if (marker >= 0)
        text.remove(marker, 1);
    const qsizetype smallLimit = 1 + static_cast<qsizetype>(size % 64);

    const ByteReplacement bytes = checkReplace(text, start, find, replacement, smallLimit);
    if (!text.isValidUtf8() || !find.isValidUtf8() || !replacement.isValidUtf8())
        return 0;
    const Replacement got =
        checkReplace(fromUtf8Exactly(text), fromUtf8Exactly(text.first(start)).size(),
                     fromUtf8Exactly(find), fromUtf8Exactly(replacement), smallLimit);
    // UTF-8 matches only at character boundaries, so the bytes give the same result.
    FUZZ_CHECK(bytes.text == got.text.toUtf8());
    FUZZ_CHECK(bytes.count == got.count);
    FUZZ_CHECK(bytes.last == got.text.first(got.last).toUtf8().size());
    return 0;
}
