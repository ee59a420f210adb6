/*
 * Paints CSS colours over the visible bytes of the text control while the HTML colouring is
 * active. Each view update or document change asks for one deferred paint through a zero-delay
 * timer. paintVisible then finds where a style sheet may begin above the screen, scans from there
 * with cssRuns, and paints each run clipped to the visible range. The look-back start is kept
 * against the first visible byte and dropped by any edit above it.
 */
#include "app/css_colouring.h"

#include "app/css_scan.h"
#include "app/html_colouring.h"
#include "app/theme_colours.h"
#include "core/document.h"
#include "core/text_control.h"

#include <QTimer>

namespace {

// One slot of the control's text colours for each part, in the colours the HTML has for the
// like: comments as comments, selectors as tags, properties as attributes, values as values.
struct PartColour {
    CssPart part;
    ThemeColour colour;
};

constexpr PartColour partColours[] = {
    {CssPart::Comment, theme::comment}, {CssPart::Selector, theme::tag},
    {CssPart::AtRule, theme::entity},   {CssPart::Property, theme::attribute},
    {CssPart::Value, theme::value},
};
// A part's slot is its index in partColours, so the table must fit within the control's slots.
static_assert(std::size(partColours) <= TextControl::textColourSlots);

int slotOf(CssPart part) {
    for (int slot = 0; slot < int(std::size(partColours)); ++slot) {
        if (partColours[slot].part == part)
            return slot;
    }
    // A part missing from the table falls back to slot 0, the comment colour.
    return 0;
}

} // namespace

CssColouring::CssColouring(TextControl& text, Document& document, HtmlColouring& html,
                           QObject* parent)
    : QObject(parent), text_(text), document_(document), html_(html) {
    setObjectName(QStringLiteral("CssColouring"));
    applyPalette();
    connect(&text_, &TextControl::viewUpdated, this, &CssColouring::schedule);
    connect(&document_, &Document::changed, this, &CssColouring::schedule);
    // The look back stays true while nothing above the line it was made for changes.
    connect(&text_, &TextControl::edited, this, [this](qint64 pos, const QByteArray&, qint64) {
        edited_ = true;
        if (pos < lookedBackFrom_)
            lookedBackFrom_ = -1;
    });
    schedule();
}

void CssColouring::applyPalette() {
    for (int slot = 0; slot < int(std::size(partColours)); ++slot)
        text_.defineTextColour(slot, partColours[slot].colour.on(text_.palette()));
}

void CssColouring::schedule() {
    // Several signals in one turn of the event loop lead to a single paint.
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        paintVisible();
    });
}

void CssColouring::paintVisible() {
    if (!html_.active()) {
        // With HTML colouring off, earlier colours are cleared over the whole document once.
        // Setting painted_ to false keeps later calls from clearing again.
        if (painted_)
            text_.clearTextColours(0, document_.byteLength());
        painted_ = false;
        return;
    }
    const std::pair<qint64, qint64> visible = text_.visibleBytes();
    // Painting may emit viewUpdated again, and with no edit and the same range that second call
    // stops here.
    if (painted_ && !edited_ && visible == paintedBytes_)
        return;
    const auto [first, last] = visible;
    // Looks back only when the first visible byte moved or an edit above it reset lookedBackFrom_
    // to -1. Example: first 300000 gives from 37856 (300000 - 262144). cssScanStart returns an
    // offset into those bytes, or their full length when no style tag is open, which makes
    // scanStart_ equal first.
    if (first != lookedBackFrom_) {
        const qint64 from = std::max<qint64>(0, first - lookBack);
        const QByteArray before = document_.bytesInPlace(from, first - from);
        scanStart_ = from + cssScanStart(before, before.size(), lookBack);
        lookedBackFrom_ = first;
    }
    const qint64 start = scanStart_;
    // Scanning from scanStart_ rather than first lets a sheet opened above the screen be
    // recognised. Runs are then clipped to first..last.
    const QByteArray html = document_.bytesInPlace(start, last - start);
    text_.clearTextColours(first, last - first);
    for (const CssRun& run : cssRuns(html)) {
        const qint64 runFrom = std::max(start + run.start, first);
        const qint64 runTo = std::min(start + run.start + run.length, last);
        if (runTo > runFrom)
            text_.paintTextColour(slotOf(run.part), runFrom, runTo - runFrom);
    }
    painted_ = true;
    edited_ = false;
    paintedBytes_ = visible;
}
