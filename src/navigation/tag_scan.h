#pragma once

#include "core/text_edit.h"

#include <QString>

#include <optional>

// These scans look only at "<", ">" and the double quote around the caret; they do not parse
// HTML. `caret` is the 0-based caret offset; any selection length is ignored.

// Select Tag: from the nearest "<" before the caret to the first ">" from the character just
// before the caret on.
struct TagSelection {
    enum class Outcome { Selected, NoOpenBracket, NoCloseBracket };
    Outcome outcome = Outcome::NoOpenBracket;
    int start = 0;  // where the "<" stands; the caret goes there even when no ">" follows
    int length = 0; // from the "<" through the ">", when Selected
    bool operator==(const TagSelection&) const = default;
};

TagSelection selectTag(const QString& text, int caret);

// Erase Tag: the tag just before the caret, the one whose "<" or ">" is next to it, or the one
// the caret stands in.
struct TagErasure {
    enum class Outcome {
        Erased,      // edit takes the tag out
        NoBeginning, // a ">" with no "<" before it
        NoEnd,       // a "<" just before the caret with no ">" after it
        NotInTag,    // plain text after a ">"
        NoBracket,   // neither bracket before the caret; edit changes nothing
    };
    Outcome outcome = Outcome::NotInTag;
    TextEdit edit;
    bool focusText = false; // give the text the keyboard focus afterwards
    bool operator==(const TagErasure&) const = default;
};

TagErasure eraseTag(const QString& text, int caret);

// Jump to Anchor: where the caret goes to follow the link whose "<a" is the nearest "<" before
// the caret, that is just after the opening quote of the first quoted occurrence of its href
// value (without a leading "#") anywhere in the text, letter case ignored. None when there is
// no such link or name.
std::optional<int> anchorTarget(const QString& text, int caret);

// Lower case character by character, so that offsets into the result are offsets into the
// original.
QString lowerKeepingOffsets(QStringView text);
