#include "core/text_control.h"
#include "core/text_control_surface.h"

// What the text area shows around the text: its colours, the line-number margin, zoom and
// word wrap.

using Sci = QsciScintillaBase;

void TextControl::setViewColours(const ViewColours& colours) {
    TextSurface& s = *surface_;
    s.setMarginsBackgroundColor(colours.margin);
    s.setMarginsForegroundColor(colours.marginText);
    // Without colouring the widget draws in its own colours; with it, in the lexer's.
    s.setPaper(colours.paper);
    s.setColor(colours.text);
    s.setCaretForegroundColor(colours.caret);
    s.setSelectionBackgroundColor(colours.selection);
    s.setSelectionForegroundColor(colours.selectedText);
}

std::pair<qint64, qint64> TextControl::visibleBytes() const {
    const TextSurface& s = *surface_;
    const long first = s.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long last = first + s.SendScintilla(Sci::SCI_LINESONSCREEN);
    const long firstLine =
        s.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first));
    const long lastLine =
        s.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(last));
    return {s.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine)),
            s.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine))};
}

void TextControl::setLineNumbersShown(bool shown) {
    lineNumbersShown_ = shown;
    surface_->setMarginType(0, QsciScintilla::NumberMargin);
    lineNumberDigits_ = 0;
    fitLineNumberMargin();
}

void TextControl::fitLineNumberMargin() {
    if (!lineNumbersShown_) {
        surface_->setMarginWidth(0, 0);
        return;
    }
    const long lines = surface_->SendScintilla(Sci::SCI_GETLINECOUNT);
    const int digits = std::max<int>(3, static_cast<int>(QString::number(lines).size()));
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    // One digit more than needed, as room beside the text.
    surface_->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

int TextControl::lineNumberMarginWidth() const {
    return surface_->marginWidth(0);
}

void TextControl::setWrapMarkersShown(bool shown) {
    surface_->setWrapVisualFlags(
        shown ? QsciScintilla::WrapFlagByBorder : QsciScintilla::WrapFlagNone,
        shown ? QsciScintilla::WrapFlagInMargin : QsciScintilla::WrapFlagNone);
}

int TextControl::zoomLevel() const {
    return static_cast<int>(surface_->SendScintilla(Sci::SCI_GETZOOM));
}

void TextControl::setZoomLevel(int level) {
    // The widget's own range of zoom steps.
    surface_->SendScintilla(Sci::SCI_SETZOOM,
                            static_cast<unsigned long>(std::clamp(level, -10, 20)));
    lineNumberDigits_ = 0;
    fitLineNumberMargin();
}

QPoint TextControl::caretLineColumn() const {
    const TextSurface& s = *surface_;
    const long caret = s.SendScintilla(Sci::SCI_GETCURRENTPOS);
    if (caret == caretPlacePos_)
        return caretPlace_;
    const long line = s.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long column = s.SendScintilla(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(caret));
    return QPoint(static_cast<int>(column) + 1, static_cast<int>(line) + 1);
}

void TextControl::setWordWrap(bool on) {
    surface_->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // The widget keeps the layout of every line of the document while wrapping, and each
    // change of colour walks all of them: wrapping a page of two million lines took most of a
    // minute that way. The lines on screen are enough.
    surface_->SendScintilla(Sci::SCI_SETLAYOUTCACHE,
                            static_cast<unsigned long>(Sci::SC_CACHE_PAGE));
    surface_->SendScintilla(Sci::SCI_SETHSCROLLBAR, static_cast<unsigned long>(!on));
    // The scroll range grows with the widest line drawn so far rather than a fixed guess.
    surface_->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, static_cast<unsigned long>(!on));
}

bool TextControl::wordWrap() const {
    return surface_->wrapMode() == QsciScintilla::WrapWord;
}

bool TextControl::busyInBackground() const {
    return surface_->busyInBackground();
}

bool TextControl::hasLineLongerThan(qint64 bytes) const {
    const TextSurface& s = *surface_;
    const long lines = s.SendScintilla(Sci::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        const long start =
            s.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end =
            s.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (end - start > bytes)
            return true;
    }
    return false;
}

void TextControl::suspendLineIndex() {
    surface_->SendScintilla(Sci::SCI_RELEASELINECHARACTERINDEX,
                            static_cast<unsigned long>(Sci::SC_LINECHARACTERINDEX_UTF16));
}

void TextControl::resumeLineIndex() {
    surface_->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX,
                            static_cast<unsigned long>(Sci::SC_LINECHARACTERINDEX_UTF16));
}
