#include "core/text_control.h"

#include "core/text_accessible.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>

TextControl::TextControl(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(QStringLiteral("Text1"));
    TextAccessible::install();
    // Plain text needs no style byte beside each character, which halves the control's memory.
    const long document =
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    setUtf8(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWrapMode(QsciScintilla::WrapWord);
    // Wrapping asks for a layout cache of every line, which each keystroke then walks and
    // which holds several bytes per character; the lines on screen are enough.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
    // With annotations shown, every changed line is wrapped at once instead of when it comes
    // into view, which makes a large write take seconds.
    setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // Changes are observed just before they happen. The after-change notifications are
    // turned off: the control's accessibility layer counts every character from the start of
    // the text on each of them, which makes typing slow in a large document.
    SendScintilla(SCI_SETMODEVENTMASK,
                  static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    viewport()->setMouseTracking(true);
    removeEditingKeys();
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (!QAccessible::isActive())
            return;
        QAccessibleTextCursorEvent event(this, utf16FromByte(SendScintilla(SCI_GETCURRENTPOS)));
        QAccessible::updateAccessibility(&event);
    });
    connect(this, &TextControl::edited, this,
            [this](qint64 pos, const QByteArray& removed, qint64 insertedLength) {
                if (!QAccessible::isActive())
                    return;
                QAccessibleTextUpdateEvent event(this, utf16FromByte(pos),
                                                 QString::fromUtf8(removed),
                                                 QString::fromUtf8(byteRange(pos, insertedLength)));
                QAccessible::updateAccessibility(&event);
            });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pos, int type, const char* text, int length, int, int, int, int, int, int) {
                onModified(pos, type, text, length);
            });
}

void TextControl::removeEditingKeys() {
    // The menu owns these keys, and the one-level undo is the program's own.
    static const QsciCommand::Command taken[] = {
        QsciCommand::Undo,
        QsciCommand::Redo,
        QsciCommand::SelectionCut,
        QsciCommand::SelectionCopy,
        QsciCommand::Paste,
        QsciCommand::SelectAll,
        QsciCommand::LineCut,
        QsciCommand::LineCopy,
        QsciCommand::LineDelete,
        QsciCommand::LineTranspose,
        QsciCommand::LineDuplicate,
        QsciCommand::SelectionDuplicate,
        QsciCommand::SelectionLowerCase,
        QsciCommand::SelectionUpperCase,
        QsciCommand::MoveSelectedLinesUp,
        QsciCommand::MoveSelectedLinesDown,
        QsciCommand::ReverseLines,
        QsciCommand::Formfeed,
        QsciCommand::ZoomIn,
        QsciCommand::ZoomOut,
    };
    QsciCommandSet* commands = standardCommands();
    for (QsciCommand::Command id : taken) {
        if (QsciCommand* command = commands->find(id)) {
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

qint64 TextControl::byteLength() const {
    return SendScintilla(SCI_GETTEXTLENGTH);
}

int TextControl::utf16FromByte(qint64 pos) const {
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                      static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    return static_cast<int>(lineIndex + SendScintilla(SCI_COUNTCODEUNITS,
                                                      static_cast<unsigned long>(lineStart),
                                                      static_cast<long>(pos)));
}

int TextControl::utf16Length() const {
    return utf16FromByte(byteLength());
}

qint64 TextControl::byteFromUtf16(int offset) const {
    if (offset <= 0)
        return 0;
    if (offset >= utf16Length())
        return byteLength();
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                                    static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                      static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
    const long units = offset - lineIndex;
    const long pos =
        SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), units);
    if (pos > lineStart || units == 0)
        return pos;
    // The offset falls between the two halves of a surrogate pair: stay before the character.
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                         units - 1);
}

const char* TextControl::bytes() const {
    return reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
}

const char* TextControl::rangeInPlace(qint64 pos, qint64 length) const {
    return reinterpret_cast<const char*>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(pos), static_cast<long>(length)));
}

QByteArray TextControl::byteRange(qint64 pos, qint64 length) const {
    if (length <= 0)
        return {};
    return QByteArray(rangeInPlace(pos, length), length);
}

void TextControl::replaceBytes(qint64 pos, qint64 length, QByteArrayView bytes) {
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(pos),
                  static_cast<long>(pos + length));
    // The control asks for a text pointer even when nothing is inserted.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()),
                  bytes.isNull() ? "" : bytes.constData());
}

void TextControl::reserveBytes(qint64 size) {
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size));
}

