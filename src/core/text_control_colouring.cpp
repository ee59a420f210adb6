/*
 * Maps the widget's HTML lexer styles onto the program's HtmlPart colours, moves the text between
 * documents with and without style bytes, and drives the widget's indicators for painted text
 * colours and marks. Text colour slots 0 to 4 use indicators INDIC_CONTAINER + slot, and mark
 * slots use the indicators right after them, so the two kinds never share one. Fonts are set on
 * every applyLexerColours() call, but colours only once setHtmlColours() has supplied them.
 */
#include "core/desktop_fonts.h"
#include "core/text_control.h"
#include "core/text_control_surface.h"

// The HTML colouring (the widget's HTML lexer) and the text colours painted over it.

using Sci = QsciScintillaBase;

namespace {

// One lexer style number and the part it is coloured as; each style appears once in styleParts,
// which htmlPartAt() and applyLexerColours() both walk.
struct StylePart {
    int style;
    HtmlPart part;
};

// Tags, attributes, values, entities and comments, and the script inside a page. The lexer's
// other styles are drawn as plain text.
constexpr StylePart styleParts[] = {
    {QsciLexerHTML::Tag, HtmlPart::Tag},
    {QsciLexerHTML::UnknownTag, HtmlPart::UnknownTag},
    {QsciLexerHTML::XMLTagEnd, HtmlPart::Tag},
    {QsciLexerHTML::Attribute, HtmlPart::Attribute},
    {QsciLexerHTML::UnknownAttribute, HtmlPart::Attribute},
    {QsciLexerHTML::HTMLNumber, HtmlPart::Number},
    {QsciLexerHTML::HTMLDoubleQuotedString, HtmlPart::Value},
    {QsciLexerHTML::HTMLSingleQuotedString, HtmlPart::Value},
    {QsciLexerHTML::HTMLValue, HtmlPart::Value},
    {QsciLexerHTML::OtherInTag, HtmlPart::Tag},
    {QsciLexerHTML::HTMLComment, HtmlPart::Comment},
    {QsciLexerHTML::SGMLComment, HtmlPart::Comment},
    {QsciLexerHTML::Entity, HtmlPart::Entity},
    {QsciLexerHTML::SGMLDefault, HtmlPart::Tag},
    {QsciLexerHTML::SGMLCommand, HtmlPart::Tag},
    {QsciLexerHTML::CDATA, HtmlPart::Attribute},
    {QsciLexerHTML::Script, HtmlPart::Tag},
    {QsciLexerHTML::JavaScriptStart, HtmlPart::Tag},
    {QsciLexerHTML::JavaScriptComment, HtmlPart::Comment},
    {QsciLexerHTML::JavaScriptCommentDoc, HtmlPart::Comment},
    {QsciLexerHTML::JavaScriptCommentLine, HtmlPart::Comment},
    {QsciLexerHTML::JavaScriptNumber, HtmlPart::Number},
    {QsciLexerHTML::JavaScriptKeyword, HtmlPart::Keyword},
    {QsciLexerHTML::JavaScriptDoubleQuotedString, HtmlPart::Value},
    {QsciLexerHTML::JavaScriptSingleQuotedString, HtmlPart::Value},
    {QsciLexerHTML::JavaScriptUnclosedString, HtmlPart::Value},
    {QsciLexerHTML::JavaScriptRegex, HtmlPart::Value},
};

// Plain, and any value the switch does not list, falls through to colours.plain.
QColor colourOf(const HtmlColours& colours, HtmlPart part) {
    switch (part) {
    case HtmlPart::Plain:
        break;
    case HtmlPart::Tag:
        return colours.tag;
    case HtmlPart::UnknownTag:
        return colours.unknownTag;
    case HtmlPart::Attribute:
        return colours.attribute;
    case HtmlPart::Number:
        return colours.number;
    case HtmlPart::Value:
        return colours.value;
    case HtmlPart::Comment:
        return colours.comment;
    case HtmlPart::Entity:
        return colours.entity;
    case HtmlPart::Keyword:
        return colours.keyword;
    }
    return colours.plain;
}

} // namespace

