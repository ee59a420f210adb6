#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How far from the caret the partner of a tag is looked for, each way: on a page of any size
// the search is found or given up within this much text.
inline constexpr qsizetype MatchBytes = 1024 * 1024;

// The tag the caret stands in and its partner, in a window of the page's UTF-8 text; offsets
// are into that window. The caret stands in a tag from just after its "<" to just after its
// ">". Comments, the text of scripts and style sheets, and tags closed with "/>" are not
// partners of anything.
struct TagMatch {
    enum class Outcome {
        NotInTag,  // the caret is in no tag (or in a comment, a script, a doctype)
        Matched,   // `partner` is the other tag of the element
        Void,      // a void element or a tag closed with "/>": it has no partner
        Unmatched, // no partner in the window, which holds the page's start or end that way
        GaveUp,    // no partner within the window, which the page goes on past
    };
    struct Range {
        qsizetype from = 0;
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };
    Outcome outcome = Outcome::NotInTag;
    Range tag;
    Range partner;
    bool operator==(const TagMatch&) const = default;
};

// `text` is the window, `caret` the caret in it; `atStart` and `atEnd` say whether the window
// begins at the page's start and ends at its end.
TagMatch matchTag(QByteArrayView text, qsizetype caret, const QList<QByteArray>& voidElements,
                  bool atStart = true, bool atEnd = true);
