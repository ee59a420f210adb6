#include "core/text_control.h"
#include "core/text_control_surface.h"

// How the widget's changes become the control's edits: one per user action or program write.

using Sci = QsciScintillaBase;

void TextControl::beginBatch() {
    ++batchDepth_;
}

void TextControl::resolveInsertion() {
    if (!insertionPending_)
        return;
    insertionPending_ = false;
    addToPending(insertionPos_, {}, insertionLength_, insertionLength_);
}

void TextControl::endBatch() {
    if (--batchDepth_ > 0)
        return;
    resolveInsertion();
    if (hasPending_) {
        hasPending_ = false;
        const qint64 pos = pendingPos_;
        const QByteArray removed = std::exchange(pendingRemoved_, {});
        emit edited(pos, removed, pendingLength_);
    }
    // After the edit that put the word in, so that whoever hears of it finds the text changed.
    if (completionPending_) {
        completionPending_ = false;
        emit completionAccepted(std::exchange(completedWord_, {}), completedPos_);
    }
    if (suggestionPending_) {
        suggestionPending_ = false;
        emit suggestionChosen(std::exchange(suggestedRow_, {}));
    }
}

// A change outside any user action or program write (a word chosen from the completion list
// with the mouse, say) is reported once it has happened.
void TextControl::reportOnceDone() {
    if (batchDepth_ > 0)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            ++batchDepth_;
            endBatch();
        },
        Qt::QueuedConnection);
}

void TextControl::onModified(int pos, int type, const char*, int length) {
    // Text before the caret may change while the caret stays where it is.
    if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE))
        caretPlacePos_ = -1;
    if (!(type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || movingText_)
        return;
    resolveInsertion();
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        // Folded in once it is in, so that the change just before it is complete.
        insertionPending_ = true;
        insertionPos_ = pos;
        insertionLength_ = length;
    } else {
        addToPending(pos, byteRange(pos, length), 0, 0);
    }
    reportOnceDone();
}

void TextControl::onCompleted(const char* word, int pos) {
    completionPending_ = true;
    completedWord_ = QString::fromUtf8(word);
    completedPos_ = pos;
    reportOnceDone();
}

// Folds a change into the pending edit, so that the pending edit still says which bytes of the
// text from before the batch were replaced, and by how many bytes of the text as it is now. The
// change removes `removed` at `pos` and inserts `insertedLength` bytes there; `applied` is 0 for
// a change that has not happened yet, or the size of an insertion already in the control.
void TextControl::addToPending(qint64 pos, const QByteArray& removed, qint64 insertedLength,
                               qint64 applied) {
    if (!hasPending_) {
        hasPending_ = true;
        pendingPos_ = pos;
        pendingRemoved_ = removed;
        pendingLength_ = insertedLength;
        return;
    }
    const qint64 changeEnd = pos + removed.size();
    const qint64 editStart = pendingPos_;
    const qint64 editEnd = pendingPos_ + pendingLength_;
    const qint64 lo = std::min(editStart, pos);
    const qint64 hi = std::max(editEnd, changeEnd);
    // The text just before this change over [from, to), outside the pending edit: what this
    // change removes, or what the control holds there (further on past an applied insertion).
    auto textBefore = [&](qint64 from, qint64 to) {
        QByteArray out;
        for (qint64 i = from; i < to;) {
            qint64 next;
            if (i >= pos && i < changeEnd) {
                next = std::min(to, changeEnd);
                out.append(removed.constData() + (i - pos), next - i);
            } else {
                next = i < pos ? std::min(to, qint64(pos)) : to;
                out.append(byteRange(i >= changeEnd ? i + applied : i, next - i));
            }
            i = next;
        }
        return out;
    };
    QByteArray original = textBefore(lo, editStart);
    original.append(pendingRemoved_);
    original.append(textBefore(editEnd, hi));
    pendingPos_ = lo;
    pendingRemoved_ = std::move(original);
    pendingLength_ = hi - lo - removed.size() + insertedLength;
}
