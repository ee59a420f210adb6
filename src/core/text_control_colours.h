#pragma once

#include <QColor>

// The parts of a page the HTML colouring tells apart. Everything else, and the whole page
// while it is not coloured, is plain text.
enum class HtmlPart { Plain, Tag, UnknownTag, Attribute, Number, Value, Comment, Entity, Keyword };

// The colours of the HTML colouring: plain text on its paper, and one colour for each part.
struct HtmlColours {
    QColor plain;
    QColor paper;
    QColor tag;
    QColor unknownTag;
    QColor attribute;
    QColor number;
    QColor value;
    QColor comment;
    QColor entity;
    QColor keyword;
};

// The colours of the text area itself: the text where no colouring paints it, the caret, the
// selection and the margin beside the text.
struct ViewColours {
    QColor text;
    QColor paper;
    QColor caret;
    QColor selection;
    QColor selectedText;
    QColor margin;
    QColor marginText;
};