void TextControl::setTypedLineEnd(const QString& lineEnd) {
    int mode = SC_EOL_CRLF;
    if (lineEnd == QLatin1String("\n"))
        mode = SC_EOL_LF;
    else if (lineEnd == QLatin1String("\r"))
        mode = SC_EOL_CR;
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

qint64 TextControl::selectionStartByte() const {
    return SendScintilla(SCI_GETSELECTIONSTART);
}

qint64 TextControl::selectionEndByte() const {
    return SendScintilla(SCI_GETSELECTIONEND);
}

qint64 TextControl::caretByte() const {
    return SendScintilla(SCI_GETCURRENTPOS);
}

bool TextControl::hasSelection() const {
    return !SendScintilla(SCI_GETSELECTIONEMPTY);
}

void TextControl::selectBytes(qint64 anchor, qint64 caret) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), static_cast<long>(caret));
}

void TextControl::placeCaretAtByte(qint64 pos) {
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

QRect TextControl::characterRectAt(qint64 pos) const {
    const auto at = static_cast<long>(pos);
    const long x = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, at);
    const long y = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, at);
    const long next = SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(at));
    const long nextX = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, next);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
    const long height = SendScintilla(SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
    return QRect(QPoint(int(x), int(y)), QSize(int(std::max(1L, nextX - x)), int(height)));
}

qint64 TextControl::byteAtPoint(const QPoint& point) const {
    return SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()),
                         static_cast<long>(point.y()));
}

void TextControl::scrollToBytes(qint64 start, qint64 end) {
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(end), static_cast<long>(start));
}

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
    if (!hasPending_)
        return;
    hasPending_ = false;
    const qint64 pos = pendingPos_;
    const QByteArray removed = std::exchange(pendingRemoved_, {});
    emit edited(pos, removed, pendingLength_);
}

void TextControl::onModified(int pos, int type, const char*, int length) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) || movingText_)
        return;
    resolveInsertion();
    if (type & SC_MOD_BEFOREINSERT) {
        // Folded in once it is in, so that the change just before it is complete.
        insertionPending_ = true;
        insertionPos_ = pos;
        insertionLength_ = length;
    } else {
        addToPending(pos, byteRange(pos, length), 0, 0);
    }
    if (batchDepth_ == 0) {
        // A change outside any user action or program write: report it once it has happened.
        QMetaObject::invokeMethod(
            this,
            [this] {
                ++batchDepth_;
                endBatch();
            },
            Qt::QueuedConnection);
    }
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

bool TextControl::event(QEvent* e) {
    beginBatch();
    const bool result = QsciScintilla::event(e);
    endBatch();
    return result;
}

bool TextControl::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::MouseMove)
        emit mouseMoved();
    beginBatch();
    const bool result = QsciScintilla::viewportEvent(e);
    endBatch();
    return result;
}

void TextControl::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        emit ctrlReturnPressed();
    }
    QsciScintilla::keyPressEvent(e);
}

void TextControl::contextMenuEvent(QContextMenuEvent* e) {
    if (contextActions_.isEmpty())
        return;
    QMenu menu(this);
    for (QAction* action : contextActions_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.exec(e->globalPos());
}

// Input methods ask for the text around the caret after every change. The control answers
// with the whole paragraph, which in a page without blank lines is the whole text; the caret's
// line, cut to a window around the caret, is what an input method needs.
QVariant TextControl::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition &&
        query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    constexpr long window = 1024;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = std::max<long>(
        SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)), caret - window);
    const long end = std::min<long>(
        SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)), caret + window);
    auto offset = [&](long pos) {
        pos = std::clamp(pos, start, end);
        return static_cast<int>(QString::fromUtf8(byteRange(start, pos - start)).size());
    };
    switch (query) {
    case Qt::ImCursorPosition:
        return offset(caret);
    case Qt::ImAnchorPosition:
        return offset(anchor);
    default:
        return QString::fromUtf8(byteRange(start, end - start));
    }
}

void TextControl::setStyleBytesKept(bool kept) {
    if (kept == styleBytesKept_)
        return;
    const qint64 length = byteLength();
    const QByteArray text(bytes(), length);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long eolMode = SendScintilla(SCI_GETEOLMODE);
    const long tabWidth = SendScintilla(SCI_GETTABWIDTH);
    const bool readOnly = SendScintilla(SCI_GETREADONLY);
    // A document without style bytes cannot be given them later: the text moves into a new one.
    const long document = SendScintilla(
        SCI_CREATEDOCUMENT, static_cast<unsigned long>(length),
        static_cast<long>(kept ? SC_DOCUMENTOPTION_DEFAULT : SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    styleBytesKept_ = kept;
    // The code page, line ends, undo and the UTF-16 index belong to the document, not the view.
    setUtf8(true);
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(eolMode));
    SendScintilla(SCI_SETTABWIDTH, static_cast<unsigned long>(tabWidth));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
    setLexer(kept ? colouringLexer_ : nullptr);
    keepFixedFontWithoutLexer();
    // The same text: the document's own edit history and undo pair stay true.
    movingText_ = true;
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(length), text.constData());
    movingText_ = false;
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    fitLineNumberMargin();
}

