/*
 * Keeps the text in a TextControl as UTF-8 bytes and gives commands UTF-16 offsets, converting
 * each way through the control. Every write goes through replaceBytesAsChange, which calls
 * onEdited itself when the control reported no edit, so each write counts as a change. onEdited
 * marks the document dirty, stores the latest change as the one-level undo triple and emits
 * changed. Outside internal edits, it also turns a typed special character into its entity.
 */
#include "app/document.h"

#include "app/text_control.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many UTF-16 code units the UTF-8 bytes make.
qint64 utf16Size(const char* data, qint64 size) {
    // E.g. "é" (C3 A9) gives 1, since only C3 counts. An emoji (F0 9F 98 80) gives 2: F0 counts
    // once as a start and once more for being 0xF0 or above, which makes a surrogate pair.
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
    connect(text1_, &TextControl::edited, this, &Document::onEdited);
}

QString Document::text() const {
    return fromUtf8(text1_->bytes(), text1_->byteLength());
}

QByteArray Document::textBytesInPlace() const {
    return QByteArray::fromRawData(text1_->bytes(), text1_->byteLength());
}

int Document::length() const {
    return text1_->utf16Length();
}

qint64 Document::selStartByte() const {
    return text1_->SendScintilla(TextControl::SCI_GETSELECTIONSTART);
}

qint64 Document::selEndByte() const {
    return text1_->SendScintilla(TextControl::SCI_GETSELECTIONEND);
}

int Document::selStart() const {
    return text1_->utf16FromByte(selStartByte());
}

int Document::selLength() const {
    return text1_->utf16FromByte(selEndByte()) - text1_->utf16FromByte(selStartByte());
}

QString Document::selText() const {
    const qint64 start = selStartByte();
    return QString::fromUtf8(text1_->byteRange(start, selEndByte() - start));
}

