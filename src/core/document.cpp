/*
 * Turns a byte-addressed UTF-8 text control into a document with UTF-16 offsets, a one-level undo
 * and live entity conversion. Reads convert offsets to bytes through the control. Every change
 * goes through write or through the pieces path (beginPieces, appendPiece, endPieces), which
 * batches the control's edits and makes sure onEdited runs for the change. onEdited records the
 * undo triple, marks the document dirty, emits changed, and for a typed change may convert the
 * character to an entity or emit typed. internalEdit_ tells program writes from typing: it is set
 * when a write begins and cleared by endPieces.
 */
#include "core/document.h"

#include "core/text_control.h"

#include <QClipboard>
#include <QGuiApplication>

#include <new>

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many UTF-16 code units the UTF-8 bytes make.
qint64 utf16Size(const char* data, qint64 size) {
    // Counts each byte that starts a character, plus one more for a four-byte lead. Example: "a",
    // "é" (C3 A9) and a four-byte emoji give 1 + 1 + 2 = 4 units.
    qint64 units = 0;
    for (qint64 i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        units += (b & 0xC0) != 0x80; // one per character...
        units += b >= 0xF0;          // ...and two for those beyond the basic plane
    }
    return units;
}

QString fromUtf8(const char* data, qint64 size) {
    return QString::fromUtf8(data, static_cast<qsizetype>(size));
}

// The entity a typed character turns into while live conversion is on.
QByteArray entityFor(char c) {
    // Any other byte gives the empty array, which convertTypedCharacter takes to mean "no
    // conversion".
    switch (c) {
    case '>':
        return QByteArrayLiteral("&gt;");
    case '<':
        return QByteArrayLiteral("&lt;");
    case '"':
        return QByteArrayLiteral("&quot;");
    case '&':
        return QByteArrayLiteral("&amp;");
    case '\\':
        return QByteArrayLiteral("&#92;");
    case '/':
        return QByteArrayLiteral("&#47;");
    default:
        return {};
    }
}

} // namespace

Document::Document(TextControl* text1, QObject* parent) : QObject(parent), text1_(text1) {
    // Every change the control reports, typed or written, reaches onEdited.
    connect(text1_, &TextControl::edited, this, &Document::onEdited);
}

QString Document::text() const {
    return fromUtf8(text1_->bytes(), text1_->byteLength());
}

QByteArray Document::textBytesInPlace() const {
    return QByteArray::fromRawData(text1_->bytes(), text1_->byteLength());
}

QByteArray Document::bytesInPlace(qint64 from, qint64 length) const {
    // A length of 0 or less returns an empty array without asking the control.
    if (length <= 0)
        return {};
    return QByteArray::fromRawData(text1_->rangeInPlace(from, length), length);
}

qint64 Document::byteLength() const {
    return text1_->byteLength();
}

int Document::length() const {
    return text1_->utf16Length();
}

QString Document::mid(int from, int length) const {
    const qint64 start = text1_->byteFromUtf16(from);
    // A negative length counts as 0. Both ends are turned into bytes first, then only that range
    // is decoded.
    const qint64 end = text1_->byteFromUtf16(from + std::max(length, 0));
    return QString::fromUtf8(text1_->byteRange(start, end - start));
}

int Document::offsetOfByte(qint64 pos) const {
    return text1_->utf16FromByte(pos);
}

qint64 Document::byteOfOffset(int offset) const {
    return text1_->byteFromUtf16(offset);
}

qint64 Document::selStartByte() const {
    return text1_->selectionStartByte();
}

qint64 Document::selEndByte() const {
    return text1_->selectionEndByte();
}

int Document::selStart() const {
    return text1_->utf16FromByte(selStartByte());
}

int Document::selLength() const {
    // The difference is in UTF-16 units, not bytes: a selected "é" is 2 bytes but a length of 1.
    return text1_->utf16FromByte(selEndByte()) - text1_->utf16FromByte(selStartByte());
}

QString Document::selText() const {
    const qint64 start = selStartByte();
    return QString::fromUtf8(text1_->byteRange(start, selEndByte() - start));
}

void Document::setSelStart(int offset) {
    text1_->placeCaretAtByte(text1_->byteFromUtf16(offset));
}

