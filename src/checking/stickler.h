#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The Stickler's conversions and its format checker, on text alone.

enum class LetterCase { Unchanged, Upper, Lower };

// The double quote, "&", ">" and "<" become their entities in one pass; nothing an entity
// brings in is looked at again, and every other character (line ends included) stays.
QString forbiddenToEntities(QStringView text);

// The local conversions of a selection, entities first, then the letter case (which reaches
// the entities just made as well).
QString convertSelection(const QString& selection, bool entities, LetterCase letterCase);

// The image tag that stands in for a rule or a list item.
QString imageInPlaceOf(const QString& url);

// Every `lowerTag` (ASCII, in any letter case) replaced by `replacement` in one pass from the
// start; a replacement is never searched again, so a replacement that holds the tag itself
// is left as it is.
QString replaceTags(const QString& text, QLatin1StringView lowerTag, const QString& replacement);

// What the format checker found.
struct TagCheck {
    enum class Stop {
        None,              // the walk reached the end
        NoEndingCharacter, // a "<" with no ">" before the next "<" or the end
        NestedHeadings,    // a tag starting with h while a heading is open
    };
    Stop stop = Stop::None;
    int caret = -1;       // where the walk stopped: just after the "<" of that tag
    QStringList unclosed; // the messages of the flags still set, in the order of the table
};

// Walks the tags of `text` once, from start to end. Tags are told by their exact text between
// "<" and ">" (letter case counts), as plain flags rather than counts.
TagCheck checkTags(QStringView text);
