/*
 * Reads the UTF-8 text before the caret to tell where the caret stands and which elements are
 * still open there. findTagContext first lets rawPlaceAtEnd rule out comments, scripts and style
 * sheets. It then tries a character reference, and then reads from the last "<" as an end tag's
 * name, an element's name, or a start tag that insideStartTag walks attribute by attribute until
 * the text runs out. openElements reads tags backwards from the end, letting unmatched end tags
 * cancel start tags of their name. No state is kept between calls, and every offset is into
 * `before`.
 */
#include "completion/tag_context.h"

#include "completion/html_lexing.h"

using namespace html;

namespace {

// Only the place and the word's start are set; element, attribute, quote and written stay empty.
TagContext placed(TagContext::Place place, qsizetype wordStart = 0) {
    TagContext context;
    context.place = place;
    context.wordStart = wordStart;
    return context;
}

// Longest name a character reference has ("CounterClockwiseContourIntegral;").
constexpr qsizetype longestReference = 40;

// "&" and what was typed of a reference's name, ending the text.
std::optional<qsizetype> referenceStart(QByteArrayView before) {
    // Walks back over letters and digits, stopping after at most 41 of them. Example: in "x &am"
    // the walk stops at 3, and before[2] is "&", so 3 is returned.
    qsizetype at = before.size();
    while (at > 0 && before.size() - at <= longestReference &&
           (isAsciiLetter(before[at - 1]) || (before[at - 1] >= '0' && before[at - 1] <= '9')))
        --at;
    // Only an "&" just before the letters makes a reference; a bare "&" at the end gives the end
    // as the word's start.
    if (at > 0 && before[at - 1] == '&')
        return at;
    return std::nullopt;
}

// The start tag from "<" + name to the end of the text, read attribute by attribute.
TagContext insideStartTag(QByteArrayView before, qsizetype nameStart, QByteArray element) {
    TagContext context;
    context.element = std::move(element);
    const qsizetype end = before.size();
    // Each round reads spaces, one attribute name and an optional "=" value, and returns as soon
    // as the text ends.
    qsizetype i = nameStart + context.element.size();
    while (true) {
        const qsizetype spaceFrom = i;
        while (i < end && isSpace(before[i]))
            ++i;
        if (i == end) {
            // No space before the end: the caret is right after a closing quote or a "/", where no
            // attribute can begin.
            if (i == spaceFrom) {
                context.place = TagContext::Place::InTag; // right after a value's quote
                return context;
            }
            context.place = TagContext::Place::AttributeName;
            context.wordStart = end;
            return context;
        }
        // A ">" ends the tag before the caret, so the caret is back in text.
        if (before[i] == '>')
            return {};
        if (before[i] == '/') {
            ++i;
            continue;
        }
        const qsizetype attributeStart = i;
        while (i < end && !isSpace(before[i]) && before[i] != '=' && before[i] != '>' &&
               before[i] != '/')
            ++i;
        // Names are kept lower case so that checks against `written` ignore case.
        const QByteArray attribute =
            before.sliced(attributeStart, i - attributeStart).toByteArray().toLower();
        if (i == end) {
            // Example: in `<a href="x"cl` the name starts right after the quote, so nothing is
            // offered.
            if (spaceFrom == attributeStart) {
                context.place = TagContext::Place::InTag; // glued to what came before
                return context;
            }
            context.place = TagContext::Place::AttributeName;
            context.wordStart = attributeStart;
            return context;
        }
        // Only attributes the caret has passed are added; the one being typed is left out, so it
        // can still be offered.
        context.written << attribute;
        qsizetype j = i;
        while (j < end && isSpace(before[j]))
            ++j;
        // No "=" follows: a bare attribute. The next round starts from i, before those spaces.
        if (j == end || before[j] != '=')
            continue;
        i = j + 1;
        while (i < end && isSpace(before[i]))
            ++i;
        if (i == end) {
            context.place = TagContext::Place::AttributeValue;
            context.attribute = attribute;
            context.wordStart = end;
            return context;
        }
        if (before[i] == '"' || before[i] == '\'') {
            const char quote = before[i];
            const qsizetype close = before.indexOf(quote, i + 1);
            if (close < 0) {
                // A value of several words (rel, sandbox) takes a keyword after each space.
                qsizetype word = end;
                while (word > i + 1 && !isSpace(before[word - 1]))
                    --word;
                context.place = TagContext::Place::AttributeValue;
                context.attribute = attribute;
                context.quote = quote;
                context.wordStart = word;
                return context;
            }
            // A closed quoted value is skipped whole.
            i = close + 1;
            continue;
        }
        const qsizetype valueStart = i;
        while (i < end && !isSpace(before[i]) && before[i] != '>')
            ++i;
        // An unquoted value reaching the end is the word; one ended by a space or ">" leads to the
        // next round.
        if (i == end) {
            context.place = TagContext::Place::AttributeValue;
            context.attribute = attribute;
            context.wordStart = valueStart;
            return context;
        }
    }
}

} // namespace

