#include "validation/problem_places.h"

#include "core/text_control.h"

#include <algorithm>
#include <numeric>

namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

bool continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// From `pos` to the end of the word or tag that starts there, never past the line's end: at
// least one character, unless the line is empty.
qint64 squiggleLength(QByteArrayView text, qint64 pos) {
    const qint64 size = text.size();
    qint64 end = pos;
    while (end < size && !isLineEnd(text[end])) {
        const char c = text[end];
        if (end > pos && (c == ' ' || c == '\t' || c == '<'))
            break;
        ++end;
        if (c == '>')
            break;
    }
    while (end < size && continues(text[end]))
        ++end;
    return end - pos;
}

} // namespace

QList<ProblemPlace> problemPlaces(QByteArrayView text, const QList<Problem>& problems) {
    QList<qsizetype> order(problems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&problems](qsizetype a, qsizetype b) {
        const Problem& p = problems[a];
        const Problem& q = problems[b];
        return p.line != q.line ? p.line < q.line : p.column < q.column;
    });
    QList<ProblemPlace> places(problems.size());
    const qint64 size = text.size();
    qint64 pos = 0; // the start of the character at (line, column)
    int line = 1;
    int column = 1;
    for (qsizetype index : order) {
        const Problem& wanted = problems[index];
        qint64 tab = -1; // a tab the wanted column falls inside
        while (pos < size &&
               (line < wanted.line || (line == wanted.line && column < wanted.column))) {
            const char c = text[pos];
            if (isLineEnd(c)) {
                if (line == wanted.line)
                    break; // the column lies past the line's end
                pos += (c == '\r' && pos + 1 < size && text[pos + 1] == '\n') ? 2 : 1;
                ++line;
                column = 1;
                continue;
            }
            if (c == '\t') {
                const int next =
                    column + TextControl::tabColumns - (column - 1) % TextControl::tabColumns;
                if (line == wanted.line && next > wanted.column) {
                    tab = pos;
                    break;
                }
                column = next;
                ++pos;
            } else {
                ++column;
                ++pos;
                while (pos < size && continues(text[pos]))
                    ++pos;
            }
        }
        if (tab >= 0) {
            places[index] = {tab, squiggleLength(text, tab)};
            continue;
        }
        qint64 at = pos;
        // A place at a line's end or the text's end squiggles the character before it.
        if ((at >= size || isLineEnd(text[at])) && at > 0 && !isLineEnd(text[at - 1])) {
            --at;
            while (at > 0 && continues(text[at]))
                --at;
        }
        places[index] = {at, squiggleLength(text, at)};
    }
    return places;
}
