#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TextControl;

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

// The document: the text of Text1 with the edit primitives every command uses. Offsets are
// UTF-16 code units of the text as a QString.
class Document : public QObject {
    Q_OBJECT
  public:
    enum class Focus { Keep, ToText };

    explicit Document(TextControl* text1, QObject* parent = nullptr);

    TextControl* control() const { return text1_; }

    QString text() const;
    // The text as UTF-8, as the control holds it, without a copy: valid only until the text
    // next changes.
    QByteArray textBytesInPlace() const;
    int length() const;
    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Collapses the selection; past the end means the end.
    void setSelStart(int offset);
    // Selects from SelStart on.
    void setSelLength(int length);

    EditPieces editSplit() const;
    CaretPieces caretSplit() const;

    // Replaces the whole text, runs the change handler once, then puts the caret at `caret`
    // (offset 0 when none is given) with nothing selected.
    void writeBack(const QString& newText, std::optional<int> caret, Focus focus = Focus::Keep);
    // The same with the new text as UTF-8, for large texts that never need to be a QString.
    // With `recordUndo` false the caller sets the undo pair afterwards (setLatestChange), and
    // the replaced text is not kept meanwhile.
    void writeBackBytes(const QByteArray& newText, std::optional<int> caret,
                        Focus focus = Focus::Keep, bool recordUndo = true);

    // A write-back of a whole new text of `size` UTF-8 bytes that `read` hands out in pieces
    // (asked for at most the given number of bytes; an empty piece means it failed), so a large
    // text never stands in memory beside the control's copy. False when reading failed; the
    // change is then complete as far as it went, and Undo brings the old text back.
    bool writeBackPieces(qint64 size, const std::function<QByteArray(qint64)>& read);

    void beginInternalEdit() { internalEdit_ = true; }
    void endInternalEdit() { internalEdit_ = false; }
    bool internalEdit() const { return internalEdit_; }

    bool documentDirty() const { return dirty_; }
    void setDocumentDirty(bool dirty);

    // The one-level undo pair. CurrentText is always the text; PreviousText is the text as it
    // stood before the latest change. Only the latest change is kept, not two copies.
    QString currentText() const { return text(); }
    QString previousText() const;
    // Makes the latest change "`removed` at `offset` became `inserted`", so that Undo takes back
    // only that. For a command that makes many changes in one write-back but whose Undo should
    // undo the last of them alone; the text must hold `inserted` at `offset`.
    void setLatestChange(int offset, const QString& removed, const QString& inserted);

    bool liveEntityConversion() const { return liveConversion_; }
    void setLiveEntityConversion(bool on) { liveConversion_ = on; }

    const QString& lineEnd() const { return lineEnd_; }
    // What Return types and what commands insert; line ends already in the text stay.
    void setLineEnd(const QString& lineEnd);

    void undo();
    void cut();
    void copy();
    void paste();
    void selectAll();

  signals:
    void dirtyChanged(bool dirty);
    // After the change handler has run for a change, typed or written.
    void changed();

  private:
    void onEdited(qint64 pos, const QByteArray& removed, qint64 insertedLength);
    void convertTypedCharacter();
    void replaceBytesAsChange(qint64 pos, qint64 length, const QByteArray& bytes);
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
    qint64 undoPos_ = 0;
    QByteArray undoRemoved_;
    qint64 undoInsertedLength_ = 0;
};