// Everything the new document would lose is saved first: the text, anchor, caret, first visible
// line, line-end mode, tab width, read-only state and problem marks. It is restored only after the
// text has gone back in.
void TextControl::setStyleBytesKept(bool kept) {
    if (kept == styleBytesKept_)
        return;
    TextSurface& s = *surface_;
    const qint64 length = byteLength();
    const QByteArray text(bytes(), length);
    const long anchor = s.SendScintilla(Sci::SCI_GETANCHOR);
    const long caret = s.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long firstLine = s.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long eolMode = s.SendScintilla(Sci::SCI_GETEOLMODE);
    const long tabWidth = s.SendScintilla(Sci::SCI_GETTABWIDTH);
    const bool readOnly = s.SendScintilla(Sci::SCI_GETREADONLY);
    // Marks belong to the widget's document: they go with the text into the new one.
    const QList<ProblemMark> marks = problemMarks();
    // A document without style bytes cannot be given them later: the text moves into a new one.
    const long document =
        s.SendScintilla(Sci::SCI_CREATEDOCUMENT, static_cast<unsigned long>(length),
                        static_cast<long>(kept ? Sci::SC_DOCUMENTOPTION_DEFAULT
                                               : Sci::SC_DOCUMENTOPTION_STYLES_NONE));
    // Releasing right after attaching drops the reference that creation gave, so the widget's own
    // reference is the one that keeps the new document alive.
    s.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
    s.SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
    styleBytesKept_ = kept;
    // The code page, line ends, undo and the UTF-16 index belong to the document, not the view.
    s.setUtf8(true);
    s.SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(eolMode));
    s.SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(tabWidth));
    // Undo collection is off in the new document, and the buffer is emptied after the append, so
    // moving the text in is no undoable step.
    s.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    // The UTF-16 line index belonged to the old document and must be allocated again for the
    // offsets to be answered.
    s.SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX,
                    static_cast<unsigned long>(Sci::SC_LINECHARACTERINDEX_UTF16));
    // The lexer is chosen before the text goes in. Without it, the plain styles would fall back to
    // the proportional font, which keepFixedFontWithoutLexer() replaces.
    s.setLexer(kept ? &s.htmlLexer() : nullptr);
    keepFixedFontWithoutLexer();
    // The same text: the document's own edit history and undo pair stay true.
    movingText_ = true;
    s.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(length), text.constData());
    movingText_ = false;
    s.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    // Read-only is restored only after the append, since a read-only document would refuse the
    // text.
    s.SendScintilla(Sci::SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
    // Positions are restored only once the text exists. In the still empty document a caret at 500
    // would be clamped to 0.
    s.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    s.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    fitLineNumberMargin();
    // Setting the saved marks again also brings back their margin; with none, nothing is set.
    if (!marks.isEmpty())
        setProblemMarks(marks);
}

// The flag lets later applyLexerColours() calls keep colouring with these colours, not only this
// one.
void TextControl::setHtmlColours(const HtmlColours& colours) {
    htmlColours_ = colours;
    htmlColoursSet_ = true;
    applyLexerColours();
}

// Style -1 stands for every style, so paper and plain colour go to all styles first. The
// styleParts rows then override the listed ones, so the order of these calls matters.
void TextControl::applyLexerColours() {
    QsciLexerHTML& lexer = surface_->htmlLexer();
    const QFont fixed = DesktopFonts::fixedFont();
    lexer.setDefaultFont(fixed);
    lexer.setFont(fixed, -1);
    if (!htmlColoursSet_)
        return;
    const HtmlColours& c = htmlColours_;
    lexer.setDefaultPaper(c.paper);
    lexer.setPaper(c.paper, -1);
    lexer.setDefaultColor(c.plain);
    lexer.setColor(c.plain, -1);
    for (const StylePart& row : styleParts)
        lexer.setColor(colourOf(c, row.part), row.style);
}

void TextControl::keepFixedFontWithoutLexer() {
    // Taking the lexer away gives the plain styles the widget's own font back, which is the
    // desktop's proportional one.
    if (!surface_->lexer())
        surface_->setFont(DesktopFonts::fixedFont());
}

