#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What typing adds when closing tags are on. `before` is the text before the caret with the
// character just typed at its end (at most ContextBytes of it), `after` the text from the caret
// on (as much as the caller has; a few bytes are looked at). Both give the text to insert at
// the caret, the caret to stay before it; empty when nothing is added.

// A ">" that ends a start tag: its end tag. Nothing for a void element, a tag closed with
// "/>", a ">" inside a quoted value, in a comment, a script or a style sheet, or when that end
// tag already follows the caret. The end tag is written in the letter case of the start tag.
QByteArray endTagForTypedBracket(QByteArrayView before, QByteArrayView after,
                                 const QList<QByteArray>& voidElements);

// "</": the name of the innermost element still open, and ">". Nothing in a comment, a script
// or a style sheet, when nothing is open, or when a name or ">" already follows the caret.
QByteArray nameForTypedEndTag(QByteArrayView before, QByteArrayView after,
                              const QList<QByteArray>& voidElements);
