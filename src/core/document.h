#pragma once

#include "core/text_edit.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

class TextControl;

// The most UTF-8 bytes a document may hold: offsets into it are `int` UTF-16 counts, and the text
// control's positions are as wide.
inline constexpr qint64 MaxTextBytes = std::numeric_limits<int>::max();

// The pieces of the text around the selection.
struct EditPieces {
    QString head;      // before the selection
    QString selection; // the selected characters
    QString tail;      // after the selection
};

// The text before the caret, and everything from the caret on (the selection included).
struct CaretPieces {
    QString head;
    QString rest;
};

// A change in the control's own UTF-8 terms, for commands that work on the bytes of a large
// text without making it a QString: bytes [from, from + length) become `bytes`.
struct Utf8Edit {
    qint64 from = 0;
    qint64 length = 0;
    QByteArray bytes;
    Caret caret;
};

// The document: the text of Text1 with the edit primitives every command uses. Offsets are
// UTF-16 code units of the text as a QString. Every change the program makes, Undo included,
// goes through apply().
class Document : public QObject {
    Q_OBJECT
  public:
    enum class Focus { Keep, ToText };

    explicit Document(TextControl* text1, QObject* parent = nullptr);

    QString text() const;
    // The text as UTF-8, as the control holds it, without a copy: valid only until the text
    // next changes.
    QByteArray textBytesInPlace() const;
    // The bytes [from, from + length) in place, valid only until the text next changes; cheaper
    // than the whole text, which moves the control's gap to the end each time it is asked for.
    QByteArray bytesInPlace(qint64 from, qint64 length) const;
    qint64 byteLength() const;
    int length() const;
    // The characters [from, from + length).
    QString mid(int from, int length) const;
    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Collapses the selection; past the end means the end.
    void setSelStart(int offset);
    // Selects from SelStart on.
    void setSelLength(int length);
    // UTF-16 offsets and the control's byte positions.
    int offsetOfByte(qint64 pos) const;
    qint64 byteOfOffset(int offset) const;

    EditPieces editSplit() const;
    CaretPieces caretSplit() const;

    // Makes one change, runs the change handler once, and places the caret by the edit's rule.
    // A change that would make the text longer than MaxTextBytes is refused (tooLarge) and
    // leaves everything as it was; false then.
    bool apply(const TextEdit& edit, Focus focus = Focus::Keep);
    bool apply(const Utf8Edit& edit, Focus focus = Focus::Keep);
    // Whether the text may become `bytes` long; when not, says so (tooLarge) and answers false.
    // For a command that can tell before building a large result.
    bool fits(qint64 bytes);
    // WriteBack: the whole text replaced by `newText`, the caret at `caret` (offset 0 when none
    // is given) with nothing selected.
    void writeBack(const QString& newText, std::optional<int> caret, Focus focus = Focus::Keep);

    void beginInternalEdit() { internalEdit_ = true; }
    void endInternalEdit() { internalEdit_ = false; }
    bool internalEdit() const { return internalEdit_; }

    bool documentDirty() const { return dirty_; }
    void setDocumentDirty(bool dirty);

    // The one-level undo pair. CurrentText is always the text; PreviousText is the text as it
    // stood before the latest change. Only the latest change is kept, not two copies.
    QString currentText() const { return text(); }
    QString previousText() const;
    // After a load the text before it belongs to another file: Undo does nothing until the
    // next change.
    void forgetUndo();

    bool liveEntityConversion() const { return liveConversion_; }
    void setLiveEntityConversion(bool on) { liveConversion_ = on; }

    const QString& lineEnd() const { return lineEnd_; }
    // What Return types and what commands insert; line ends already in the text stay.
    void setLineEnd(const QString& lineEnd);

    // Gives the text area the keyboard focus.
    void focusText();

    void undo();
    void cut();
    void copy();
    void paste();
    void selectAll();

    // A load: the whole text replaced by pieces put in one after the other, with room made for
    // about `sizeHint` bytes; one change for the change handler, reported by endLoad(), which
    // leaves the caret at the start. Offsets are not to be asked for in between.
    void beginLoad(qint64 sizeHint);
    void appendLoaded(QByteArrayView piece);
    void endLoad();
    // A program write in pieces, so that a large text is never held whole beside the page: the
    // `length` bytes at `from` give way to the pieces appended, `size` bytes in all. As apply():
    // one change, refused (tooLarge, false) when the text would grow too long, and the caret
    // placed by endWrite() as for an edit at `from`. Offsets are not to be asked for in between.
    bool beginWrite(qint64 from, qint64 length, qint64 size);
    void appendWritten(QByteArrayView piece);
    void endWrite(Caret caret, Focus focus = Focus::Keep);
    // Says that the text now is a file's (loaded()), for what depends on the page as a whole.
    void noteLoaded() { emit loaded(); }

  signals:
    void dirtyChanged(bool dirty);
    // A change was refused: the text would have grown to `bytes`.
    void tooLarge(qint64 bytes);
    // A file's text has taken the place of the old text.
    void loaded();
    // A program write is about to make the text `bytes` long, most of it new (a file imported,
    // a large paste): what depends on the page's size can change before the text comes in
    // rather than after.
    void aboutToGrow(qint64 bytes);
    // After the change handler has run for a change, typed or written.
    void changed();
    // After changed(), for a change the user made in the text (a key, a drop) that the live
    // entity conversion left as it was: `insertedLength` bytes now stand at `pos`.
    void typed(qint64 pos, qint64 insertedLength);

  private:
    // The one write path: bytes [from, from + length) become `next`, as one change. Only the
    // part that differs goes to the control, so the view and its layout of the unchanged text
    // stay as they were.
    void write(qint64 from, qint64 length, QByteArrayView next);
    // What a write in pieces or a load has in common: [from, from + length) is taken out and
    // the pieces go in there one after the other, as one change.
    void beginPieces(qint64 from, qint64 length, bool mostlyNew);
    void appendPiece(QByteArrayView piece);
    void endPieces(bool mostlyNew);
    void makeRoom(qint64 bytes);
    // A write that puts at least this much new text in place of a smaller page is taken as a
    // new page: the control builds its line index once at the end.
    bool mostlyNew(qint64 removedBytes, qint64 insertedBytes) const;
    void placeCaret(const TextEdit& edit, int selStart, Focus focus);
    void onEdited(qint64 pos, const QByteArray& removed, qint64 insertedLength);
    bool convertTypedCharacter();
    qint64 selStartByte() const;
    qint64 selEndByte() const;

    TextControl* text1_;
    bool dirty_ = false;
    bool internalEdit_ = false;
    bool liveConversion_ = false;
    bool changeSeen_ = false;
    QString lineEnd_ = QStringLiteral("\r\n");

    // PreviousText is the text with [undoPos_, undoPos_ + undoInsertedLength_) replaced by
    // undoRemoved_ (UTF-8 bytes); what was inserted is in the text itself.
    bool undoable_ = true;
    qint64 undoPos_ = 0;
    QByteArray undoRemoved_;
    qint64 undoInsertedLength_ = 0;
    // Where the next piece goes, and how a write in pieces began.
    qint64 pieceAt_ = 0;
    qint64 piecesFrom_ = 0;
    int piecesSelStart_ = 0;
    bool piecesMostlyNew_ = false;
};