HtmlPart TextControl::htmlPartAt(qint64 pos) {
    if (!styleBytesKept_)
        return HtmlPart::Plain;
    TextSurface& s = *surface_;
    // To the end of the line: a word cut short would be judged as it stands at the cut.
    const long line = s.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    s.SendScintilla(Sci::SCI_COLOURISE, 0UL,
                    s.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
    const auto style =
        static_cast<int>(s.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
    for (const StylePart& row : styleParts) {
        if (row.style == style)
            return row.part;
    }
    return HtmlPart::Plain;
}

// Measured in STYLE_DEFAULT; constData() is null-terminated, which the widget needs to find the
// text's end.
int TextControl::plainTextWidth(const QByteArray& text) {
    return static_cast<int>(surface_->SendScintilla(
        Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT), text.constData()));
}

// INDIC_TEXTFORE recolours the characters themselves instead of drawing beside them; slot is
// expected in [0, textColourSlots).
void TextControl::defineTextColour(int slot, const QColor& colour) {
    const auto indicator = static_cast<unsigned long>(Sci::INDIC_CONTAINER + slot);
    surface_->SendScintilla(Sci::SCI_INDICSETSTYLE, indicator,
                            static_cast<long>(Sci::INDIC_TEXTFORE));
    surface_->SendScintilla(Sci::SCI_INDICSETFORE, indicator, colour);
}

// Filling acts on the current indicator, so the slot's indicator must be made current first.
void TextControl::paintTextColour(int slot, qint64 from, qint64 length) {
    surface_->SendScintilla(Sci::SCI_SETINDICATORCURRENT,
                            static_cast<unsigned long>(Sci::INDIC_CONTAINER + slot));
    surface_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                            static_cast<long>(length));
}

// Every slot is cleared over the range, not just one.
void TextControl::clearTextColours(qint64 from, qint64 length) {
    for (int slot = 0; slot < textColourSlots; ++slot) {
        surface_->SendScintilla(Sci::SCI_SETINDICATORCURRENT,
                                static_cast<unsigned long>(Sci::INDIC_CONTAINER + slot));
        surface_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                                static_cast<long>(length));
    }
}

// Where several slots are painted at pos, the lowest slot number is reported.
int TextControl::textColourAt(qint64 pos) {
    for (int slot = 0; slot < textColourSlots; ++slot) {
        if (surface_->SendScintilla(Sci::SCI_INDICATORVALUEAT,
                                    static_cast<unsigned long>(Sci::INDIC_CONTAINER + slot),
                                    static_cast<long>(pos)))
            return slot;
    }
    return -1;
}

namespace {

// After the text colours' indicators.
unsigned long markIndicator(int slot) {
    // Slot 0 is INDIC_CONTAINER + 5 and slot 2 is INDIC_CONTAINER + 7.
    return static_cast<unsigned long>(Sci::INDIC_CONTAINER + TextControl::textColourSlots + slot);
}

} // namespace

// A box filled at alpha 70 with an outline at 200, drawn under the text so the characters stay
// readable.
void TextControl::defineMark(int slot, const QColor& colour) {
    surface_->SendScintilla(Sci::SCI_INDICSETSTYLE, markIndicator(slot),
                            static_cast<long>(Sci::INDIC_STRAIGHTBOX));
    surface_->SendScintilla(Sci::SCI_INDICSETFORE, markIndicator(slot), colour);
    surface_->SendScintilla(Sci::SCI_INDICSETALPHA, markIndicator(slot), 70L);
    surface_->SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, markIndicator(slot), 200L);
    surface_->SendScintilla(Sci::SCI_INDICSETUNDER, markIndicator(slot), 1L);
}

void TextControl::addMark(int slot, qint64 from, qint64 length) {
    surface_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, markIndicator(slot));
    surface_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                            static_cast<long>(length));
}

void TextControl::clearMarks(int slot, qint64 from, qint64 length) {
    surface_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, markIndicator(slot));
    surface_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                            static_cast<long>(length));
}

// Walks run by run: the indicator's end gives where the run holding pos stops, and each run is
// clipped to `to`. With from 0, to 100 and a mark on 10 to 20, the runs are 0 to 10 unmarked, 10
// to 20 marked giving (10, 10), then 20 onward. A mark that starts before `from` is returned from
// `from` on.
QList<std::pair<qint64, qint64>> TextControl::marks(int slot, qint64 from, qint64 to) const {
    QList<std::pair<qint64, qint64>> ranges;
    qint64 pos = from;
    while (pos < to) {
        const qint64 end = surface_->SendScintilla(Sci::SCI_INDICATOREND, markIndicator(slot),
                                                   static_cast<long>(pos));
        const bool marked = surface_->SendScintilla(Sci::SCI_INDICATORVALUEAT, markIndicator(slot),
                                                    static_cast<long>(pos));
        // An end not past pos means there is no further change of value, so the run is taken to
        // reach `to` and the loop stops.
        const qint64 stop = (end <= pos) ? to : std::min(end, to);
        if (marked)
            ranges.append({pos, stop - pos});
        pos = stop;
    }
    return ranges;
}
