#pragma once

#include <QByteArrayView>
#include <QList>

// The parts of the style sheets inside a page's <style> elements, for colouring them: the page's
// HTML lexer leaves them plain.
enum class CssPart { Comment, Selector, AtRule, Property, Value };

struct CssRun {
    qsizetype start = 0;
    qsizetype length = 0;
    CssPart part = CssPart::Selector;
    bool operator==(const CssRun&) const = default;
};

// The runs of every style sheet in `html` (UTF-8, offsets in bytes), in order. A <style> tag in
// an HTML comment starts none; a sheet without its end tag runs to the end of `html`. Within a
// sheet: comments, selectors and at-rules before a block, and inside a block of declarations
// each property and its value (a block whose next item opens a block of its own, as inside
// @media, holds selectors again).
QList<CssRun> cssRuns(QByteArrayView html);

// Where the search for style sheets that reach into [from, ...) of `html` should start: the last
// "<style" tag that begins within `lookBack` bytes before `from` and is not closed before it, or
// else `from` itself.
qsizetype cssScanStart(QByteArrayView html, qsizetype from, qsizetype lookBack);
