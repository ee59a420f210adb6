#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How far back from the caret the completion looks: the context of a key never costs more
// than this, however large the page or its lines.
inline constexpr qsizetype ContextBytes = 64 * 1024;

// Where the caret stands, read from the text before it (UTF-8, at most ContextBytes of it;
// offsets are into that text). Only what lies in that window is known: a comment or a tag that
// began before it is not seen.
struct TagContext {
    enum class Place {
        Text,           // plain text, or markup with nothing to offer
        ElementName,    // after "<" and what was typed of a name
        EndTagName,     // after "</"
        AttributeName,  // in a start tag after a space, where an attribute goes
        InTag,          // in a start tag where nothing goes (right after a value's quote)
        AttributeValue, // in an attribute's value
        Reference,      // after "&" and what was typed of a name
        Comment,        // inside "<!--"; nothing is offered there
        Script,         // inside a script's text
        Style,          // inside a style sheet
    };
    Place place = Place::Text;
    qsizetype wordStart = 0;   // where what was typed of the word begins
    QByteArray element;        // the start tag's element, lower case
    QByteArray attribute;      // for AttributeValue: whose value, lower case
    char quote = 0;            // for AttributeValue: its quote, or 0 for an unquoted value
    QList<QByteArray> written; // the attributes already in the tag, lower case
    bool operator==(const TagContext&) const = default;
};

TagContext findTagContext(QByteArrayView before);

// The elements still open at the end of `before`, innermost first, at most `limit` of them,
// each named as its start tag writes it:
// the tags are read backwards, an end tag closing the nearest start tag of its name; void
// elements, tags closed with "/>", comments and the text of scripts and style sheets count as
// nothing. Elements whose end tags may be left out (p, li) are taken as open.
QList<QByteArray> openElements(QByteArrayView before, const QList<QByteArray>& voidElements,
                               int limit = 16);
