#include "navigation/text_replace.h"

#include <QByteArrayMatcher>
#include <QStringMatcher>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The same algorithms serve QString text and UTF-8 text: UTF-8 matches only at character
// boundaries, so occurrences and their order are the same in both.
template <class Str> struct Text;
template <> struct Text<QString> {
    using View = QStringView;
    using Matcher = QStringMatcher;
    static Matcher matcher(const QString& find) { return Matcher(find, Qt::CaseSensitive); }
};
template <> struct Text<QByteArray> {
    using View = QByteArrayView;
    using Matcher = QByteArrayMatcher;
    static Matcher matcher(const QByteArray& find) { return Matcher(find); }
};

// Knuth-Morris-Pratt states over `find`: how much of it the text just scanned ends with.
template <class Str> class PrefixAutomaton {
  public:
    explicit PrefixAutomaton(const Str& find) : find_(find), fallback_(find.size(), 0) {
        for (qsizetype i = 1, k = 0; i < find.size(); ++i) {
            while (k > 0 && find[i] != find[k])
                k = fallback_[k - 1];
            if (find[i] == find[k])
                ++k;
            fallback_[i] = k;
        }
    }

    // `state` is below the length of `find`.
    qsizetype step(qsizetype state, typename Str::value_type c) const {
        while (state > 0 && find_[state] != c)
            state = fallback_[state - 1];
        return find_[state] == c ? state + 1 : 0;
    }

  private:
    const Str& find_;
    std::vector<qsizetype> fallback_;
};

template <class Str> struct Pass {
    using View = typename Text<Str>::View;
    const Str& find;
    const Str& replacement;
    const typename Text<Str>::Matcher& matcher;
};

// Replaces the occurrences lying wholly in text[from, to), left to right, onto `out`;
// returns how many, and sets `last` to where the last one went.
template <class Str>
qsizetype replaceRange(const Pass<Str>& pass, typename Pass<Str>::View text, qsizetype from,
                       qsizetype to, Str& out, qsizetype& last) {
    const qsizetype m = pass.find.size();
    qsizetype count = 0;
    qsizetype pos = from;
    for (;;) {
        const qsizetype found = pass.matcher.indexIn(text.first(to), pos);
        if (found < 0)
            break;
        out.append(text.sliced(pos, found - pos));
        last = out.size();
        out.append(pass.replacement);
        pos = found + m;
        ++count;
    }
    out.append(text.sliced(pos, to - pos));
    return count;
}

template <class Str>
BasicReplacement<Str> plainPass(const Pass<Str>& pass, const Str& text, qsizetype first,
                                qsizetype reserve) {
    const qsizetype m = pass.find.size();
    BasicReplacement<Str> result;
    result.text.reserve(reserve);
    qsizetype beforeLast = 0;
    const qsizetype before = replaceRange<Str>(pass, text, 0, first, result.text, beforeLast);
    result.last = result.text.size();
    result.text.append(pass.replacement);
    qsizetype afterLast = 0;
    const qsizetype after =
        replaceRange<Str>(pass, text, first + m, text.size(), result.text, afterLast);
    result.count = 1 + before + after;
    // The first occurrence goes first, then those before it, then those after it.
    if (after > 0)
        result.last = afterLast;
    else if (before > 0)
        result.last = beforeLast;
    return result;
}

