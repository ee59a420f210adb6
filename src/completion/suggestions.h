#pragma once

#include "completion/html_facts.h"
#include "completion/tag_context.h"
#include "core/document.h"

#include <QList>
#include <QString>

// A row of the list: what it shows, and what goes in place of what was typed when it is chosen.
struct Suggestion {
    QString row;            // a name, or a reference's name with its character beside it
    QString text;           // what goes in
    int caret = 0;          // where in `text` the caret stays
    bool keepsCase = false; // a name of markup: written in upper case when typed so
    bool operator==(const Suggestion&) const = default;
};

// The rows for a place (nothing where nothing is offered):
// - an element's name: the elements;
// - an end tag's name: the open elements, innermost first, then the other elements, each
//   with its ">";
// - an attribute's name: the element's own attributes, then the global ones, leaving out those
//   already written; a value goes between quotes that come with it, except for attributes
//   written bare (`hidden`, `disabled`) and `data-`, whose name the user goes on typing;
// - a value: its keywords, when the attribute has a fixed set;
// - a reference: the names that end in ";", with their characters.
QList<Suggestion> suggestionsFor(const TagContext& context, const HtmlFacts& facts,
                                 const QList<QByteArray>& openElements);

// The edit that puts `chosen` in place of what was typed, [wordStart, caret) in UTF-8 bytes of
// the page. `typed` is what was typed, `next` the character after the caret (0 at the end):
// an end tag's ">" that already follows is not written twice.
Utf8Edit acceptedEdit(const Suggestion& chosen, qint64 wordStart, qint64 caret,
                      const QString& typed, char next);

// How a reference's characters are shown beside its name: as they are, or by their code points
// where they would not show (spaces, controls, marks that combine).
QString shownCharacters(const QString& characters);
