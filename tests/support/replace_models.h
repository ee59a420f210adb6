#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

// Replace All written out the slow, obvious way, to hold the fast one against: on QString or
// on QByteArray.
namespace replace_model {

template <class Str> struct Result {
    Str text;
    qsizetype count = 0;
    Str beforeLast; // the text just before the last replacement
};

// The rule step by step: the first occurrence from `start`, then the first one from the
// beginning, again and again. No value when it has not ended after `maxSteps` steps or has grown
// past `maxSize`.
template <class Str>
std::optional<Result<Str>> stepByStep(const Str& text, qsizetype start, const Str& find,
                                      const Str& replacement, int maxSteps,
                                      qsizetype maxSize = std::numeric_limits<qsizetype>::max()) {
    Result<Str> result{text, 0, text};
    qsizetype from = start;
    for (int step = 0; step <= maxSteps; ++step) {
        const qsizetype found = result.text.indexOf(find, from);
        if (found < 0)
            return result;
        result.beforeLast = result.text;
        result.text.replace(found, find.size(), replacement);
        ++result.count;
        if (result.text.size() > maxSize)
            return std::nullopt;
        from = 0;
    }
    return std::nullopt;
}

// The plain pass: the first occurrence from `start`, then left to right before it and after
// it, never looking into replaced text.
template <class Str>
Result<Str> plainPass(const Str& text, qsizetype start, const Str& find, const Str& replacement) {
    const qsizetype first = text.indexOf(find, start);
    if (first < 0)
        return {text, 0, text};
    Str head = text.left(first);
    Str tail = text.mid(first + find.size());
    Result<Str> result{head + replacement + tail, 1, text};
    auto replaceIn = [&](Str& part, qsizetype offset) {
        for (qsizetype at = part.indexOf(find); at >= 0;
             at = part.indexOf(find, at + replacement.size())) {
            result.beforeLast = result.text;
            part.replace(at, find.size(), replacement);
            result.text.replace(offset + at, find.size(), replacement);
            ++result.count;
        }
    };
    replaceIn(head, 0);
    replaceIn(tail, head.size() + replacement.size());
    return result;
}

} // namespace replace_model