void Document::setSelStart(int offset) {
    const qint64 pos = text1_->byteFromUtf16(offset);
    text1_->SendScintilla(TextControl::SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

void Document::setSelLength(int length) {
    const qint64 anchor = selStartByte();
    // The caret is found in UTF-16 and turned back into bytes, so the length counts characters as
    // a QString does. With the anchor at offset 3 and length 2, the caret goes to the byte of
    // offset 5, however many bytes lie between. A negative length selects nothing.
    const qint64 caret = text1_->byteFromUtf16(text1_->utf16FromByte(anchor) + std::max(length, 0));
    text1_->SendScintilla(TextControl::SCI_SETSEL, static_cast<unsigned long>(anchor),
                          static_cast<long>(caret));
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

void Document::replaceBytesAsChange(qint64 pos, qint64 length, const QByteArray& bytes) {
    changeSeen_ = false;
    text1_->beginBatch();
    text1_->replaceBytes(pos, length, bytes);
    text1_->endBatch();
    // A write that leaves the bytes as they were is still a change of the text.
    if (!changeSeen_)
        onEdited(pos, {}, 0);
}

void Document::writeBack(const QString& newText, std::optional<int> caret, Focus focus) {
    writeBackBytes(newText.toUtf8(), caret, focus);
}

void Document::writeBackBytes(const QByteArray& next, std::optional<int> caret, Focus focus,
                              bool recordUndo) {
    beginInternalEdit();
    // Only the part that differs goes to the control, so the view and its layout of the
    // unchanged text stay as they were.
    const char* old = text1_->bytes();
    const qint64 oldSize = text1_->byteLength();
    const qint64 newSize = next.size();
    const qint64 common = std::min(oldSize, newSize);
    qint64 prefix = 0;
    while (prefix < common && old[prefix] == next[prefix])
        ++prefix;
    // Backs off so the cut never falls inside a multi-byte character of either text. For old
    // "café" (66 C3 A9) against new "cafè" (66 C3 A8), the equal bytes end after C3 at prefix 4.
    // old[4] is the continuation A9, so prefix drops to 3 and the whole "é" is replaced.
    while (prefix > 0 && ((prefix < oldSize && isContinuationByte(old[prefix])) ||
                          (prefix < newSize && isContinuationByte(next[prefix]))))
        --prefix;
    qint64 suffix = 0;
    // Bounded by common - prefix so that prefix and suffix never overlap. E.g. old "aa" and new
    // "aaa" give prefix 2 and suffix 0, which is an insertion of one "a" at byte 2.
    while (suffix < common - prefix && old[oldSize - 1 - suffix] == next[newSize - 1 - suffix])
        ++suffix;
    // The suffix bytes are equal in both texts, so checking the old text alone keeps the cut off a
    // continuation byte.
    while (suffix > 0 && isContinuationByte(old[oldSize - suffix]))
        --suffix;
    text1_->setRecording(recordUndo);
    replaceBytesAsChange(
        prefix, oldSize - prefix - suffix,
        // A view, not a copy: `next` outlives the write.
        QByteArray::fromRawData(next.constData() + prefix, newSize - prefix - suffix));
    text1_->setRecording(true);
    endInternalEdit();
    setSelStart(caret.value_or(0));
    if (focus == Focus::ToText)
        text1_->setFocus();
}

bool Document::writeBackPieces(qint64 size, const std::function<QByteArray(qint64)>& read) {
    constexpr qint64 pieceSize = 4 << 20;
    beginInternalEdit();
    changeSeen_ = false;
    text1_->beginBatch();
    // The old text goes first, in the same batch. Room is then reserved for the size plus an
    // eighth plus 1 MiB, so 80 MiB of text reserves 91 MiB.
    text1_->replaceBytes(0, text1_->byteLength(), {});
    // Room for the text and for editing it, so the first edits do not move it all elsewhere.
    text1_->SendScintilla(TextControl::SCI_ALLOCATE,
                          static_cast<unsigned long>(size + size / 8 + (1 << 20)));
    bool complete = true;
    for (qint64 got = 0; got < size;) {
        const QByteArray piece = read(std::min(pieceSize, size - got));
        // An empty piece stops the loop with the text as far as it got. A piece shorter than asked
        // just leads to another read.
        if (piece.isEmpty()) {
            complete = false;
            break;
        }
        text1_->replaceBytes(text1_->byteLength(), 0, piece);
        got += piece.size();
    }
    text1_->endBatch();
    // As in replaceBytesAsChange, the write counts as a change even when the control reported
    // none, e.g. an empty text replaced by an empty one.
    if (!changeSeen_)
        onEdited(0, {}, 0);
    endInternalEdit();
    setSelStart(0);
    return complete;
}

void Document::setDocumentDirty(bool dirty) {
    if (dirty_ == dirty)
        return;
    dirty_ = dirty;
    emit dirtyChanged(dirty_);
}

QString Document::previousText() const {
    const char* data = text1_->bytes();
    const qint64 size = text1_->byteLength();
    QByteArray previous;
    // Rebuilds the old text from the undo triple. With the text "abXYcd", undoPos_ 2,
    // undoInsertedLength_ 2 and undoRemoved_ "Q", it gives "ab" + "Q" + "cd", that is "abQcd".
    previous.reserve(size - undoInsertedLength_ + undoRemoved_.size());
    previous.append(data, undoPos_);
    previous.append(undoRemoved_);
    const qint64 after = undoPos_ + undoInsertedLength_;
    previous.append(data + after, size - after);
    return QString::fromUtf8(previous);
}

void Document::setLatestChange(int offset, const QString& removed, const QString& inserted) {
    // The offset is turned into bytes against the current text. Only the byte length of `inserted`
    // is kept, since its bytes already stand in the text.
    undoPos_ = text1_->byteFromUtf16(offset);
    undoRemoved_ = removed.toUtf8();
    undoInsertedLength_ = inserted.toUtf8().size();
}

void Document::setLineEnd(const QString& lineEnd) {
    lineEnd_ = lineEnd;
    // Any value other than "\n" or "\r" sets CRLF in the control, while lineEnd_ keeps the string
    // as given.
    int mode = TextControl::SC_EOL_CRLF;
    if (lineEnd == QLatin1String("\n"))
        mode = TextControl::SC_EOL_LF;
    else if (lineEnd == QLatin1String("\r"))
        mode = TextControl::SC_EOL_CR;
    text1_->SendScintilla(TextControl::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

// The change handler: runs once for every change of the text, typed or written.
void Document::onEdited(qint64 pos, const QByteArray& removed, qint64 insertedLength) {
    changeSeen_ = true;
    setDocumentDirty(true);
    undoPos_ = pos;
    undoRemoved_ = removed;
    undoInsertedLength_ = insertedLength;
    emit changed();
    // Internal edits return here, which keeps the entity written by convertTypedCharacter from
    // being converted again.
    if (internalEdit_ || !liveConversion_)
        return;
    // A deletion converts nothing; a character typed over a one-character selection does.
    // Read where it stands: asking for the whole text would move the control's gap each time.
    const QByteArray inserted = text1_->byteRange(pos, insertedLength);
    // Compares UTF-16 units, not bytes. Typing ">" over a selected "é" gives 1 against 1 and
    // converts; Backspace gives 0 against 1 and returns.
    if (utf16Size(inserted.constData(), inserted.size()) <
        utf16Size(removed.constData(), removed.size()))
        return;
    convertTypedCharacter();
}

void Document::convertTypedCharacter() {
    const qint64 caret = selStartByte();
    if (caret == 0)
        return;
    // Only ASCII bytes map to an entity, so a byte of a multi-byte character is never replaced.
    const QByteArray entity = entityFor(text1_->byteRange(caret - 1, 1).at(0));
    if (entity.isEmpty())
        return;
    beginInternalEdit();
    // Typing "<" with the caret ending at byte 5 replaces byte 4, and the caret then goes to 4 + 4
    // = 8. The conversion becomes the latest change in the undo triple.
    replaceBytesAsChange(caret - 1, 1, entity);
    endInternalEdit();
    text1_->SendScintilla(TextControl::SCI_GOTOPOS,
                          static_cast<unsigned long>(caret - 1 + entity.size()));
}

void Document::undo() {
    // Copied before the write, because the write's own change handler overwrites these fields.
    int caret = selStart();
    const qint64 pos = undoPos_;
    const QByteArray restore = undoRemoved_;
    const qint64 replacedLength = undoInsertedLength_;
    beginInternalEdit();
    replaceBytesAsChange(pos, replacedLength, restore);
    endInternalEdit();
    // The old caret offset is kept but clamped to the restored text's length.
    setSelStart(std::min(caret, length()));
}

void Document::cut() {
    QGuiApplication::clipboard()->setText(selText());
    const int caret = selStart();
    const EditPieces pieces = editSplit();
    writeBack(pieces.head + pieces.tail, caret);
}

void Document::copy() {
    QGuiApplication::clipboard()->setText(selText());
}

void Document::paste() {
    const CaretPieces pieces = caretSplit();
    const QString head = pieces.head + QGuiApplication::clipboard()->text();
    // The caret lands after the pasted text, at the UTF-16 length of head plus clipboard.
    writeBack(head + pieces.rest, static_cast<int>(head.size()), Focus::ToText);
}

void Document::selectAll() {
    setSelStart(0);
    setSelLength(length());
}
