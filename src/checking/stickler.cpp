/*
 * Text-only helpers for the Stickler: escaping the four characters HTML reserves, changing letter
 * case, building an image tag, replacing one tag everywhere, and a one-pass format checker.
 * checkTags walks each "<...>" in order over a table of flags, one per kind of tag. An opening tag
 * sets its flag and the matching closing tag clears it. Flags still set at the end are reported as
 * unclosed. The heading flag is also tested for nesting, part-way through setting the flags of
 * each tag.
 */
#include "checking/stickler.h"

#include "core/text_helpers.h"

#include <array>

namespace {

// The entity for a reserved character, or an empty view for any other character, which callers
// take to mean "copy it as it is".
QLatin1StringView entityOf(QChar c) {
    switch (c.unicode()) {
    case u'"':
        return QLatin1StringView("&quot;");
    case u'&':
        return QLatin1StringView("&amp;");
    case u'>':
        return QLatin1StringView("&gt;");
    case u'<':
        return QLatin1StringView("&lt;");
    default:
        return {};
    }
}

} // namespace

QString forbiddenToEntities(QStringView text) {
    // Measured first, so the result is made once at its final size.
    qsizetype size = text.size();
    // Each reserved character adds its entity's length less the one character it replaces: for
    // "a<b" the size is 3 + (4 - 1) = 6, the length of "a&lt;b".
    for (const QChar c : text)
        size += std::max<qsizetype>(entityOf(c).size() - 1, 0);
    // Left uninitialized because the loop below writes exactly the counted characters, filling
    // every slot.
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        const QLatin1StringView entity = entityOf(c);
        if (entity.isEmpty()) {
            *out++ = c;
            continue;
        }
        for (const char e : entity)
            *out++ = QLatin1Char(e);
    }
    return result;
}

QString convertSelection(const QString& selection, bool entities, LetterCase letterCase) {
    // Case is changed after escaping, so with Upper, "a&b" becomes "A&AMP;B".
    QString converted = entities ? forbiddenToEntities(selection) : selection;
    switch (letterCase) {
    case LetterCase::Unchanged:
        break;
    case LetterCase::Upper:
        converted = converted.toUpper();
        break;
    case LetterCase::Lower:
        converted = converted.toLower();
        break;
    }
    return converted;
}

QString imageInPlaceOf(const QString& url) {
    return QStringLiteral("<img src=\"") + url + QStringLiteral("\">");
}