TagContext findTagContext(QByteArrayView before) {
    // These places win over everything else, so a "<" in a script is never read as a tag.
    switch (rawPlaceAtEnd(before)) {
    case RawPlace::Comment:
        return placed(TagContext::Place::Comment);
    case RawPlace::Script:
        return placed(TagContext::Place::Script);
    case RawPlace::Style:
        return placed(TagContext::Place::Style);
    case RawPlace::Markup:
        break;
    }
    // The reference is looked for before any "<", so one typed in text or in a value gives
    // Reference either way.
    if (const std::optional<qsizetype> word = referenceStart(before))
        return placed(TagContext::Place::Reference, *word);
    const qsizetype lt = before.lastIndexOf('<');
    if (lt < 0)
        return {};
    const qsizetype end = before.size();
    if (lt + 1 == end)
        return placed(TagContext::Place::ElementName, end);
    // After "</" only a name that runs to the end counts; a space or ">" after it means the caret
    // is past the name.
    if (before[lt + 1] == '/') {
        qsizetype i = lt + 2;
        if (i < end && !isAsciiLetter(before[i]))
            return {};
        while (i < end && isNameChar(before[i]))
            ++i;
        if (i < end)
            return {};
        return placed(TagContext::Place::EndTagName, lt + 2);
    }
    QByteArray element = nameAt(before, lt + 1);
    if (element.isEmpty())
        return {}; // "a < b", "<!DOCTYPE"
    // The name runs to the end, so it is still being typed.
    if (lt + 1 + element.size() == end)
        return placed(TagContext::Place::ElementName, lt + 1);
    return insideStartTag(before, lt + 1, std::move(element));
}

QList<QByteArray> openElements(QByteArrayView before, const QList<QByteArray>& voidElements,
                               int limit) {
    QList<QByteArray> open;
    QList<QByteArray> closed; // end tags not yet matched, as a multiset
    qsizetype pos = before.size();
    // Each round finds the last ">" before pos and its "<", then moves pos back to that "<", so
    // the scan only goes backwards.
    while (pos > 0 && open.size() < limit) {
        const qsizetype gt = before.first(pos).lastIndexOf('>');
        if (gt < 0)
            break;
        // A ">" after "--" ends a comment, and the scan jumps to its "<!--"; without one in the
        // window, it is read as a tag.
        if (gt >= 2 && before[gt - 1] == '-' && before[gt - 2] == '-') {
            const qsizetype comment = before.first(gt).lastIndexOf("<!--");
            if (comment >= 0) {
                pos = comment;
                continue;
            }
        }
        const qsizetype lt = before.first(gt).lastIndexOf('<');
        if (lt < 0)
            break;
        pos = lt;
        if (before[lt + 1] == '/') {
            const QByteArray name = nameAt(before, lt + 2);
            if (name.isEmpty())
                continue;
            if (name == "script" || name == "style") {
                // Their text is not markup: go on from their start tag.
                const qsizetype start = lastStartTag(before, name, lt);
                if (start >= 0)
                    pos = start;
                continue;
            }
            closed << name;
            continue;
        }
        const QByteArray name = nameAt(before, lt + 1);
        if (name.isEmpty() || before[gt - 1] == '/' || voidElements.contains(name))
            continue;
        // A start tag cancels one unmatched end tag of its name, or else it is open. Example:
        // "<ul><li>a</li><li>" read backwards gives li open, then /li closed, then li cancelled,
        // then ul open, so the result is [li, ul].
        if (!closed.removeOne(name))
            open << before.sliced(lt + 1, name.size()).toByteArray(); // as written
    }
    return open;
}
