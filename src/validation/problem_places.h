#pragma once

#include "validation/page_check.h"

#include <QByteArrayView>
#include <QList>

// Where a problem stands in the editor's text: its byte position and the bytes a squiggle
// goes under (the rest of the word or tag there, on its line).
struct ProblemPlace {
    qint64 from = 0;
    qint64 length = 0;
    bool operator==(const ProblemPlace&) const = default;
};

// The places of `problems` in `utf8`, in the same order, found in one pass over the text
// however many there are. Lines and columns are counted as the status area counts them (see
// Problem); a column past its line's end is the line's last character, a line past the text's
// end is its end.
QList<ProblemPlace> problemPlaces(QByteArrayView utf8, const QList<Problem>& problems);
