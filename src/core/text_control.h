#pragma once

#include "core/text_control_colours.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <utility>

class QAction;
class TextSurface;

// The document's text area. It keeps the text in UTF-8 and reports every change as one
// edit per user action or per program write, so a typed character over a selection is a
// single change, not a deletion followed by an insertion.
//
// The editing widget inside is this class's own: everything the program does with the text
// area goes through the operations below, so that another build of the widget changes only
// the text control's files. The control takes the keyboard focus and hands keys, input
// method and focus events to the widget; assistive technology sees the control.
class TextControl : public QWidget {
    Q_OBJECT
  public:
    explicit TextControl(QWidget* parent = nullptr);
    ~TextControl() override;

    // Byte positions of the control and UTF-16 offsets of the text as a QString.
    qint64 byteLength() const;
    int utf16Length() const;
    int utf16FromByte(qint64 pos) const;
    qint64 byteFromUtf16(int offset) const;

    // The UTF-8 bytes in place, valid until the next change.
    const char* bytes() const;
    // The bytes of [pos, pos + length) in place, valid until the next change; cheaper than
    // bytes() for a part, which may leave the rest of the text where it is.
    const char* rangeInPlace(qint64 pos, qint64 length) const;
    QByteArray byteRange(qint64 pos, qint64 length) const;

    // Replaces [pos, pos + length) by bytes; the selection is left to the caller.
    void replaceBytes(qint64 pos, qint64 length, QByteArrayView bytes);
    // Room for a text of `size` bytes, so that it goes in without being moved.
    void reserveBytes(qint64 size);
    // What Return types: "\r\n", "\n" or "\r".
    void setTypedLineEnd(const QString& lineEnd);

    // The selection in byte positions. The anchor is where it was started, the caret where it
    // ends; start and end are the lower and the higher of the two.
    qint64 selectionStartByte() const;
    qint64 selectionEndByte() const;
    qint64 caretByte() const;
    bool hasSelection() const;
    // Selects from `anchor` to `caret`.
    void selectBytes(qint64 anchor, qint64 caret);
    // Puts the caret at `pos` with nothing selected, and brings it into view.
    void placeCaretAtByte(qint64 pos);
    // Scrolls the caret into view where it is.
    void ensureCaretVisible();

    // The widget the text is drawn on, for what looks at the mouse over the text (dropped
    // files, hints); viewport coordinates are its own.
    QWidget* viewport() const;
    // Where the character at `pos` is drawn, in viewport coordinates; `pos` is a byte position.
    QRect characterRectAt(qint64 pos) const;
    // The byte position nearest to a viewport point, or -1 when the point is not near the text.
    qint64 byteAtPoint(const QPoint& point) const;
    void scrollToBytes(qint64 start, qint64 end);

    // Groups the changes made until the matching endBatch() into one reported edit.
    void beginBatch();
    void endBatch();

    void setContextMenuActions(const QList<QAction*>& actions) { contextActions_ = actions; }