QString replaceTags(const QString& text, QLatin1StringView lowerTag, const QString& replacement) {
    // With no match the input is returned as it is, without building a new string.
    qsizetype at = indexOfTag(text, lowerTag);
    if (at < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    // copied marks the end of the source text already moved into result; each round copies the gap
    // before the match and then the replacement, and the next search starts there.
    for (; at >= 0; at = indexOfTag(text, lowerTag, copied)) {
        result.append(QStringView(text).sliced(copied, at - copied));
        result.append(replacement);
        copied = at + lowerTag.size();
    }
    // The tail after the last match.
    result.append(QStringView(text).sliced(copied));
    return result;
}

namespace {

enum class Match { Is, BeginsWith };

// One flag of the format checker: a tag matching `set` turns it on, a tag matching `clear` turns
// it off, and `message` names it in the report.
struct TagFlag {
    Match setMatch;
    QLatin1StringView set;
    Match clearMatch;
    QLatin1StringView clear;
    QLatin1StringView message;
};

// Each entry's index is its flag: entries before setBeforeNesting are set before the nesting test,
// the rest after it, and the report lists messages in this order.
constexpr std::array<TagFlag, 12> tagFlags = {{
    {Match::BeginsWith, QLatin1StringView("a"), Match::Is, QLatin1StringView("/a"),
     QLatin1StringView("Unclosed HREF tag")},
    {Match::Is, QLatin1StringView("address"), Match::Is, QLatin1StringView("/address"),
     QLatin1StringView("Unclosed address tag")},
    {Match::Is, QLatin1StringView("b"), Match::Is, QLatin1StringView("/b"),
     QLatin1StringView("Unclosed bold tag")},
    {Match::Is, QLatin1StringView("blockquote"), Match::Is, QLatin1StringView("/blockquote"),
     QLatin1StringView("Unclosed blockquote tag")},
    {Match::Is, QLatin1StringView("body"), Match::Is, QLatin1StringView("/body"),
     QLatin1StringView("Unclosed body tag")},
    {Match::Is, QLatin1StringView("cite"), Match::Is, QLatin1StringView("/cite"),
     QLatin1StringView("Unclosed cite tag")},
    {Match::BeginsWith, QLatin1StringView("form"), Match::Is, QLatin1StringView("/form"),
     QLatin1StringView("Unclosed form")},
    {Match::BeginsWith, QLatin1StringView("h"), Match::BeginsWith, QLatin1StringView("/h"),
     QLatin1StringView("Unclosed heading tag")},
    {Match::Is, QLatin1StringView("head"), Match::Is, QLatin1StringView("/head"),
     QLatin1StringView("Unclosed header")},
    {Match::Is, QLatin1StringView("i"), Match::Is, QLatin1StringView("/i"),
     QLatin1StringView("Unclosed italic tag")},
    {Match::Is, QLatin1StringView("u"), Match::Is, QLatin1StringView("/u"),
     QLatin1StringView("Unclosed underline tag")},
    {Match::Is, QLatin1StringView("pre"), Match::Is, QLatin1StringView("/pre"),
     QLatin1StringView("Unclosed preformat tag")},
}};

// The "h" entry. Because it is not below setBeforeNesting, a heading tag is tested only against
// headings opened before it, never against itself: <h1> passes, and a later <h2> before </h1>
// stops the walk.
constexpr std::size_t headingFlag = 7;
// The flags set before the nesting test is made.
constexpr std::size_t setBeforeNesting = 7;

// Is needs the whole tag text to be equal; BeginsWith needs only a prefix, so "a" matches "a
// href=x".
bool matches(QStringView tag, Match match, QLatin1StringView text) {
    return match == Match::Is ? tag == text : tag.startsWith(text);
}

} // namespace

TagCheck checkTags(QStringView text) {
    std::array<bool, tagFlags.size()> set{};
    TagCheck check;
    const qsizetype n = text.size();
    // The search resumes at `open`, which the body has moved just past the tag's ">"; every stop
    // leaves the loop through break instead.
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open)) {
        qsizetype close = open + 1;
        // A tag ends at the first ">", or fails at a "<" that comes before one.
        while (close < n && text[close] != u'>' && text[close] != u'<')
            ++close;
        // In "<b <i>" the second "<" comes first, so the walk stops with the caret just after the
        // first "<", at 1.
        if (close == n || text[close] == u'<') {
            check.stop = TagCheck::Stop::NoEndingCharacter;
            check.caret = static_cast<int>(open + 1);
            break;
        }
        // The whole text between the brackets, attributes included, is what the table is matched
        // against.
        const QStringView tag = text.sliced(open + 1, close - open - 1);
        for (std::size_t f = 0; f < setBeforeNesting; ++f)
            set[f] = set[f] || matches(tag, tagFlags[f].setMatch, tagFlags[f].set);
        // Any tag starting with h counts as nested while the heading flag is on.
        if (set[headingFlag] && tag.startsWith(u'h')) {
            check.stop = TagCheck::Stop::NestedHeadings;
            check.caret = static_cast<int>(open + 1);
            break;
        }
        for (std::size_t f = setBeforeNesting; f < tagFlags.size(); ++f)
            set[f] = set[f] || matches(tag, tagFlags[f].setMatch, tagFlags[f].set);
        // Flags are on or off, not counts: <b><b></b> leaves bold cleared.
        for (std::size_t f = 0; f < tagFlags.size(); ++f)
            set[f] = set[f] && !matches(tag, tagFlags[f].clearMatch, tagFlags[f].clear);
        open = close + 1;
    }
    // Flags still on after the walk, including those left when a stop cut it short, go into the
    // report.
    for (std::size_t f = 0; f < tagFlags.size(); ++f) {
        if (set[f])
            check.unclosed << QString(tagFlags[f].message);
    }
    return check;
}
