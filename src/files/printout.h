#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// An angle bracket that does not pair up, met while the text is walked for printing.
struct BracketFault {
    enum class Kind {
        TagWithinTag, // a "<" inside a tag
        ExtraClose,   // a ">" outside any tag
    };
    Kind kind;
    int caret; // the offset right after the bracket
};

struct PrintPass {
    QString output; // what is printed
    QList<BracketFault> faults;
};

// One walk over the text: with tags the output is the text itself; without them every "<",
// every ">" and everything from a "<" to the next ">" is left out. The unpaired brackets are
// noted either way.
PrintPass printPass(QStringView text, bool withTags);

// Prints `text` in a fixed-width font from the top of the current page of `device`, which
// `painter` is active on: each line of the text starts a printed line, a line too long for the
// page goes on in the next, and a full page goes on in a new one. An empty text prints one empty
// line. `pageDone` runs each time a page is full. False when a new page could not be started.
bool printText(QPainter& painter, QPagedPaintDevice& device, QStringView text,
               const std::function<void()>& pageDone = {});
