#include "core/text_control.h"

#include "core/desktop_fonts.h"
#include "core/text_accessible.h"
#include "core/text_control_surface.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPoint>

using Sci = QsciScintillaBase;

TextControl::TextControl(QWidget* parent) : QWidget(parent) {
    // Once the edit bookkeeping is set up: the widget reports changes from its first event.
    surface_ = new TextSurface(*this);
    setObjectName(QStringLiteral("Text1"));
    // After the widget's own accessibility is set up, so that the control's comes first.
    TextAccessible::install();
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setInputMethodHints(surface_->inputMethodHints());
    setSizePolicy(surface_->sizePolicy());
    configure();
    applyLexerColours();
    removeEditingKeys();
    // A family found behind the desktop's alias after the start replaces the one named at it.
    connect(&DesktopFonts::instance(), &DesktopFonts::changed, this, [this] {
        applyLexerColours();
        keepFixedFontWithoutLexer();
        lineNumberDigits_ = 0;
        fitLineNumberMargin();
    });
    connect(surface_, &Sci::SCN_UPDATEUI, this, [this](int) {
        emit viewUpdated();
        if (!QAccessible::isActive())
            return;
        QAccessibleTextCursorEvent event(this, utf16FromByte(caretByte()));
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
    connect(surface_, &Sci::SCN_MODIFIED, this,
            [this](int pos, int type, const char* text, int length, int, int, int, int, int, int) {
                onModified(pos, type, text, length);
            });
    connect(surface_, &QsciScintilla::cursorPositionChanged, this, [this](int line, int column) {
        caretPlacePos_ = surface_->SendScintilla(Sci::SCI_GETCURRENTPOS);
        caretPlace_ = QPoint(column + 1, line + 1);
        emit caretMoved();
    });
    connect(surface_, &Sci::SCN_ZOOM, this, [this] {
        // The margin's digits grow and shrink with the zoom.
        lineNumberDigits_ = 0;
        fitLineNumberMargin();
        emit zoomChanged(zoomLevel());
    });
    connect(surface_, &Sci::SCN_AUTOCCOMPLETED, this,
            [this](const char* word, int pos, int, int) { onCompleted(word, pos); });
    connect(surface_, qOverload<const char*, int>(&Sci::SCN_AUTOCSELECTION), this,
            [this](const char* row, int) { onListSelection(row); });
}

TextControl::~TextControl() = default;

void TextControl::configure() {
    TextSurface& s = *surface_;
    // Plain text needs no style byte beside each character, which halves the control's memory.
    const long document = s.SendScintilla(Sci::SCI_CREATEDOCUMENT, 0UL,
                                          static_cast<long>(Sci::SC_DOCUMENTOPTION_STYLES_NONE));
    s.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
    s.SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
    s.setUtf8(true);
    s.setFont(DesktopFonts::fixedFont());
    s.setWrapMode(QsciScintilla::WrapWord);
    // Wrapping asks for a layout cache of every line, which each keystroke then walks and
    // which holds several bytes per character; the lines on screen are enough.
    s.SendScintilla(Sci::SCI_SETLAYOUTCACHE, static_cast<unsigned long>(Sci::SC_CACHE_PAGE));
    // With annotations shown, every changed line is wrapped at once instead of when it comes
    // into view, which makes a large write take seconds.
    s.setAnnotationDisplay(QsciScintilla::AnnotationHidden);
    s.setMarginWidth(0, 0);
    s.setMarginWidth(1, 0);
    s.setMarginWidth(2, 0);
    s.SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(tabColumns));
    s.SendScintilla(Sci::SCI_SETHSCROLLBAR, 0UL);
    s.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    s.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    // Changes are observed just before they happen. The after-change notifications are
    // turned off: the widget's accessibility layer counts every character from the start of
    // the text on each of them, which makes typing slow in a large document.
    s.SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(Sci::SC_MOD_BEFOREINSERT |
                                                                         Sci::SC_MOD_BEFOREDELETE));
    s.SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX,
                    static_cast<unsigned long>(Sci::SC_LINECHARACTERINDEX_UTF16));
    s.SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(Sci::SC_EOL_CRLF));
    // Completion lists keep the order they are given in and are told apart by line ends.
    s.SendScintilla(Sci::SCI_AUTOCSETORDER, static_cast<unsigned long>(Sci::SC_ORDER_CUSTOM));
    s.SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>('\n'));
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
    QsciCommandSet* commands = surface_->standardCommands();
    for (QsciCommand::Command id : taken) {
        if (QsciCommand* command = commands->find(id)) {
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

// The control holds the focus, so the keyboard, the input method and the focus changes come
// here; the widget inside handles them as its own, and what it leaves goes on to the window.
bool TextControl::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
        return surface_->deliver(e);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        surface_->deliver(e);
        return QWidget::event(e);
    default:
        return QWidget::event(e);
    }
}

