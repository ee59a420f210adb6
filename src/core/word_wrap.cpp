#include "core/word_wrap.h"

#include "core/text_control.h"

WordWrap::WordWrap(TextControl* text, QObject* parent) : QObject(parent), text_(text) {
    text_->setWordWrap(wanted_);
}

bool WordWrap::isOn() const {
    return text_->wordWrap();
}

void WordWrap::pageLoaded() {
    // The size first: a large page needs no walk through its lines.
    const bool tooLarge =
        text_->byteLength() > largestWrappedText || text_->hasLineLongerThan(longestWrappedLine);
    set(wanted_ && !tooLarge, wanted_ && tooLarge);
}

void WordWrap::toggle() {
    wanted_ = !isOn();
    set(wanted_, false);
}

void WordWrap::set(bool on, bool offForSize) {
    if (on == isOn() && offForSize == offForSize_)
        return;
    offForSize_ = offForSize;
    if (on != isOn())
        text_->setWordWrap(on);
    emit changed();
}
