/*
 * Finds the tag the caret stands in and the tag paired with it, within a window of the page.
 * matchTag takes the "<" before the caret and its end, lets rawPlaceAtEnd confirm the tag is
 * markup, and reads it with readTag. A start tag goes to partnerAfter, which scans forward, and an
 * end tag goes to partnerBefore, which scans backward; each counts nesting of the same name and
 * steps over comments and script or style text. When no partner turns up, atStart or atEnd decides
 * between Unmatched and GaveUp.
 */
#include "completion/tag_match.h"

#include "completion/html_lexing.h"
#include "completion/tag_context.h"

#include <optional>

using namespace html;

namespace {

using Range = TagMatch::Range;

// Other stands for anything after "<" without a name; selfClosing is set only for start tags.
struct Tag {
    enum class Kind { Start, End, Other };
    Kind kind = Kind::Other;
    QByteArray name;
    bool selfClosing = false;
};

// The tag from the "<" at `lt` to the ">" at `gt`.
Tag readTag(QByteArrayView text, qsizetype lt, qsizetype gt) {
    Tag tag;
    if (lt + 1 < gt && text[lt + 1] == '/') {
        tag.name = nameAt(text, lt + 2);
        tag.kind = tag.name.isEmpty() ? Tag::Kind::Other : Tag::Kind::End;
        return tag;
    }
    tag.name = nameAt(text, lt + 1);
    tag.kind = tag.name.isEmpty() ? Tag::Kind::Other : Tag::Kind::Start;
    // A "/" just before the ">" marks the tag as closed with "/>".
    tag.selfClosing = text[gt - 1] == '/';
    return tag;
}

bool isRawText(const QByteArray& name) {
    return name == "script" || name == "style";
}

// The end tag of a start tag `name` that ends at `from`, nesting counted; none when the window
// ends first.
std::optional<Range> partnerAfter(QByteArrayView text, qsizetype from, const QByteArray& name,
                                  const QList<QByteArray>& voids) {
    // Script and style text holds no tags, so the partner is simply the next end tag of that name.
    if (isRawText(name)) {
        const qsizetype end = nextEndTag(text, name, from);
        const qsizetype gt = end < 0 ? -1 : text.indexOf('>', end);
        if (gt < 0)
            return std::nullopt;
        return Range{end, gt + 1 - end};
    }
    // Example: from the first tag of "<div><div></div></div>", the inner start makes the depth 2,
    // the first end makes it 1, and the second makes it 0, which is the match.
    int depth = 1;
    qsizetype pos = from;
    while ((pos = text.indexOf('<', pos)) >= 0) {
        // Tags inside a comment are skipped; an unclosed comment ends the search.
        if (text.sliced(pos).startsWith("<!--")) {
            const qsizetype close = text.indexOf("-->", pos + 4);
            if (close < 0)
                return std::nullopt;
            pos = close + 3;
            continue;
        }
        const qsizetype gt = tagEnd(text, pos);
        if (gt < 0)
            return std::nullopt;
        const Tag tag = readTag(text, pos, gt);
        if (tag.kind == Tag::Kind::Start && isRawText(tag.name)) {
            // Its text is not markup.
            const qsizetype end = nextEndTag(text, tag.name, gt + 1);
            if (end < 0)
                return std::nullopt;
            pos = end;
            continue;
        }
        if (tag.name == name) {
            if (tag.kind == Tag::Kind::End && --depth == 0)
                return Range{pos, gt + 1 - pos};
            // A void name never nests, because its start tags have no end tags.
            if (tag.kind == Tag::Kind::Start && !tag.selfClosing && !voids.contains(name))
                ++depth;
        }
        pos = gt + 1;
    }
    return std::nullopt;
}

// The start tag of an end tag `name` that begins at `before`, nesting counted, reading tags
// backwards; none when the window begins first.
std::optional<Range> partnerBefore(QByteArrayView text, qsizetype before, const QByteArray& name) {
    if (isRawText(name)) {
        const qsizetype start = lastStartTag(text, name, before);
        const qsizetype gt = start < 0 ? -1 : tagEnd(text, start);
        // The start tag must close before the end tag begins, or there is no partner.
        if (gt < 0 || gt >= before)
            return std::nullopt;
        return Range{start, gt + 1 - start};
    }
    int depth = 1;
    qsizetype pos = before;
    // Reads tags backwards, as openElements does, jumping over comments.
    while (pos > 0) {
        const qsizetype gt = text.first(pos).lastIndexOf('>');
        if (gt < 0)
            return std::nullopt;
        if (gt >= 2 && text[gt - 1] == '-' && text[gt - 2] == '-') {
            const qsizetype comment = text.first(gt).lastIndexOf("<!--");
            if (comment >= 0) {
                pos = comment;
                continue;
            }
        }
        const qsizetype lt = text.first(gt).lastIndexOf('<');
        if (lt < 0)
            return std::nullopt;
        pos = lt;
        const Tag tag = readTag(text, lt, gt);
        // The text before a script or style end tag is not markup, so the scan jumps to its start
        // tag.
        if (tag.kind == Tag::Kind::End && isRawText(tag.name)) {
            const qsizetype start = lastStartTag(text, tag.name, lt);
            if (start < 0)
                return std::nullopt;
            pos = start;
            continue;
        }
        if (tag.name != name)
            continue;
        if (tag.kind == Tag::Kind::End)
            ++depth;
        else if (tag.kind == Tag::Kind::Start && !tag.selfClosing && --depth == 0)
            return Range{lt, gt + 1 - lt};
    }
    return std::nullopt;
}

} // namespace

TagMatch matchTag(QByteArrayView text, qsizetype caret, const QList<QByteArray>& voidElements,
                  bool atStart, bool atEnd) {
    // At caret 0 there can be no "<" before it.
    if (caret <= 0 || caret > text.size())
        return {};
    // The "<" before the caret, not counting one the caret stands just before.
    const qsizetype lt = text.first(caret).lastIndexOf('<');
    if (lt < 0 || caret - lt > ContextBytes)
        return {};
    const qsizetype gt = tagEnd(text, lt);
    // Example: in "<p>x", the caret at 3 is still in the tag (gt is 2), but the caret at 4 is past
    // it.
    if (gt < 0 || caret > gt + 1)
        return {};
    const QByteArrayView before =
        text.sliced(std::max<qsizetype>(0, lt - ContextBytes), std::min(lt, ContextBytes));
    if (rawPlaceAtEnd(before) != RawPlace::Markup)
        return {};
    const Tag tag = readTag(text, lt, gt);
    TagMatch match;
    match.tag = {lt, gt + 1 - lt};
    if (tag.kind == Tag::Kind::Other)
        return {};
    if (tag.kind == Tag::Kind::Start && (tag.selfClosing || voidElements.contains(tag.name))) {
        match.outcome = TagMatch::Outcome::Void;
        return match;
    }
    const std::optional<Range> partner = tag.kind == Tag::Kind::Start
                                             ? partnerAfter(text, gt + 1, tag.name, voidElements)
                                             : partnerBefore(text, lt, tag.name);
    if (partner) {
        match.outcome = TagMatch::Outcome::Matched;
        match.partner = *partner;
    } else {
        // A start tag's partner lies ahead, so the page's end decides; an end tag's partner lies
        // behind, so the page's start decides.
        const bool edge = tag.kind == Tag::Kind::Start ? atEnd : atStart;
        match.outcome = edge ? TagMatch::Outcome::Unmatched : TagMatch::Outcome::GaveUp;
    }
    return match;
}