QVariant TextControl::inputMethodQuery(Qt::InputMethodQuery query) const {
    return surface_->answerInputMethod(query);
}

void TextControl::contextMenuEvent(QContextMenuEvent* e) {
    showContextMenu(e->globalPos());
}

void TextControl::showContextMenu(const QPoint& globalPos) {
    if (contextActions_.isEmpty())
        return;
    QMenu menu(this);
    for (QAction* action : contextActions_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    menu.exec(globalPos);
}

void TextControl::resizeEvent(QResizeEvent*) {
    surface_->setGeometry(rect());
}

QSize TextControl::sizeHint() const {
    return surface_->sizeHint();
}

QSize TextControl::minimumSizeHint() const {
    return surface_->minimumSizeHint();
}

QWidget* TextControl::viewport() const {
    return surface_->viewport();
}

qint64 TextControl::byteLength() const {
    return surface_->SendScintilla(Sci::SCI_GETTEXTLENGTH);
}

int TextControl::utf16FromByte(qint64 pos) const {
    const TextSurface& s = *surface_;
    const long line = s.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long lineStart =
        s.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        s.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                        static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF16));
    return static_cast<int>(lineIndex + s.SendScintilla(Sci::SCI_COUNTCODEUNITS,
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
    const TextSurface& s = *surface_;
    const long line =
        s.SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                        static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart =
        s.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineIndex =
        s.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                        static_cast<long>(Sci::SC_LINECHARACTERINDEX_UTF16));
    const long units = offset - lineIndex;
    const long pos = s.SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS,
                                     static_cast<unsigned long>(lineStart), units);
    if (pos > lineStart || units == 0)
        return pos;
    // The offset falls between the two halves of a surrogate pair: stay before the character.
    return s.SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS,
                           static_cast<unsigned long>(lineStart), units - 1);
}

const char* TextControl::bytes() const {
    return reinterpret_cast<const char*>(surface_->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
}

const char* TextControl::rangeInPlace(qint64 pos, qint64 length) const {
    return reinterpret_cast<const char*>(surface_->SendScintilla(
        Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(pos), static_cast<long>(length)));
}

QByteArray TextControl::byteRange(qint64 pos, qint64 length) const {
    if (length <= 0)
        return {};
    return QByteArray(rangeInPlace(pos, length), length);
}

void TextControl::replaceBytes(qint64 pos, qint64 length, QByteArrayView bytes) {
    surface_->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(pos),
                            static_cast<long>(pos + length));
    // The widget asks for a text pointer even when nothing is inserted.
    surface_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()),
                            bytes.isNull() ? "" : bytes.constData());
}

void TextControl::reserveBytes(qint64 size) {
    surface_->SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(size));
}

void TextControl::setTypedLineEnd(const QString& lineEnd) {
    int mode = Sci::SC_EOL_CRLF;
    if (lineEnd == QLatin1String("\n"))
        mode = Sci::SC_EOL_LF;
    else if (lineEnd == QLatin1String("\r"))
        mode = Sci::SC_EOL_CR;
    surface_->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

qint64 TextControl::selectionStartByte() const {
    return surface_->SendScintilla(Sci::SCI_GETSELECTIONSTART);
}

qint64 TextControl::selectionEndByte() const {
    return surface_->SendScintilla(Sci::SCI_GETSELECTIONEND);
}

qint64 TextControl::caretByte() const {
    return surface_->SendScintilla(Sci::SCI_GETCURRENTPOS);
}

bool TextControl::hasSelection() const {
    return !surface_->SendScintilla(Sci::SCI_GETSELECTIONEMPTY);
}

void TextControl::selectBytes(qint64 anchor, qint64 caret) {
    surface_->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor),
                            static_cast<long>(caret));
}

void TextControl::placeCaretAtByte(qint64 pos) {
    surface_->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

void TextControl::ensureCaretVisible() {
    surface_->ensureCursorVisible();
}

QRect TextControl::characterRectAt(qint64 pos) const {
    const TextSurface& s = *surface_;
    const auto at = static_cast<long>(pos);
    const long x = s.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at);
    const long y = s.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at);
    const long next = s.SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(at));
    const long nextX = s.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, next);
    const long line = s.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at));
    const long height = s.SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
    return QRect(QPoint(int(x), int(y)), QSize(int(std::max(1L, nextX - x)), int(height)));
}

qint64 TextControl::byteAtPoint(const QPoint& point) const {
    return surface_->SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE,
                                   static_cast<unsigned long>(point.x()),
                                   static_cast<long>(point.y()));
}

void TextControl::scrollToBytes(qint64 start, qint64 end) {
    surface_->SendScintilla(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(end),
                            static_cast<long>(start));
}
