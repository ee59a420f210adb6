#include "app/html_colouring.h"

#include "core/document.h"
#include "core/text_control.h"

#include <Qsci/qscilexerhtml.h>

#include <QFontDatabase>
#include <QPalette>

namespace {

struct StyleColour {
    int style;
    const char* light;
    const char* dark;
};

// Tags, attributes, values, entities and comments, and the script inside a page; each in a
// colour that stands out from the palette's text on a light and on a dark base.
constexpr StyleColour styleColours[] = {
    {QsciLexerHTML::Tag, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::UnknownTag, "#a0207a", "#e08ad0"},
    {QsciLexerHTML::XMLTagEnd, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::Attribute, "#7a3e00", "#ffc66d"},
    {QsciLexerHTML::UnknownAttribute, "#7a3e00", "#ffc66d"},
    {QsciLexerHTML::HTMLNumber, "#0a7a5a", "#7ed6b5"},
    {QsciLexerHTML::HTMLDoubleQuotedString, "#a31515", "#f29b7c"},
    {QsciLexerHTML::HTMLSingleQuotedString, "#a31515", "#f29b7c"},
    {QsciLexerHTML::HTMLValue, "#a31515", "#f29b7c"},
    {QsciLexerHTML::OtherInTag, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::HTMLComment, "#3b7a28", "#8cc97a"},
    {QsciLexerHTML::SGMLComment, "#3b7a28", "#8cc97a"},
    {QsciLexerHTML::Entity, "#8a2be2", "#c9a0ff"},
    {QsciLexerHTML::SGMLDefault, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::SGMLCommand, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::CDATA, "#7a3e00", "#ffc66d"},
    {QsciLexerHTML::Script, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::JavaScriptStart, "#1f3fbf", "#6fa8ff"},
    {QsciLexerHTML::JavaScriptComment, "#3b7a28", "#8cc97a"},
    {QsciLexerHTML::JavaScriptCommentDoc, "#3b7a28", "#8cc97a"},
    {QsciLexerHTML::JavaScriptCommentLine, "#3b7a28", "#8cc97a"},
    {QsciLexerHTML::JavaScriptNumber, "#0a7a5a", "#7ed6b5"},
    {QsciLexerHTML::JavaScriptKeyword, "#7a1fa0", "#d08cf0"},
    {QsciLexerHTML::JavaScriptDoubleQuotedString, "#a31515", "#f29b7c"},
    {QsciLexerHTML::JavaScriptSingleQuotedString, "#a31515", "#f29b7c"},
    {QsciLexerHTML::JavaScriptUnclosedString, "#a31515", "#f29b7c"},
    {QsciLexerHTML::JavaScriptRegex, "#a31515", "#f29b7c"},
};

const QString largePage = QStringLiteral("No colouring: large page");

} // namespace

HtmlColouring::HtmlColouring(TextControl& text, Document& document, QObject* parent)
    : QObject(parent), text_(text), document_(document), lexer_(new QsciLexerHTML(this)) {
    setObjectName(QStringLiteral("HtmlColouring"));
    applyPalette();
    text_.setColouringLexer(lexer_);
    text_.setStyleBytesKept(document_.byteLength() <= sizeLimit);
    connect(&document_, &Document::changed, this, &HtmlColouring::textChanged);
    connect(&document_, &Document::aboutToGrow, this, &HtmlColouring::beforeLargeText);
}

bool HtmlColouring::active() const {
    return enabled_ && text_.keepsStyleBytes();
}

void HtmlColouring::setEnabled(bool on) {
    enabled_ = on;
    update(document_.byteLength() > sizeLimit);
}

void HtmlColouring::beforeLargeText(qint64 bytes) {
    if (bytes > sizeLimit)
        update(true);
}

void HtmlColouring::textChanged() {
    // Asked on every keystroke: only a page that lost its colouring to its size is looked at.
    if (!enabled_ || text_.keepsStyleBytes() || document_.byteLength() > sizeLimit)
        return;
    // Once the change is over, not inside the change handler.
    QMetaObject::invokeMethod(
        this, [this] { update(document_.byteLength() > sizeLimit); }, Qt::QueuedConnection);
}

void HtmlColouring::update(bool tooLarge) {
    text_.setStyleBytesKept(enabled_ && !tooLarge);
    setNotice(enabled_ && tooLarge ? largePage : QString());
}

void HtmlColouring::setNotice(const QString& notice) {
    if (notice == notice_)
        return;
    notice_ = notice;
    emit noticeChanged(notice_);
}

void HtmlColouring::applyPalette() {
    const QPalette palette = text_.palette();
    const QColor base = palette.color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    lexer_->setDefaultPaper(base);
    lexer_->setPaper(base, -1);
    lexer_->setDefaultColor(palette.color(QPalette::Text));
    lexer_->setColor(palette.color(QPalette::Text), -1);
    for (const StyleColour& colour : styleColours)
        lexer_->setColor(QColor(QString::fromLatin1(dark ? colour.dark : colour.light)),
                         colour.style);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer_->setDefaultFont(fixed);
    lexer_->setFont(fixed, -1);
}
