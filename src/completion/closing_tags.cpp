/*
 * Decides what auto-closing inserts after a typed ">" or "</", judging only from the bytes around
 * the caret. Both functions rule cases out one after another: first the characters just typed,
 * then the place findTagContext reports, then the element name or the list of open elements,
 * returning an empty array at the first failure. Void element names are compared in lower case, so
 * the list passed in must be lower case.
 */
#include "completion/closing_tags.h"

#include "completion/html_lexing.h"
#include "completion/tag_context.h"

using namespace html;

namespace {

// Whether `text` starts with `word`, letter case ignored.
bool startsWithNoCase(QByteArrayView text, QByteArrayView word) {
    return text.size() >= word.size() &&
           text.first(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray endTagForTypedBracket(QByteArrayView before, QByteArrayView after,
                                 const QList<QByteArray>& voidElements) {
    if (!before.endsWith('>'))
        return {};
    // The ">" is cut off so findTagContext reports where the caret stood just before it was typed.
    const QByteArrayView tag = before.chopped(1);
    const TagContext context = findTagContext(tag);
    switch (context.place) {
    case TagContext::Place::ElementName:
    case TagContext::Place::AttributeName:
    case TagContext::Place::InTag:
        break;
    case TagContext::Place::AttributeValue:
        // An unquoted value such as <a href=x> ends at ">", so this is still a start tag being
        // closed.
        if (context.quote == 0)
            break;
        return {}; // inside quotes the ">" is the value's
    default:
        return {};
    }
    if (tag.endsWith('/'))
        return {};
    // The name as it was written, for its letter case.
    const qsizetype lt = tag.lastIndexOf('<');
    // Example: before "<P class=x>" gives tag "<P class=x", lt 0, the name "P" and the end tag
    // "</P>".
    qsizetype end = lt + 1;
    while (end < tag.size() && isNameChar(tag[end]))
        ++end;
    const QByteArrayView name = tag.sliced(lt + 1, end - lt - 1);
    if (name.isEmpty() || !isAsciiLetter(name[0]) ||
        voidElements.contains(name.toByteArray().toLower()))
        return {};
    const QByteArray endTag = "</" + name.toByteArray() + ">";
    // A following "</p>" in any letter case counts as already present.
    if (startsWithNoCase(after, endTag))
        return {};
    return endTag;
}

QByteArray nameForTypedEndTag(QByteArrayView before, QByteArrayView after,
                              const QList<QByteArray>& voidElements) {
    if (!before.endsWith("</"))
        return {};
    // A name or ">" after the caret means an existing end tag is being edited.
    if (!after.isEmpty() && (isNameChar(after[0]) || after[0] == '>'))
        return {};
    const QByteArrayView head = before.chopped(2);
    if (rawPlaceAtEnd(head) != RawPlace::Markup)
        return {};
    // Not in the middle of a tag, where "</" is something else.
    const TagContext context = findTagContext(head);
    if (context.place != TagContext::Place::Text && context.place != TagContext::Place::Reference)
        return {};
    const QList<QByteArray> open = openElements(head, voidElements, 1);
    if (open.isEmpty())
        return {};
    // The first open element is taken as the innermost one.
    return open.first() + ">";
}
