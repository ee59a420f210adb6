#include "navigation/text_replace.h"

#include <QStringMatcher>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Knuth-Morris-Pratt states over `find`: how much of it the text just scanned ends with.
class PrefixAutomaton {
  public:
    explicit PrefixAutomaton(const QString& find) : find_(find), fallback_(find.size(), 0) {
        for (qsizetype i = 1, k = 0; i < find.size(); ++i) {
            while (k > 0 && find[i] != find[k])
                k = fallback_[k - 1];
            if (find[i] == find[k])
                ++k;
            fallback_[i] = k;
        }
    }

    // `state` is below the length of `find`.
    qsizetype step(qsizetype state, QChar c) const {
        while (state > 0 && find_[state] != c)
            state = fallback_[state - 1];
        return find_[state] == c ? state + 1 : 0;
    }

  private:
    const QString& find_;
    std::vector<qsizetype> fallback_;
};

struct Pass {
    const QString& find;
    const QString& replacement;
    const QStringMatcher& matcher;
};

// Replaces the occurrences lying wholly in text[from, to), left to right, onto `out`;
// returns how many, and sets `last` to where the last one went.
qsizetype replaceRange(const Pass& pass, QStringView text, qsizetype from, qsizetype to,
                       QString& out, qsizetype& last) {
    const qsizetype m = pass.find.size();
    qsizetype count = 0;
    qsizetype pos = from;
    for (;;) {
        const qsizetype found = pass.matcher.indexIn(text.first(to), pos);
        if (found < 0)
            break;
        out.append(text.mid(pos, found - pos));
        last = out.size();
        out.append(pass.replacement);
        pos = found + m;
        ++count;
    }
    out.append(text.mid(pos, to - pos));
    return count;
}

Replacement plainPass(const Pass& pass, const QString& text, qsizetype first, qsizetype reserve) {
    const qsizetype m = pass.find.size();
    Replacement result;
    result.text.reserve(reserve);
    qsizetype beforeLast = 0;
    const qsizetype before = replaceRange(pass, text, 0, first, result.text, beforeLast);
    result.last = result.text.size();
    result.text.append(pass.replacement);
    qsizetype afterLast = 0;
    const qsizetype after =
        replaceRange(pass, text, first + m, text.size(), result.text, afterLast);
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
std::optional<Replacement> rescan(const Pass& pass, const QString& text, qsizetype first,
                                  qsizetype reserve, qsizetype workLimit) {
    const qsizetype m = pass.find.size();
    const PrefixAutomaton automaton(pass.find);
    const QStringView repl(pass.replacement);

    Replacement result;
    QString& out = result.text;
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
        const QStringView piece =
            inReplacement ? repl.mid(pending.back()) : QStringView(text).sliced(pos, end - pos);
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
qsizetype countOccurrences(const QStringMatcher& matcher, QStringView text, qsizetype m) {
    qsizetype count = 0;
    for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + m))
        ++count;
    return count;
}

} // namespace

Replacement replaceAll(const QString& text, qsizetype start, const QString& find,
                       const QString& replacement, qsizetype workLimit) {
    if (find.isEmpty())
        return {text, 0, 0};
    const QStringMatcher matcher(find, Qt::CaseSensitive);
    const qsizetype first = matcher.indexIn(text, std::max<qsizetype>(start, 0));
    if (first < 0)
        return {text, 0, 0};
    const Pass pass{find, replacement, matcher};
    if (replacement.contains(find))
        return plainPass(pass, text, first,
                         text.size() + (replacement.size() - find.size()) *
                                           countOccurrences(matcher, text, find.size()));

    // What a plain pass would write; rescanning may cost a few times that, and a little more
    // on small texts.
    const qsizetype growth =
        (replacement.size() - find.size()) * countOccurrences(matcher, text, find.size());
    const qsizetype plainSize = text.size() + growth;
    if (workLimit <= 0)
        workLimit = 4 * std::max(plainSize, text.size()) + (qsizetype(1) << 23);
    if (std::optional<Replacement> exact = rescan(pass, text, first, plainSize, workLimit))
        return std::move(*exact);
    return plainPass(pass, text, first, plainSize);
}