// The rule itself, after its first replacement at `first`: every time, the first occurrence
// from the start is replaced. Everything before that occurrence is free of the search string,
// so the text is built in `out` left to right, and the replacement goes back in front of what is
// still to be read, since it may form a new occurrence with what stands around it. Reading with
// the automaton is needed only within m - 1 characters of a boundary between pieces; between
// those, a plain search finds the next occurrence. Gives up (no value) after `workLimit`
// characters of work.
template <class Str>
std::optional<BasicReplacement<Str>> rescan(const Pass<Str>& pass, const Str& text, qsizetype first,
                                            qsizetype reserve, qsizetype workLimit) {
    using View = typename Pass<Str>::View;
    const qsizetype m = pass.find.size();
    const PrefixAutomaton<Str> automaton(pass.find);
    const View repl(pass.replacement);

    BasicReplacement<Str> result;
    Str& out = result.text;
    out.reserve(reserve);
    result.count = 1;
    result.last = first;

    // Still to be read: suffixes of the replacement (innermost last), then text[pos, end). The
    // first replacement stands in for text[first, first + m), so the text is read up to `first`
    // before it.
    std::vector<qsizetype> pending;
    qsizetype pos = 0;
    qsizetype end = first;
    qsizetype state = 0; // the automaton's state at the end of `out`
    qsizetype work = 0;

    auto restate = [&] {
        state = 0;
        for (qsizetype i = std::max<qsizetype>(out.size() - (m - 1), 0); i < out.size(); ++i)
            state = automaton.step(state, out[i]);
        work += m;
    };

    for (;;) {
        const bool inReplacement = !pending.empty();
        const View piece =
            inReplacement ? repl.sliced(pending.back()) : View(text).sliced(pos, end - pos);
        if (piece.isEmpty()) {
            if (inReplacement) {
                pending.pop_back();
            } else if (end == first) {
                pending.push_back(0);
                pos = first + m;
                end = text.size();
            } else {
                break;
            }
            continue;
        }

        // An occurrence that begins in `out` ends within the first m - 1 characters.
        qsizetype read = 0;
        const qsizetype edge = std::min(m - 1, piece.size());
        while (read < edge && state < m)
            state = automaton.step(state, piece[read++]);
        out.append(piece.first(read));
        work += read;

        qsizetype matchEnd = read;
        if (state == m) {
            out.chop(m);
        } else {
            const qsizetype found = pass.matcher.indexIn(piece);
            if (found < 0) {
                out.append(piece.sliced(read));
                work += piece.size() - read;
                if (inReplacement)
                    pending.pop_back();
                else
                    pos = end;
                restate();
                continue;
            }
            // The occurrence may begin among the characters just read.
            if (found >= read)
                out.append(piece.sliced(read, found - read));
            else
                out.chop(read - found);
            work += std::max<qsizetype>(found - read, 0);
            matchEnd = found + m;
        }

        result.last = out.size();
        ++result.count;
        if (inReplacement)
            pending.back() += matchEnd;
        else
            pos += matchEnd;
        pending.push_back(0);
        restate();
        if (work > workLimit)
            return std::nullopt;
    }
    return result;
}

// How many occurrences a plain left-to-right pass finds.
template <class Matcher, class View>
qsizetype countOccurrences(const Matcher& matcher, View text, qsizetype m) {
    qsizetype count = 0;
    for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + m))
        ++count;
    return count;
}

template <class Str>
BasicReplacement<Str> replaceAllIn(const Str& text, qsizetype start, const Str& find,
                                   const Str& replacement, qsizetype workLimit) {
    if (find.isEmpty())
        return {text, 0, 0};
    const auto matcher = Text<Str>::matcher(find);
    using View = typename Text<Str>::View;
    const qsizetype first = matcher.indexIn(View(text), std::max<qsizetype>(start, 0));
    if (first < 0)
        return {text, 0, 0};
    const Pass<Str> pass{find, replacement, matcher};
    const qsizetype growth =
        (replacement.size() - find.size()) * countOccurrences(matcher, View(text), find.size());
    const qsizetype plainSize = text.size() + growth;
    if (replacement.contains(find))
        return plainPass(pass, text, first, plainSize);

    // Rescanning may cost a few times what a plain pass writes, and a little more on small
    // texts.
    if (workLimit <= 0)
        workLimit = 4 * std::max(plainSize, text.size()) + (qsizetype(1) << 23);
    if (auto exact = rescan(pass, text, first, plainSize, workLimit))
        return std::move(*exact);
    return plainPass(pass, text, first, plainSize);
}

} // namespace

Replacement replaceAll(const QString& text, qsizetype start, const QString& find,
                       const QString& replacement, qsizetype workLimit) {
    return replaceAllIn(text, start, find, replacement, workLimit);
}

ByteReplacement replaceAllBytes(const QByteArray& text, qsizetype start, const QByteArray& find,
                                const QByteArray& replacement, qsizetype workLimit) {
    return replaceAllIn(text, start, find, replacement, workLimit);
}

qsizetype countOccurrences(QByteArrayView text, QByteArrayView find) {
    if (find.isEmpty())
        return 0;
    return countOccurrences(QByteArrayMatcher(find), text, find.size());
}
