#pragma once

#include <QByteArray>

// A page of realistic hand-written HTML (paragraphs with links and inline styles, lists,
// tables, a little non-ASCII text), CR LF line ends, about `size` bytes of UTF-8. The same
// size always gives the same page. With `markers` > 0, that many copies of the word
// "OLDWORD" are spread evenly through the text.
QByteArray generateHtml(qsizetype size, int markers = 0);