void Document::setSelLength(int length) {
    const qint64 anchor = selStartByte();
    // The end is found by adding the length to the anchor's UTF-16 offset and converting back to
    // bytes, so it never falls inside a character. A negative length selects nothing.
    text1_->selectBytes(anchor,
                        text1_->byteFromUtf16(text1_->utf16FromByte(anchor) + std::max(length, 0)));
}

EditPieces Document::editSplit() const {
    const char* data = text1_->bytes();
    const qint64 start = selStartByte();
    const qint64 end = selEndByte();
    return {fromUtf8(data, start), fromUtf8(data + start, end - start),
            fromUtf8(data + end, text1_->byteLength() - end)};
}

CaretPieces Document::caretSplit() const {
    const char* data = text1_->bytes();
    const qint64 start = selStartByte();
    return {fromUtf8(data, start), fromUtf8(data + start, text1_->byteLength() - start)};
}

void Document::write(qint64 from, qint64 length, QByteArrayView next) {
    // Trims the common prefix and suffix so only the differing middle reaches the control.
    // Example: old "abcXdef" and new "abcYYdef" give prefix 3 and suffix 3, so "X" (1 byte) is
    // removed and "YY" inserted at from + 3.
    beginInternalEdit();
    const char* old = text1_->rangeInPlace(from, length);
    const qint64 newSize = next.size();
    const qint64 common = std::min(length, newSize);
    qint64 prefix = 0;
    while (prefix < common && old[prefix] == next[prefix])
        ++prefix;
    // old[prefix] and next[prefix] are the first bytes that differ, so both are checked. This
    // keeps the cut from falling inside a multi-byte character on either side.
    while (prefix > 0 && ((prefix < length && isContinuationByte(old[prefix])) ||
                          (prefix < newSize && isContinuationByte(next[prefix]))))
        --prefix;
    qint64 suffix = 0;
    // The bound common - prefix keeps the suffix from overlapping the prefix in both old and new.
    while (suffix < common - prefix && old[length - 1 - suffix] == next[newSize - 1 - suffix])
        ++suffix;
    // Suffix bytes are equal in old and new, so checking old alone keeps the cut on a character
    // boundary in both.
    while (suffix > 0 && isContinuationByte(old[length - suffix]))
        --suffix;
    const QByteArrayView inserted = next.sliced(prefix, newSize - prefix - suffix);
    const qint64 removed = length - prefix - suffix;
    // Decided on the trimmed sizes, so rewriting a large text with small differences does not
    // count as new.
    const bool large = mostlyNew(removed, inserted.size());
    // `old` is not read past here: a listener may move the text into another control document.
    if (large)
        emit aboutToGrow(text1_->byteLength() - removed + inserted.size());
    // beginPieces takes the differing bytes out, and the single piece puts the new ones in at the
    // same place.
    beginPieces(from + prefix, removed, large);
    appendPiece(inserted);
    endPieces(large);
}

bool Document::mostlyNew(qint64 removedBytes, qint64 insertedBytes) const {
    // Needs at least 1 MiB inserted, and more than the text that stays. Example: 2 MiB in place of
    // a whole 3 MiB text is mostly new; 2 MiB added to 3 MiB while removing nothing is not.
    return insertedBytes >= (1 << 20) && insertedBytes > text1_->byteLength() - removedBytes;
}

void Document::beginPieces(qint64 from, qint64 length, bool mostlyNew) {
    beginInternalEdit();
    // Reset so endPieces can tell whether the control reported any edit during the batch.
    changeSeen_ = false;
    text1_->beginBatch();
    if (length > 0)
        text1_->replaceBytes(from, length, {});
    pieceAt_ = from;
    piecesFrom_ = from;
    if (mostlyNew)
        text1_->suspendLineIndex();
}

void Document::appendPiece(QByteArrayView piece) {
    // Empty pieces are skipped. pieceAt_ advances so each piece lands right after the one before.
    if (piece.isEmpty())
        return;
    text1_->replaceBytes(pieceAt_, 0, piece);
    pieceAt_ += piece.size();
}