    // The view: colouring, the line-number margin, zoom and where the caret stands.
    // Whether the control keeps a style byte beside each character, which the HTML colouring
    // needs: the page is coloured exactly while they are kept. Changing it moves the text into
    // a document of the other kind, keeping the text, the selection and the scroll position;
    // no edit is reported.
    bool keepsStyleBytes() const { return styleBytesKept_; }
    void setStyleBytesKept(bool kept);
    void setHtmlColours(const HtmlColours& colours);
    // The part the byte at `pos` is coloured as, styling the text up to it first; Plain while
    // the page is not coloured.
    HtmlPart htmlPartAt(qint64 pos);
    // How wide `text` is drawn in the style of plain text, in pixels.
    int plainTextWidth(const QByteArray& text);
    // The text, caret, selection and margin colours.
    void setViewColours(const ViewColours& colours);
    // Text colours drawn over the HTML colouring, for what it leaves plain: `textColourSlots`
    // colours, each painted on ranges of bytes, which move with the text as it is edited.
    static constexpr int textColourSlots = 5;
    void defineTextColour(int slot, const QColor& colour);
    void paintTextColour(int slot, qint64 from, qint64 length);
    void clearTextColours(qint64 from, qint64 length);
    // The slot painted at `pos`, or -1.
    int textColourAt(qint64 pos);
    // The bytes of the lines on screen, from the start of the first to the end of the last.
    std::pair<qint64, qint64> visibleBytes() const;
    // The line-number margin, as wide as the line count needs.
    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return lineNumbersShown_; }
    void fitLineNumberMargin();
    // How wide the line-number margin is drawn, in pixels; 0 while it is hidden.
    int lineNumberMarginWidth() const;
    // Marks at the end of a wrapped line and in the margin beside its continuation.
    void setWrapMarkersShown(bool shown);
    // Boxes drawn around ranges of bytes, `markSlots` kinds of them each in its colour, which
    // move with the text as it is edited.
    static constexpr int markSlots = 3;
    void defineMark(int slot, const QColor& colour);
    void addMark(int slot, qint64 from, qint64 length);
    void clearMarks(int slot, qint64 from, qint64 length);
    // The ranges [from, from + length) the slot marks in [from, to), in order.
    QList<std::pair<qint64, qint64>> marks(int slot, qint64 from, qint64 to) const;
    int zoomLevel() const;
    void setZoomLevel(int level);
    // The caret's column (x) and line (y), both from 1; a tab counts to the next tab stop.
    QPoint caretLineColumn() const;
    // Where a tab stop falls: every `tabColumns` columns. What counts columns elsewhere (the
    // checker's positions) counts them the same way.
    static constexpr int tabColumns = 8;
    // The byte position at `line` and `column` counted as caretLineColumn() counts them; a
    // column past the line's end is its end, a line past the last is the text's end.
    qint64 byteAtLineColumn(int line, int column) const;
    // The line (from 1) that holds byte position `pos`.
    int lineAtByte(qint64 pos) const;

    // Problems found in the page: a symbol in the margin beside the line of `from`, the most
    // serious in front, and a squiggle under [from, from + length). Both move with the text as
    // it is edited, until they are set again.
    enum class ProblemKind { Error, Warning, Information };
    struct ProblemMark {
        ProblemKind kind = ProblemKind::Error;
        qint64 from = 0;
        qint64 length = 0;
        bool operator==(const ProblemMark&) const = default;
    };
    // Replaces every problem mark by `marks`; the margin for them shows while there are any.
    void setProblemMarks(const QList<ProblemMark>& marks);
    // The squiggles where they stand now, in the order of their places.
    QList<ProblemMark> problemMarks() const;
    // The kinds marked in the margin beside `line` (from 1).
    QList<ProblemKind> problemKindsOnLine(int line) const;
    // How wide the margin of problem symbols is drawn, in pixels; 0 while it is hidden.
    int problemMarginWidth() const;

    // Word wrap. Without it, long lines run on past the right edge and the horizontal scroll
    // bar reaches them.
    void setWordWrap(bool on);
    // Whether long lines are wrapped at word boundaries.
    bool wordWrap() const;
    // Whether some line holds more than `bytes` bytes, its line end left out.
    bool hasLineLongerThan(qint64 bytes) const;
    // Whether lines are still being wrapped or coloured in the background, a piece at a time
    // while the window is idle.
    bool busyInBackground() const;
    // While a large text goes in, the UTF-16 line index is dropped and built once at the end:
    // keeping it up to date line by line costs as much again as the insertion itself. Offsets
    // are not to be asked for in between.
    void suspendLineIndex();
    void resumeLineIndex();

    // A list of words to choose from below the caret. The text from `wordStart` to the caret
    // is what was typed of the word: the list picks the first word it begins, and the chosen
    // word replaces it (Return, Tab or a double click; Escape or moving away closes the list).
    // Words are offered in the order given; a word that holds a line end is left out.
    void showCompletions(qint64 wordStart, const QStringList& words);
    // A list of suggestions below the caret, which changes nothing by itself: Tab, a click or a
    // double click on a row reports it (suggestionChosen) and leaves the text to the caller;
    // Escape closes the list; Up, Down, Page Up and Page Down move in it; Return and every
    // other key go to the text as they do without the list, so Return breaks the line. What is
    // typed picks the first row it begins (letter case ignored with `ignoreCase`); a typed
    // character that no row continues closes the list.
    void showSuggestions(qint64 wordStart, const QStringList& rows, bool ignoreCase);
    void hideCompletions();
    // Whether a list is shown, of completions or of suggestions.
    bool completionsShown() const;
    bool suggestionsShown() const;
    // A tip beside the text at `pos`, until it is hidden, the text is clicked or a key moves
    // the caret other than one character left or right.
    void showCallTip(qint64 pos, const QString& tip);
    void hideCallTip();
    bool callTipShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // One finished edit: at byte position pos, `removed` was replaced by the `insertedLength`
    // bytes that now stand there.
    void edited(qint64 pos, const QByteArray& removed, qint64 insertedLength);
    // The caret's line or column changed.
    void caretMoved();
    // The control brought what it shows up to date: after a change of the text, of its colours
    // or of the selection, or a scroll, so the lines on screen may be others.
    void viewUpdated();
    // The zoom level changed, from the program or the user (Ctrl and the wheel).
    void zoomChanged(int level);
    // A word of the completion list went in, at byte position `pos`; reported after the edit.
    void completionAccepted(const QString& word, qint64 pos);
    // A row of the suggestions was chosen (see showSuggestions()); reported once the key or
    // click that chose it is over, with the list closed and the text as it was.
    void suggestionChosen(const QString& row);
    void ctrlReturnPressed();
    void mouseMoved();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  private:
    friend class TextSurface;

    void configure();
    void showContextMenu(const QPoint& globalPos);
    void onModified(int pos, int type, const char* text, int length);
    void onCompleted(const char* word, int pos);
    void onListSelection(const char* row);
    void watchSuggestionClicks();
    void reportOnceDone();
    void addToPending(qint64 pos, const QByteArray& removed, qint64 insertedLength, qint64 applied);
    void resolveInsertion();
    void removeEditingKeys();
    void keepFixedFontWithoutLexer();
    void applyLexerColours();
    void defineProblemMarks();

    TextSurface* surface_ = nullptr;

    int batchDepth_ = 0;
    bool hasPending_ = false;
    qint64 pendingPos_ = 0;
    QByteArray pendingRemoved_;
    qint64 pendingLength_ = 0;
    bool insertionPending_ = false;
    qint64 insertionPos_ = 0;
    qint64 insertionLength_ = 0;
    bool completionPending_ = false;
    QString completedWord_;
    qint64 completedPos_ = 0;
    // The list shown is of suggestions, which are reported rather than put in.
    bool suggesting_ = false;
    bool suggestionPending_ = false;
    QString suggestedRow_;
    QList<QAction*> contextActions_;

    bool styleBytesKept_ = false;
    bool lineNumbersShown_ = false;
    int lineNumberDigits_ = 0;
    bool movingText_ = false;
    HtmlColours htmlColours_;
    bool htmlColoursSet_ = false;
    // The caret's byte position and its line and column as the widget last reported them, or
    // a position of -1: finding a column counts every character before it on its line, which
    // on a line of megabytes is worth doing once per move, not twice.
    qint64 caretPlacePos_ = -1;
    QPoint caretPlace_;
};
