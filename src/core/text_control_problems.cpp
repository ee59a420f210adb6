/*
 * Keeps problem marks inside the widget: each ProblemKind has one margin marker and one squiggle
 * indicator. setProblemMarks clears all three kinds, then puts each mark back as a marker on the
 * line where it starts and an indicator over its bytes. problemMarks reads the squiggles back, so
 * callers get the positions the widget has moved along with the text. Public line and column
 * numbers here count from 1; byte positions count from 0.
 */
#include "core/text_control.h"
#include "core/text_control_surface.h"

#include <QColor>

#include <algorithm>

// Problem marks: margin symbols and squiggles the widget keeps in step with the text itself,
// so they move as lines come and go and never point at a line the text no longer has.

using Sci = QsciScintillaBase;

namespace {

// The margin for the symbols; the line numbers are margin 0.
constexpr int problemMargin = 1;
constexpr int problemMarginPixels = 14;
// One marker and one indicator per kind; allKinds lists exactly this many.
constexpr int kinds = 3;

int kindIndex(TextControl::ProblemKind kind) {
    return static_cast<int>(kind);
}

// The widget draws markers of higher numbers over lower ones: an error in front.
unsigned long markerOf(TextControl::ProblemKind kind) {
    // Index 0 gives marker 22 and index 2 gives marker 20; all stay below 32, so each has its own
    // bit in the margin mask.
    return static_cast<unsigned long>(22 - kindIndex(kind));
}

// Above the text colours' indicators (INDIC_CONTAINER and the slots after it).
unsigned long indicatorOf(TextControl::ProblemKind kind) {
    return static_cast<unsigned long>(Sci::INDIC_CONTAINER + TextControl::textColourSlots +
                                      kindIndex(kind));
}

// Information, and any value outside the three cases, gets the colour after the switch.
QColor colourOf(TextControl::ProblemKind kind) {
    switch (kind) {
    case TextControl::ProblemKind::Error:
        return QColor(0xd0, 0x20, 0x20);
    case TextControl::ProblemKind::Warning:
        return QColor(0xd0, 0x8a, 0x00);
    case TextControl::ProblemKind::Information:
        break;
    }
    return QColor(0x30, 0x70, 0xd0);
}

constexpr TextControl::ProblemKind allKinds[kinds] = {TextControl::ProblemKind::Error,
                                                      TextControl::ProblemKind::Warning,
                                                      TextControl::ProblemKind::Information};

} // namespace

void TextControl::defineProblemMarks() {
    TextSurface& s = *surface_;
    unsigned long mask = 0;
    for (ProblemKind kind : allKinds) {
        s.SendScintilla(Sci::SCI_MARKERDEFINE, markerOf(kind),
                        static_cast<long>(Sci::SC_MARK_CIRCLE));
        s.SendScintilla(Sci::SCI_MARKERSETBACK, markerOf(kind), colourOf(kind));
        s.SendScintilla(Sci::SCI_MARKERSETFORE, markerOf(kind), colourOf(kind));
        mask |= 1UL << markerOf(kind);
        s.SendScintilla(Sci::SCI_INDICSETSTYLE, indicatorOf(kind),
                        static_cast<long>(Sci::INDIC_SQUIGGLE));
        s.SendScintilla(Sci::SCI_INDICSETFORE, indicatorOf(kind), colourOf(kind));
    }
    s.SendScintilla(Sci::SCI_SETMARGINTYPEN, static_cast<unsigned long>(problemMargin),
                    static_cast<long>(Sci::SC_MARGIN_SYMBOL));
    // The mask lets only the three problem markers draw in this margin.
    s.SendScintilla(Sci::SCI_SETMARGINMASKN, static_cast<unsigned long>(problemMargin),
                    static_cast<long>(mask));
}

void TextControl::setProblemMarks(const QList<ProblemMark>& marks) {
    // Defined at each use: what the widget sets up itself later (a lexer, the margins) puts
    // markers and indicators back to its own.
    defineProblemMarks();
    TextSurface& s = *surface_;
    const long length = s.SendScintilla(Sci::SCI_GETLENGTH);
    for (ProblemKind kind : allKinds) {
        s.SendScintilla(Sci::SCI_MARKERDELETEALL, markerOf(kind));
        // Indicator calls act on the current indicator, so it is set before each clear and each
        // fill.
        s.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicatorOf(kind));
        s.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, length);
    }
    for (const ProblemMark& mark : marks) {
        // With a length of 100, a mark from 95 with length 10 fills [95, 100). A negative start
        // begins at 0. A mark wholly past the end becomes empty at the end but still marks the
        // last line.
        const long from = std::clamp<long>(mark.from, 0, length);
        const long to = std::clamp<long>(mark.from + mark.length, from, length);
        const long line =
            s.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
        s.SendScintilla(Sci::SCI_MARKERADD, static_cast<unsigned long>(line),
                        static_cast<long>(markerOf(mark.kind)));
        s.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicatorOf(mark.kind));
        s.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
    }
    // With no marks the margin is 0 pixels wide, which hides it.
    s.SendScintilla(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(problemMargin),
                    static_cast<long>(marks.isEmpty() ? 0 : problemMarginPixels));
}

QList<TextControl::ProblemMark> TextControl::problemMarks() const {
    const TextSurface& s = *surface_;
    const long length = s.SendScintilla(Sci::SCI_GETLENGTH);
    QList<ProblemMark> marks;
    for (ProblemKind kind : allKinds) {
        long pos = 0;
        while (pos < length) {
            // INDICATOREND gives the end of the run holding pos, marked or not. A result not past
            // pos ends the loop, so it cannot spin.
            const long end = s.SendScintilla(Sci::SCI_INDICATOREND, indicatorOf(kind), pos);
            if (end <= pos)
                break;
            // Only runs with a value are marks; touching or overlapping fills of one kind read
            // back as one mark.
            if (s.SendScintilla(Sci::SCI_INDICATORVALUEAT, indicatorOf(kind), pos))
                marks.append({kind, pos, end - pos});
            pos = end;
        }
    }
    // The sort is stable, so marks that start at the same byte keep the order of allKinds.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const ProblemMark& a, const ProblemMark& b) { return a.from < b.from; });
    return marks;
}

QList<TextControl::ProblemKind> TextControl::problemKindsOnLine(int line) const {
    // The line counts from 1 here and from 0 in the widget; each marker number has its own bit in
    // the result.
    const long bits =
        surface_->SendScintilla(Sci::SCI_MARKERGET, static_cast<unsigned long>(line - 1));
    QList<ProblemKind> found;
    for (ProblemKind kind : allKinds) {
        if (bits & (1L << markerOf(kind)))
            found.append(kind);
    }
    return found;
}

int TextControl::problemMarginWidth() const {
    return static_cast<int>(surface_->SendScintilla(Sci::SCI_GETMARGINWIDTHN,
                                                    static_cast<unsigned long>(problemMargin)));
}

qint64 TextControl::byteAtLineColumn(int line, int column) const {
    const TextSurface& s = *surface_;
    const long lines = s.SendScintilla(Sci::SCI_GETLINECOUNT);
    // Any line past the last gives the text's length, the end of the text.
    if (line > lines)
        return s.SendScintilla(Sci::SCI_GETLENGTH);
    return s.SendScintilla(Sci::SCI_FINDCOLUMN, static_cast<unsigned long>(std::max(line, 1) - 1),
                           static_cast<long>(std::max(column, 1) - 1));
}

int TextControl::lineAtByte(qint64 pos) const {
    return static_cast<int>(surface_->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                                    static_cast<unsigned long>(pos))) +
           1;
}