void Document::endPieces(bool mostlyNew) {
    if (mostlyNew)
        text1_->resumeLineIndex();
    text1_->endBatch();
    // A write that leaves the bytes as they were is still a change of the text.
    if (!changeSeen_)
        onEdited(piecesFrom_, {}, 0);
    endInternalEdit();
}

void Document::makeRoom(qint64 bytes) {
    // Made at once for text coming in pieces, which would otherwise move it all elsewhere again
    // and again as it grows; and room for editing it, so the first edits do not either.
    try {
        // Example: 8 MiB asked for reserves 8 + 1 + 1 = 10 MiB.
        text1_->reserveBytes(bytes + bytes / 8 + (1 << 20));
    } catch (const std::bad_alloc&) {
        // Room made ahead is only a saving: the text still goes in as it comes, or its own
        // pieces find that memory has run out.
    }
}

bool Document::beginWrite(qint64 from, qint64 length, qint64 size) {
    // Refuses before anything changes, so a refused write leaves the text, the selection and the
    // undo record alone.
    if (!fits(text1_->byteLength() - length + size))
        return false;
    // Saved before the text changes, for endWrite's caret placement.
    piecesSelStart_ = selStart();
    piecesMostlyNew_ = mostlyNew(length, size);
    if (piecesMostlyNew_)
        emit aboutToGrow(text1_->byteLength() - length + size);
    beginPieces(from, length, piecesMostlyNew_);
    if (piecesMostlyNew_)
        makeRoom(text1_->byteLength() + size);
    return true;
}

void Document::appendWritten(QByteArrayView piece) {
    appendPiece(piece);
}

void Document::endWrite(Caret caret, Focus focus) {
    endPieces(piecesMostlyNew_);
    // The caret follows the rule of an empty edit at piecesFrom_, using the selection start from
    // before the write.
    placeCaret({text1_->utf16FromByte(piecesFrom_), 0, {}, caret}, piecesSelStart_, focus);
}

void Document::placeCaret(const TextEdit& edit, int selStart, Focus focus) {
    setSelStart(caretAfter(edit, selStart, length()));
    if (focus == Focus::ToText)
        focusText();
}

bool Document::fits(qint64 bytes) {
    // Exactly MaxTextBytes is still allowed.
    if (bytes <= MaxTextBytes)
        return true;
    emit tooLarge(bytes);
    return false;
}

bool Document::apply(const TextEdit& edit, Focus focus) {
    // Saved before the write moves it, because placeCaret uses the selection start from before the
    // change.
    const int selStart = this->selStart();
    const qint64 from = text1_->byteFromUtf16(edit.from);
    const qint64 to = text1_->byteFromUtf16(edit.from + edit.length);
    const QByteArray bytes = edit.text.toUtf8();
    if (!fits(text1_->byteLength() - (to - from) + bytes.size()))
        return false;
    write(from, to - from, bytes);
    placeCaret(edit, selStart, focus);
    return true;
}

bool Document::apply(const Utf8Edit& edit, Focus focus) {
    if (!fits(text1_->byteLength() - edit.length + edit.bytes.size()))
        return false;
    // The bytes before edit.from are unchanged by the write, so converting edit.from after the
    // write gives the same UTF-16 offset.
    const int selStart = this->selStart();
    write(edit.from, edit.length, edit.bytes);
    placeCaret({text1_->utf16FromByte(edit.from), 0, {}, edit.caret}, selStart, focus);
    return true;
}

void Document::writeBack(const QString& newText, std::optional<int> caret, Focus focus) {
    // Replaces the whole text; with no caret given, it goes to offset 0.
    const TextEdit edit =
        TextEdit::wholeText(length(), newText, Caret::afterInsert(caret.value_or(0)));
    apply(edit, focus);
}

void Document::setDocumentDirty(bool dirty) {
    // dirtyChanged is emitted only when the flag actually changes.
    if (dirty_ == dirty)
        return;
    dirty_ = dirty;
    emit dirtyChanged(dirty_);
}

