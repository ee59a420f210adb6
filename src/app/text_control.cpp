/*
 * Sets up a QScintilla editor as the program's UTF-8 text control and reports changes to its text
 * as edit signals. Scintilla's modification notices are folded by addToPending() into one pending
 * triple of position, removed bytes and inserted bytes. beginBatch() and endBatch() bracket each
 * Qt event, so everything one event changes is emitted once as edited(). A change made outside any
 * event is emitted at once. Helpers convert between byte positions and UTF-16 offsets through
 * Scintilla's UTF-16 line index, read byte ranges, and replace text with wrapping paused for large
 * replacements.
 */
#include "app/text_control.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>

namespace {

// When the replaced plus inserted bytes exceed 256 KiB, wrapping is turned off during the
// replacement.
constexpr qint64 bulkReplaceBytes = 256 * 1024;

} // namespace

TextControl::TextControl(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(QStringLiteral("Text1"));
    setUtf8(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWrapMode(QsciScintilla::WrapWord);
    // Margins 0 to 2 are given no width.
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    // Undo collection is off and the buffer emptied, so the control keeps no undo history of its
    // own.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // Asks only for insert, delete and before-delete notices. The before-delete notice lets the
    // removed bytes be read while they are still there.
    SendScintilla(SCI_SETMODEVENTMASK,
                  static_cast<unsigned long>(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT |
                                             SC_MOD_BEFOREDELETE));
    // utf16FromByte() and byteFromUtf16() rely on this per-line UTF-16 index.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
    // Line ends typed in the control become CRLF.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    viewport()->setMouseTracking(true);
    removeEditingKeys();
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pos, int type, const char* text, int length, int, int, int, int, int,
                   int) { onModified(pos, type, text, length); });
}

void TextControl::removeEditingKeys() {
    // The menu owns these keys, and the one-level undo is the program's own.
    static const QsciCommand::Command taken[] = {
        QsciCommand::Undo,          QsciCommand::Redo,
        QsciCommand::SelectionCut,  QsciCommand::SelectionCopy,
        QsciCommand::Paste,         QsciCommand::SelectAll,
        QsciCommand::LineCut,       QsciCommand::LineCopy,
        QsciCommand::LineDelete,    QsciCommand::LineTranspose,
        QsciCommand::LineDuplicate, QsciCommand::SelectionDuplicate,
        QsciCommand::SelectionLowerCase, QsciCommand::SelectionUpperCase,
        QsciCommand::MoveSelectedLinesUp, QsciCommand::MoveSelectedLinesDown,
        QsciCommand::ReverseLines,  QsciCommand::Formfeed,
        QsciCommand::ZoomIn,        QsciCommand::ZoomOut,
    };
    QsciCommandSet* commands = standardCommands();
    for (QsciCommand::Command id : taken) {
        if (QsciCommand* command = commands->find(id)) {
            // Clearing both keys leaves the command in the set but bound to no key.
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

qint64 TextControl::byteLength() const { return SendScintilla(SCI_GETTEXTLENGTH); }

// The result is the UTF-16 index of the line's start plus the code units from the line start to
// pos. Example: a line starts at byte 10, UTF-16 index 8, with "é" (2 bytes) then "ab". pos 14
// then gives 8 + 1 + 2 = 11.
int TextControl::utf16FromByte(qint64 pos) const {
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                         static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    return static_cast<int>(lineIndex + SendScintilla(SCI_COUNTCODEUNITS,
                                                      static_cast<unsigned long>(lineStart),
                                                      static_cast<long>(pos)));
}

int TextControl::utf16Length() const { return utf16FromByte(byteLength()); }

qint64 TextControl::byteFromUtf16(int offset) const {
    // Offsets are clamped: 0 or less gives byte 0, and the length or more gives the byte length.
    if (offset <= 0)
        return 0;
    if (offset >= utf16Length())
        return byteLength();
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                                    static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                         static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    // Steps (offset - lineIndex) UTF-16 code units forward from the line's first byte.
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                         static_cast<long>(offset - lineIndex));
}

const char* TextControl::bytes() const {
    // A pointer into the control's own buffer, not a copy.
    return reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
}

QByteArray TextControl::byteRange(qint64 pos, qint64 length) const {
    if (length <= 0)
        return {};
    // Only the requested range is made contiguous. The bytes are copied into the QByteArray before
    // anything else can change the text.
    const char* data = reinterpret_cast<const char*>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(pos), static_cast<long>(length)));
    return QByteArray(data, length);
}

void TextControl::replaceBytes(qint64 pos, qint64 length, const QByteArray& bytes) {
    // Wrapping a large insertion as it goes in takes seconds (a 50 MB page: half a minute);
    // with wrapping off for the replacement the control wraps the new lines lazily instead.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    // Example: replacing 100 KiB with 200 KiB while wrapping is on gives 300 KiB, more than 256
    // KiB, so wrapping is switched off and the old mode restored afterwards.
    const bool bulk = wrap != SC_WRAP_NONE && bytes.size() + length > bulkReplaceBytes;
    if (bulk)
        SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(pos),
                  static_cast<long>(pos + length));
    // Replaces the target with exactly bytes.size() bytes, so embedded zero bytes are kept.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    if (bulk)
        SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
}

void TextControl::beginBatch() { ++batchDepth_; }

void TextControl::endBatch() {
    // Only the outermost endBatch() emits, and only when something changed. The pending state is
    // moved out and cleared before the signal, so an edit made by a handler starts a fresh pending
    // edit.
    if (--batchDepth_ > 0 || !hasPending_)
        return;
    hasPending_ = false;
    const qint64 pos = pendingPos_;
    const QByteArray removed = std::exchange(pendingRemoved_, {});
    const QByteArray inserted = std::exchange(pendingInserted_, {});
    emit edited(pos, removed, inserted);
}

