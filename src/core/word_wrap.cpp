/*
 * Keeps the text control's wrapping in step with the user's wish and the page's size. Document
 * signals drive it. A load rechecks the text's size and its line lengths, and each change or
 * announced growth can turn wrapping off. toggle records a choice for the current page, which
 * later growth leaves alone. Only set touches the control.
 */
#include "core/word_wrap.h"

#include "core/document.h"
#include "core/text_control.h"

WordWrap::WordWrap(TextControl* text, Document* document, QObject* parent)
    : QObject(parent), text_(text) {
    text_->setWordWrap(wanted_);
    connect(document, &Document::loaded, this, &WordWrap::pageLoaded);
    connect(document, &Document::changed, this, &WordWrap::textChanged);
    connect(document, &Document::aboutToGrow, this, &WordWrap::aboutToGrow);
}

bool WordWrap::isOn() const {
    return text_->wordWrap();
}

void WordWrap::pageLoaded() {
    // The size first: a large page needs no walk through its lines.
    const bool tooLarge =
        text_->byteLength() > largestWrappedText || text_->hasLineLongerThan(longestWrappedLine);
    choseForPage_ = false;
    set(wanted_ && !tooLarge, wanted_ && tooLarge);
}

void WordWrap::textChanged() {
    aboutToGrow(text_->byteLength());
}

void WordWrap::aboutToGrow(qint64 bytes) {
    // choseForPage_ keeps wrapping that the user turned on for this page, even past the size
    // limit.
    if (isOn() && !choseForPage_ && bytes > largestWrappedText)
        set(false, true);
}

void WordWrap::toggle() {
    wanted_ = !isOn();
    choseForPage_ = true;
    set(wanted_, false);
}

void WordWrap::setWanted(bool on) {
    wanted_ = on;
    pageLoaded();
}

void WordWrap::set(bool on, bool offForSize) {
    if (on == isOn() && offForSize == offForSize_)
        return;
    offForSize_ = offForSize;
    if (on != isOn())
        text_->setWordWrap(on);
    emit changed();
}