void TextControl::setColouringLexer(QsciLexer* lexer) {
    colouringLexer_ = lexer;
    if (styleBytesKept_) {
        setLexer(lexer);
        keepFixedFontWithoutLexer();
    }
}

void TextControl::keepFixedFontWithoutLexer() {
    // Taking the lexer away gives the plain styles the widget's own font back, which is the
    // desktop's proportional one.
    if (!lexer())
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

int TextControl::styleAt(qint64 pos) {
    if (!styleBytesKept_ || !colouringLexer_)
        return 0;
    // To the end of the line: a word cut short would be judged as it stands at the cut.
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    SendScintilla(SCI_COLOURISE, 0UL,
                  SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
    return static_cast<int>(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
}

int TextControl::plainTextWidth(const QByteArray& text) {
    return static_cast<int>(
        SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), text.constData()));
}

void TextControl::defineTextColour(int slot, const QColor& colour) {
    const auto indicator = static_cast<unsigned long>(INDIC_CONTAINER + slot);
    SendScintilla(SCI_INDICSETSTYLE, indicator, static_cast<long>(INDIC_TEXTFORE));
    SendScintilla(SCI_INDICSETFORE, indicator, colour);
}

void TextControl::paintTextColour(int slot, qint64 from, qint64 length) {
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(INDIC_CONTAINER + slot));
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                  static_cast<long>(length));
}

void TextControl::clearTextColours(qint64 from, qint64 length) {
    for (int slot = 0; slot < textColourSlots; ++slot) {
        SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(INDIC_CONTAINER + slot));
        SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                      static_cast<long>(length));
    }
}

int TextControl::textColourAt(qint64 pos) {
    for (int slot = 0; slot < textColourSlots; ++slot) {
        if (SendScintilla(SCI_INDICATORVALUEAT, static_cast<unsigned long>(INDIC_CONTAINER + slot),
                          static_cast<long>(pos)))
            return slot;
    }
    return -1;
}

std::pair<qint64, qint64> TextControl::visibleBytes() const {
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long last = first + SendScintilla(SCI_LINESONSCREEN);
    const long firstLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first));
    const long lastLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(last));
    return {SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine)),
            SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine))};
}

void TextControl::setLineNumbersShown(bool shown) {
    lineNumbersShown_ = shown;
    setMarginType(0, QsciScintilla::NumberMargin);
    lineNumberDigits_ = 0;
    fitLineNumberMargin();
}

void TextControl::fitLineNumberMargin() {
    if (!lineNumbersShown_) {
        setMarginWidth(0, 0);
        return;
    }
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    const int digits = std::max<int>(3, static_cast<int>(QString::number(lines).size()));
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    // One digit more than needed, as room beside the text.
    setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

int TextControl::zoomLevel() const {
    return static_cast<int>(SendScintilla(SCI_GETZOOM));
}

void TextControl::setZoomLevel(int level) {
    // The control's own range of zoom steps.
    SendScintilla(SCI_SETZOOM, static_cast<unsigned long>(std::clamp(level, -10, 20)));
    lineNumberDigits_ = 0;
    fitLineNumberMargin();
}

QPoint TextControl::caretLineColumn() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long column = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caret));
    return QPoint(static_cast<int>(column) + 1, static_cast<int>(line) + 1);
}

void TextControl::setWordWrap(bool on) {
    setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    SendScintilla(SCI_SETHSCROLLBAR, static_cast<unsigned long>(!on));
    // The scroll range grows with the widest line drawn so far rather than a fixed guess.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, static_cast<unsigned long>(!on));
}

bool TextControl::wordWrap() const {
    return wrapMode() != QsciScintilla::WrapNone;
}

bool TextControl::hasLineLongerThan(qint64 bytes) const {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (end - start > bytes)
            return true;
    }
    return false;
}

void TextControl::suspendLineIndex() {
    SendScintilla(SCI_RELEASELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
}

void TextControl::resumeLineIndex() {
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                  static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
}