void TextControl::onModified(int pos, int type, const char* text, int length) {
    if (type & SC_MOD_BEFOREDELETE) {
        // The bytes about to go are still in the control here. They are kept until the matching
        // delete notice arrives.
        aboutToDelete_ = byteRange(pos, length);
        return;
    }
    if (type & SC_MOD_INSERTTEXT)
        addToPending(pos, {}, QByteArray(text, length));
    else if (type & SC_MOD_DELETETEXT)
        addToPending(pos, std::exchange(aboutToDelete_, {}), {});
    // A change made outside any event is emitted by itself through a one-level batch.
    if (batchDepth_ == 0) {
        ++batchDepth_;
        endBatch();
    }
}

// Folds one more change into the pending edit so that the pending edit still turns the text
// as it stood before the batch into the text as it stands now.
void TextControl::addToPending(qint64 pos, const QByteArray& removed, const QByteArray& inserted) {
    // The first change of a batch becomes the pending edit as it stands.
    if (!hasPending_) {
        hasPending_ = true;
        pendingPos_ = pos;
        pendingRemoved_ = removed;
        pendingInserted_ = inserted;
        return;
    }
    // Work on the text as it stood just before this change ("middle").
    const qint64 editStart = pendingPos_;
    // Where the pending insertion ends in the middle text. changeEnd is where this change's
    // removed bytes end, also in the middle text.
    const qint64 editEnd = pendingPos_ + pendingInserted_.size();
    const qint64 changeEnd = pos + removed.size();
    // [lo, hi) covers both the pending insertion and this change's removed span, so both edits can
    // be restated over one common range.
    const qint64 lo = std::min(editStart, qint64(pos));
    const qint64 hi = std::max(editEnd, changeEnd);

    // The middle text over [lo, hi): pieces come from the pending insertion, the removed
    // bytes, and, where neither covers, the control itself (unchanged by this change).
    QByteArray middle(hi - lo, '\0');
    // How far bytes after this change have moved in the control's current text.
    const qint64 shift = qint64(inserted.size()) - removed.size();
    // The next position after i where either span begins, or hi. This bounds a run of untouched
    // bytes.
    auto nextStart = [&](qint64 i) {
        qint64 next = hi;
        if (editStart > i)
            next = std::min(next, editStart);
        if (pos > i)
            next = std::min(next, qint64(pos));
        return next;
    };
    for (qint64 i = lo; i < hi;) {
        qint64 n;
        // Inside the pending insertion, the middle text is the insertion's own bytes.
        if (i >= editStart && i < editEnd) {
            n = editEnd - i;
            std::copy_n(pendingInserted_.constData() + (i - editStart), n, middle.data() + (i - lo));
        } else if (i >= pos && i < changeEnd) {
            // Removed bytes before the pending insertion are copied only up to it. From there on,
            // the insertion's bytes are taken from pendingInserted_.
            n = (i < editStart ? std::min(changeEnd, editStart) : changeEnd) - i;
            std::copy_n(removed.constData() + (i - pos), n, middle.data() + (i - lo));
        } else {
            // Untouched by both; it stands in the control now, moved if it follows this change.
            n = nextStart(i) - i;
            // Bytes after this change sit shift bytes further on in the control now. Bytes before
            // it have not moved.
            const QByteArray piece = byteRange(i >= changeEnd ? i + shift : i, n);
            std::copy_n(piece.constData(), n, middle.data() + (i - lo));
        }
        i += n;
    }
    QByteArray before = middle;
    // Undoing the pending insertion in the middle text gives the text as it was before the batch.
    // Applying this change gives the text as it is now.
    before.replace(editStart - lo, pendingInserted_.size(), pendingRemoved_);
    QByteArray after = middle;
    after.replace(pos - lo, removed.size(), inserted);
    // Example: pending "abc" inserted at 5, then "X" inserted at 10. lo is 5 and hi is 10, and
    // middle is "abc" plus control bytes 8 and 9, say "de". The new pending edit is at 5, removing
    // "de" and inserting "abcdeX".
    pendingPos_ = lo;
    pendingRemoved_ = before;
    pendingInserted_ = after;
}

bool TextControl::event(QEvent* e) {
    beginBatch();
    // Every change made while this one event is handled is emitted as a single edit after it.
    const bool result = QsciScintilla::event(e);
    endBatch();
    return result;
}

bool TextControl::viewportEvent(QEvent* e) {
    // Mouse tracking on the viewport lets moves arrive even with no button held. The signal is
    // sent before the move is handled.
    if (e->type() == QEvent::MouseMove)
        emit mouseMoved();
    beginBatch();
    const bool result = QsciScintilla::viewportEvent(e);
    endBatch();
    return result;
}

void TextControl::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Return or keypad Enter with only Control held is signalled, and the key is still passed
    // on to the editor.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        emit ctrlReturnPressed();
    }
    QsciScintilla::keyPressEvent(e);
}

void TextControl::contextMenuEvent(QContextMenuEvent* e) {
    // With no actions set, no menu opens at all.
    if (contextActions_.isEmpty())
        return;
    QMenu menu(this);
    for (QAction* action : contextActions_) {
        // A null entry in the list becomes a separator.
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // Runs modally at the event's screen position. The menu is a local, so it is destroyed when
    // exec() returns.
    menu.exec(e->globalPos());
}
