/*
 * Builds the view around the text control: the HTML and CSS colourings, the status area at the
 * right end of the hint line, line numbers and wrap markers. Signals keep the status area current
 * with the caret position and with the file's name, dirty state, encoding, line end and encoding
 * notice. commands() hands out the colouring and line-number toggles and the zoom steps. An event
 * filter on the control reapplies all colours when its palette changes.
 */
#include "app/editor_view.h"

#include "app/css_colouring.h"
#include "app/hint_panel.h"
#include "app/html_colouring.h"
#include "app/status_area.h"
#include "core/document.h"
#include "core/text_control.h"
#include "files/document_commands.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>

namespace {

QString encodingName(const FileFormat& format) {
    QString name;
    switch (format.encoding) {
    case FileFormat::Encoding::Utf8:
        name = QStringLiteral("UTF-8");
        break;
    case FileFormat::Encoding::Windows1252:
        name = QStringLiteral("Windows-1252");
        break;
    case FileFormat::Encoding::Utf16LE:
        name = QStringLiteral("UTF-16 LE");
        break;
    case FileFormat::Encoding::Utf16BE:
        name = QStringLiteral("UTF-16 BE");
        break;
    case FileFormat::Encoding::Utf32LE:
        name = QStringLiteral("UTF-32 LE");
        break;
    case FileFormat::Encoding::Utf32BE:
        name = QStringLiteral("UTF-32 BE");
        break;
    }
    // UTF-16 and UTF-32 are only recognised by their mark, so only UTF-8's is worth telling.
    if (format.byteOrderMark && format.encoding == FileFormat::Encoding::Utf8)
        name += QStringLiteral(" BOM");
    return name;
}

} // namespace

// css_ takes *colouring_, so colouring_ must be built first; the members are declared in that
// order, which makes this hold.
EditorView::EditorView(TextControl& text, Document& document, DocumentFiles& files,
                       HintPanel& hintLine, QObject* parent)
    : QObject(parent), text_(text), document_(document), files_(files),
      colouring_(new HtmlColouring(text, document, this)),
      css_(new CssColouring(text, document, *colouring_, this)),
      status_(new StatusArea(&hintLine)) {
    setObjectName(QStringLiteral("EditorView"));
    // The hint keeps the line's left part; the status area sits at its right end.
    auto* line = new QHBoxLayout(&hintLine);
    line->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the free width, so the status area keeps its own width at the right end.
    line->addStretch(1);
    line->addWidget(status_);

    text_.setLineNumbersShown(true);
    text_.setWrapMarkersShown(true);
    // The colourings took the palette as they were made.
    applyViewColours();
    // Lets palette changes of the control recolour everything through eventFilter.
    text_.installEventFilter(this);

    connect(colouring_, &HtmlColouring::noticeChanged, status_, [this](const QString& notice) {
        status_->setNotice(QStringLiteral("colouring"), notice);
    });
    // The line-number margin is refitted after every change of the text.
    connect(&document_, &Document::changed, &text_, &TextControl::fitLineNumberMargin);
    connect(&text_, &TextControl::caretMoved, this, &EditorView::showPosition);
    connect(&document_, &Document::dirtyChanged, this, &EditorView::showFile);
    connect(&files_, &DocumentFiles::fileChanged, this, &EditorView::showFile);
    showPosition();
    showFile();
}

Commands EditorView::commands() {
    return {
        {.id = QStringLiteral("SyntaxColoring"),
         .menu = {QStringLiteral("mnuSyntaxColoring"), QStringLiteral("Syntax &Coloring")},
         .run =
             [this] {
                 colouring_->setEnabled(!colouring_->enabled());
                 // The CSS colouring is repainted over the visible text whichever way the toggle
                 // went.
                 css_->paintVisible();
             },
         .checked = [this] { return colouring_->enabled(); }},
        {.id = QStringLiteral("LineNumbers"),
         .menu = {QStringLiteral("mnuLineNumbers"), QStringLiteral("&Line Numbers")},
         .run = [this] { text_.setLineNumbersShown(!text_.lineNumbersShown()); },
         .checked = [this] { return text_.lineNumbersShown(); }},
        {.id = QStringLiteral("ZoomIn"),
         .menu = {QStringLiteral("mnuZoomIn"), QStringLiteral("Zoom &In"),
                  QStringLiteral("Ctrl++; Ctrl+=")},
         .run = [this] { zoomIn(); }},
        {.id = QStringLiteral("ZoomOut"),
         .menu = {QStringLiteral("mnuZoomOut"), QStringLiteral("Zoom &Out"),
                  QStringLiteral("Ctrl+-")},
         .run = [this] { zoomOut(); }},
        {.id = QStringLiteral("ZoomReset"),
         .menu = {QStringLiteral("mnuZoomReset"), QStringLiteral("&Reset Zoom"),
                  QStringLiteral("Ctrl+0")},
         .run = [this] { resetZoom(); }},
    };
}

void EditorView::zoomIn() {
    text_.setZoomLevel(text_.zoomLevel() + 1);
}

void EditorView::zoomOut() {
    text_.setZoomLevel(text_.zoomLevel() - 1);
}

void EditorView::resetZoom() {
    text_.setZoomLevel(0);
}

void EditorView::showPosition() {
    const QPoint at = text_.caretLineColumn();
    // The point carries the line in y and the column in x.
    status_->setPosition(at.y(), at.x());
}

void EditorView::showFile() {
    const QString& path = files_.documentPath();
    // With no path the name is empty, and the tooltip shows the full path.
    status_->setFile(path.isEmpty() ? QString() : QFileInfo(path).fileName(),
                     document_.documentDirty());
    status_->setToolTip(path);
    status_->setEncoding(encodingName(files_.format()));
    status_->setLineEnd(document_.lineEnd());
    // The file was read as the rule says, but the user may have expected UTF-8: where it broke.
    const qint64 notUtf8 = files_.format().notUtf8Line;
    status_->setNotice(
        QStringLiteral("encoding"),
        notUtf8 > 0 ? QStringLiteral("Not UTF-8 (line %1): read as Windows-1252").arg(notUtf8)
                    : QString());
}

void EditorView::applyPalette() {
    // Both colourings take the new palette before the control's own colours are set from it.
    colouring_->applyPalette();
    css_->applyPalette();
    applyViewColours();
}

void EditorView::applyViewColours() {
    const QPalette palette = text_.palette();
    ViewColours colours;
    colours.text = palette.color(QPalette::Text);
    colours.paper = palette.color(QPalette::Base);
    // The caret takes the text colour, the margin the window colour and its numbers the
    // placeholder colour.
    colours.caret = palette.color(QPalette::Text);
    colours.selection = palette.color(QPalette::Highlight);
    colours.selectedText = palette.color(QPalette::HighlightedText);
    colours.margin = palette.color(QPalette::Window);
    colours.marginText = palette.color(QPalette::PlaceholderText);
    text_.setViewColours(colours);
}

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &text_ && event->type() == QEvent::PaletteChange)
        applyPalette();
    // Returns the base result rather than true, so the palette change still reaches the control.
    return QObject::eventFilter(watched, event);
}
