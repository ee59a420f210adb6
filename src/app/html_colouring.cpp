/*
 * Switches the text control's style bytes on and off, so that HTML colouring runs only while it is
 * enabled and the document is at most sizeLimit bytes. The Document's changed and aboutToGrow
 * signals drive it, and noticeChanged reports a page that is too large. update() is the one place
 * that sets both the control and the notice.
 */
#include "app/html_colouring.h"

#include "app/theme_colours.h"
#include "core/document.h"
#include "core/text_control.h"

#include <QPalette>

namespace {

const QString largePage = QStringLiteral("No colouring: large page");

} // namespace

HtmlColouring::HtmlColouring(TextControl& text, Document& document, QObject* parent)
    : QObject(parent), text_(text), document_(document) {
    setObjectName(QStringLiteral("HtmlColouring"));
    applyPalette();
    // Decided from the length at construction, so a 40 MiB document starts without style bytes.
    text_.setStyleBytesKept(document_.byteLength() <= sizeLimit);
    connect(&document_, &Document::changed, this, &HtmlColouring::textChanged);
    connect(&document_, &Document::aboutToGrow, this, &HtmlColouring::beforeLargeText);
}

bool HtmlColouring::active() const {
    // Both the toggle and the control's state count, so a large page can be enabled yet
    // uncoloured.
    return enabled_ && text_.keepsStyleBytes();
}

void HtmlColouring::setEnabled(bool on) {
    enabled_ = on;
    // Judged from the current length, so turning colouring on for a large page sets the notice
    // instead of colouring it.
    update(document_.byteLength() > sizeLimit);
}

void HtmlColouring::beforeLargeText(qint64 bytes) {
    // Only growth past the limit acts here. A small incoming text waits for textChanged() to get
    // its colouring back.
    if (bytes > sizeLimit)
        update(true);
}

void HtmlColouring::textChanged() {
    // Asked on every keystroke: only a page that lost its colouring to its size is looked at.
    if (!enabled_ || text_.keepsStyleBytes() || document_.byteLength() > sizeLimit)
        return;
    // Once the change is over, not inside the change handler.
    QMetaObject::invokeMethod(
        this, [this] { update(document_.byteLength() > sizeLimit); }, Qt::QueuedConnection);
}

void HtmlColouring::update(bool tooLarge) {
    text_.setStyleBytesKept(enabled_ && !tooLarge);
    // The notice appears only when colouring is wanted but refused. When colouring is off, or the
    // page is small enough, it is cleared.
    setNotice(enabled_ && tooLarge ? largePage : QString());
}

void HtmlColouring::setNotice(const QString& notice) {
    // An unchanged notice emits nothing.
    if (notice == notice_)
        return;
    notice_ = notice;
    emit noticeChanged(notice_);
}

void HtmlColouring::applyPalette() {
    const QPalette palette = text_.palette();
    // Tags, attributes, values, entities and comments, and the script inside a page.
    HtmlColours colours;
    colours.plain = palette.color(QPalette::Text);
    colours.paper = palette.color(QPalette::Base);
    colours.tag = theme::tag.on(palette);
    colours.unknownTag = theme::unknownTag.on(palette);
    colours.attribute = theme::attribute.on(palette);
    colours.number = theme::number.on(palette);
    colours.value = theme::value.on(palette);
    colours.comment = theme::comment.on(palette);
    colours.entity = theme::entity.on(palette);
    colours.keyword = theme::keyword.on(palette);
    text_.setHtmlColours(colours);
}
