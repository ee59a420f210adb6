#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The element of the page the caret stands in, as the browser can find it again: the
// `ordinal`-th element (from 0) named `name` in the order the start tags stand in the text,
// which is the order of document.getElementsByTagName(name).
struct CaretElement {
    QByteArray name; // lower case, letters, digits and "-" only
    int ordinal = 0;
    bool operator==(const CaretElement&) const = default;
};

// Reads the start and end tags before `caret` in `text` (UTF-8), skipping comments, declarations
// and the raw text of script, style and the like, and gives the innermost element still open
// there (the one whose start tag the caret stands in counts). None when no element is open, or
// when the tags before the caret do not say which (an end tag that closes nothing open is passed
// over; the caret inside an end tag gives none).
std::optional<CaretElement> caretElement(QByteArrayView text, qsizetype caret);
