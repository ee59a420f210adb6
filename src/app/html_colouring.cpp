#include "app/html_colouring.h"

#include "app/theme_colours.h"
#include "core/document.h"
#include "core/text_control.h"

#include <Qsci/qscilexerhtml.h>

#include <QFontDatabase>
#include <QPalette>

namespace {

struct StyleColour {
    int style;
    ThemeColour colour;
};

// Tags, attributes, values, entities and comments, and the script inside a page.
constexpr StyleColour styleColours[] = {
    {QsciLexerHTML::Tag, theme::tag},
    {QsciLexerHTML::UnknownTag, theme::unknownTag},
    {QsciLexerHTML::XMLTagEnd, theme::tag},
    {QsciLexerHTML::Attribute, theme::attribute},
    {QsciLexerHTML::UnknownAttribute, theme::attribute},
    {QsciLexerHTML::HTMLNumber, theme::number},
    {QsciLexerHTML::HTMLDoubleQuotedString, theme::value},
    {QsciLexerHTML::HTMLSingleQuotedString, theme::value},
    {QsciLexerHTML::HTMLValue, theme::value},
    {QsciLexerHTML::OtherInTag, theme::tag},
    {QsciLexerHTML::HTMLComment, theme::comment},
    {QsciLexerHTML::SGMLComment, theme::comment},
    {QsciLexerHTML::Entity, theme::entity},
    {QsciLexerHTML::SGMLDefault, theme::tag},
    {QsciLexerHTML::SGMLCommand, theme::tag},
    {QsciLexerHTML::CDATA, theme::attribute},
    {QsciLexerHTML::Script, theme::tag},
    {QsciLexerHTML::JavaScriptStart, theme::tag},
    {QsciLexerHTML::JavaScriptComment, theme::comment},
    {QsciLexerHTML::JavaScriptCommentDoc, theme::comment},
    {QsciLexerHTML::JavaScriptCommentLine, theme::comment},
    {QsciLexerHTML::JavaScriptNumber, theme::number},
    {QsciLexerHTML::JavaScriptKeyword, theme::keyword},
    {QsciLexerHTML::JavaScriptDoubleQuotedString, theme::value},
    {QsciLexerHTML::JavaScriptSingleQuotedString, theme::value},
    {QsciLexerHTML::JavaScriptUnclosedString, theme::value},
    {QsciLexerHTML::JavaScriptRegex, theme::value},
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
    lexer_->setDefaultPaper(base);
    lexer_->setPaper(base, -1);
    lexer_->setDefaultColor(palette.color(QPalette::Text));
    lexer_->setColor(palette.color(QPalette::Text), -1);
    for (const StyleColour& style : styleColours)
        lexer_->setColor(style.colour.on(palette), style.style);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer_->setDefaultFont(fixed);
    lexer_->setFont(fixed, -1);
}