QString Document::previousText() const {
    // Rebuilds the old text from the current text and the undo record. Example: text "abXYef",
    // undoPos_ 2, undoInsertedLength_ 2, undoRemoved_ "cd" gives "abcdef".
    const char* data = text1_->bytes();
    const qint64 size = text1_->byteLength();
    QByteArray previous;
    previous.reserve(size - undoInsertedLength_ + undoRemoved_.size());
    previous.append(data, undoPos_);
    previous.append(undoRemoved_);
    const qint64 after = undoPos_ + undoInsertedLength_;
    previous.append(data + after, size - after);
    return QString::fromUtf8(previous);
}

void Document::forgetUndo() {
    undoable_ = false;
    undoPos_ = 0;
    undoRemoved_.clear();
    undoInsertedLength_ = 0;
}

void Document::setLineEnd(const QString& lineEnd) {
    lineEnd_ = lineEnd;
    text1_->setTypedLineEnd(lineEnd);
}

void Document::focusText() {
    text1_->setFocus();
}

// The change handler: runs once for every change of the text, typed or written.
void Document::onEdited(qint64 pos, const QByteArray& removed, qint64 insertedLength) {
    // The undo record, the dirty flag and changed are updated for program writes as well; only
    // what follows is for typed changes.
    changeSeen_ = true;
    undoable_ = true;
    setDocumentDirty(true);
    undoPos_ = pos;
    undoRemoved_ = removed;
    undoInsertedLength_ = insertedLength;
    emit changed();
    if (internalEdit_)
        return;
    if (liveConversion_) {
        // A deletion converts nothing; a character typed over a one-character selection does.
        // Read where it stands: asking for the whole text would move the control's gap each
        // time.
        const QByteArray inserted = text1_->byteRange(pos, insertedLength);
        // Compared in UTF-16 units: typing ">" over "a" (1 ≥ 1) converts, while Backspace (0 < 1)
        // does not. The conversion is itself a write, so it passes through this handler again with
        // internalEdit_ set.
        if (utf16Size(inserted.constData(), inserted.size()) >=
                utf16Size(removed.constData(), removed.size()) &&
            convertTypedCharacter())
            return;
    }
    emit typed(pos, insertedLength);
}

bool Document::convertTypedCharacter() {
    const qint64 caret = selStartByte();
    // Looks only at the single byte before the caret, and nothing stands before offset 0. Part of
    // a multi-byte character maps to no entity.
    if (caret == 0)
        return false;
    const QByteArray entity = entityFor(text1_->byteRange(caret - 1, 1).at(0));
    if (entity.isEmpty())
        return false;
    write(caret - 1, 1, entity);
    // The caret goes after the entity. Example: caret 5 after "<" puts "&lt;" at 4 and the caret
    // at 8.
    text1_->placeCaretAtByte(caret - 1 + entity.size());
    return true;
}

void Document::undo() {
    // The undo is itself a change through onEdited, which records its reverse, so a second Undo
    // takes the first back.
    if (!undoable_)
        return;
    // The latest change is taken back by writing what it replaced over what it inserted.
    apply(Utf8Edit{undoPos_, undoInsertedLength_, undoRemoved_, Caret::unchanged()});
}

void Document::cut() {
    // The text goes to the clipboard before the selection is deleted.
    QGuiApplication::clipboard()->setText(selText());
    apply(TextEdit{selStart(), selLength(), QString(), Caret::unchanged()});
}

void Document::copy() {
    QGuiApplication::clipboard()->setText(selText());
}

void Document::paste() {
    // Inserts at the selection start and gives the text the focus.
    apply(TextEdit::insertion(selStart(), QGuiApplication::clipboard()->text()), Focus::ToText);
}

void Document::selectAll() {
    setSelStart(0);
    setSelLength(length());
}

void Document::beginLoad(qint64 sizeHint) {
    // aboutToGrow is emitted only when the hint makes the load mostly new, but the line index is
    // suspended for every load.
    if (mostlyNew(text1_->byteLength(), sizeHint))
        emit aboutToGrow(sizeHint);
    beginPieces(0, text1_->byteLength(), true);
    makeRoom(sizeHint);
}

void Document::appendLoaded(QByteArrayView piece) {
    appendPiece(piece);
}

void Document::endLoad() {
    // The load is recorded as an undoable change like any other; forgetUndo must be called
    // separately to drop it.
    endPieces(true);
    setSelStart(0);
}
