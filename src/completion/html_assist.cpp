/*
 * Ties the text control and the document to the HTML helpers: typing drives auto-closing and the
 * suggestion list, while caret moves and changes restart a 100 ms single-shot timer whose timeout
 * marks the tag at the caret and its partner. All positions are UTF-8 byte offsets into the page;
 * the helpers see only a window of bytes around the caret, and their results are shifted back by
 * the window's start. The facts are read once, on first need, and when that fails every feature
 * stays inactive after a single warning. shown_ and wordStart_ link the list showFor displays to
 * the edit onChosen makes.
 */
#include "completion/html_assist.h"

#include "completion/closing_tags.h"
#include "core/data_file.h"
#include "core/document.h"
#include "core/platform.h"
#include "core/text_control.h"

namespace {

// The part of the page [from, to) around `caret`, clamped to the page.
struct Window {
    qint64 from = 0;
    QByteArrayView bytes;
};

Window windowAround(const TextControl& text, qint64 caret, qint64 back, qint64 ahead) {
    // Both ends are clamped: caret 50 with back 200 gives from 0 and the bytes [0, 50).
    const qint64 from = std::max<qint64>(0, caret - back);
    const qint64 to = std::min(text.byteLength(), caret + ahead);
    return {from, QByteArrayView(text.rangeInPlace(from, to - from), to - from)};
}

} // namespace

HtmlAssist::HtmlAssist(const CommandContext& context, TextControl& text, QString factsPath,
                       QObject* parent)
    : QObject(parent), context_(context), text_(text), factsPath_(std::move(factsPath)) {
    connect(&context_.document, &Document::typed, this, &HtmlAssist::onTyped);
    connect(&text_, &TextControl::suggestionChosen, this, &HtmlAssist::onChosen);
    // One slot per outcome, so clearMarks can wipe each slot over the whole page.
    text_.defineMark(PairMark, QColor(0x3d, 0x8e, 0xd6));
    text_.defineMark(VoidMark, QColor(0x8a, 0x8a, 0x8a));
    text_.defineMark(UnmatchedMark, QColor(0xd6, 0x3d, 0x3d));
    // Once typing or moving pauses: finding a partner may read a megabyte each way, which a key
    // in the middle of a large page must not wait for (3 ms a key at 10 MB when done at once).
    marksTimer_.setSingleShot(true);
    marksTimer_.setInterval(100);
    connect(&marksTimer_, &QTimer::timeout, this, &HtmlAssist::markNow);
    connect(&text_, &TextControl::caretMoved, this, &HtmlAssist::scheduleMarks);
    connect(&context_.document, &Document::changed, this, &HtmlAssist::scheduleMarks);
}

Commands HtmlAssist::commands() {
    return {
        {.id = QStringLiteral("SuggestTags"),
         .menu = {QStringLiteral("mnuSuggestTags"), QStringLiteral("&Suggest Tags")},
         .run = [this] { suggesting_ = !suggesting_; },
         .checked = [this] { return suggesting_; }},
        {.id = QStringLiteral("ShowSuggestions"),
         .menu = {QStringLiteral("mnuShowSuggestions"), QStringLiteral("Show Suggestio&ns"),
                  QStringLiteral("Ctrl+Space")},
         .run = [this] { suggest(); }},
        {.id = QStringLiteral("AutoCloseTags"),
         .menu = {QStringLiteral("mnuAutoCloseTags"), QStringLiteral("Auto-&Close Tags")},
         .run = [this] { closingTags_ = !closingTags_; },
         .checked = [this] { return closingTags_; }},
        {.id = QStringLiteral("MatchingTag"),
         .menu = {QStringLiteral("mnuMatchingTag"), QStringLiteral("&Matching Tag"),
                  QStringLiteral("Ctrl+Shift+M")},
         .run = [this] { goToMatchingTag(); }},
    };
}

const HtmlFacts* HtmlAssist::facts() {
    // Set before reading, so a failed read is neither retried nor warned about twice; later calls
    // just return null.
    if (!factsTried_) {
        factsTried_ = true;
        const DataFileRead read = readDataFile(factsPath_, SmallDataFileBytes);
        const HtmlFactsRead parsed = parseHtmlFacts(QString::fromUtf8(read.bytes));
        // A file with no elements is treated as unreadable as well.
        if (read.status != DataFileRead::Status::Ok ||
            parsed.outcome != HtmlFactsRead::Outcome::Read || parsed.facts.elements.isEmpty()) {
            const QString why = read.status != DataFileRead::Status::Ok
                                    ? read.error
                                    : QStringLiteral("line %1 cannot be read").arg(parsed.line);
            context_.platform.messageBox(
                QStringLiteral("The HTML names for suggestions could not be read from %1: %2")
                    .arg(factsPath_, why),
                {}, Platform::Buttons::Ok, Platform::Icon::Warning);
            return nullptr;
        }
        facts_ = parsed.facts;
        // Kept as bytes, since the lexing and matching helpers work on the UTF-8 page.
        for (const QString& name : facts_->voidElements)
            voidElements_ << name.toLatin1();
    }
    return facts_ ? &*facts_ : nullptr;
}

void HtmlAssist::suggest() {
    text_.ensureCaretVisible();
    showFor(true);
}

void HtmlAssist::showFor(bool onDemand) {
    const HtmlFacts* known = facts();
    // With a selection no list is offered.
    if (!known || text_.hasSelection())
        return;
    const qint64 caret = text_.caretByte();
    const Window before = windowAround(text_, caret, ContextBytes, 0);
    const TagContext context = findTagContext(before.bytes);
    QList<QByteArray> open;
    if (context.place == TagContext::Place::EndTagName)
        open = openElements(before.bytes.first(context.wordStart - 2), voidElements_);
    // References are told apart by letter case (Aacute, aacute); markup names are not.
    const Qt::CaseSensitivity cs =
        context.place == TagContext::Place::Reference ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only the rows that go on with what was typed.
    const QString typed = QString::fromUtf8(before.bytes.sliced(context.wordStart));
    shown_.clear();
    QStringList rows;
    for (const Suggestion& row : suggestionsFor(context, *known, open)) {
        if (!row.row.startsWith(typed, cs))
            continue;
        shown_ << row;
        rows << row.row;
    }
    // Stored in page bytes for onChosen, which replaces from here to the caret.
    wordStart_ = before.from + context.wordStart;
    text_.showSuggestions(wordStart_, rows, cs == Qt::CaseInsensitive);
    // Only Ctrl+Space beeps when nothing could be shown; automatic lists stay silent.
    if (onDemand && !text_.suggestionsShown())
        context_.platform.beep();
}

void HtmlAssist::onTyped(qint64 pos, qint64 insertedLength) {
    if (text_.hasSelection())
        return;
    // A deletion, or a key that goes on with the word: the list shown follows what is typed.
    const qint64 caret = text_.caretByte();
    if (insertedLength == 0) {
        if (text_.suggestionsShown())
            showFor(false);
        return;
    }
    // One character typed: its last byte says what it was.
    if (insertedLength > 4 || caret != pos + insertedLength)
        return;
    // Only the last byte is read; for a multi-byte character it matches none of the cases below,
    // so a shown list is just filtered again.
    const char typed = text_.byteRange(caret - 1, 1).at(0);
    if (closingTags_ && (typed == '>' || typed == '/')) {
        closeTag(caret, typed);
        // After "</" the insertion moves the caret, which ends the handling; after ">" the caret
        // stays, so a shown list is still filtered.
        if (text_.caretByte() != caret)
            return;
    }
    if (!suggesting_)
        return;
    // Characters that can open a word the list offers: a tag or end tag name, a reference, an
    // attribute name or a value.
    switch (typed) {
    case '<':
    case '/':
    case '&':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '=':
    case '"':
    case '\'':
        break;
    default:
        if (text_.suggestionsShown())
            showFor(false);
        return;
    }
    const Window before = windowAround(text_, caret, ContextBytes, 0);
    const TagContext context = findTagContext(before.bytes);
    // Only where this character began a word the list offers.
    if (context.place == TagContext::Place::Text || context.wordStart != before.bytes.size() ||
        (typed == '/' && context.place != TagContext::Place::EndTagName))
        return;
    showFor(false);
}

void HtmlAssist::closeTag(qint64 caret, char typed) {
    if (!facts())
        return;
    const Window before = windowAround(text_, caret, ContextBytes, 0);
    // A few bytes after the caret are enough, as only the start of `after` is compared.
    const Window after = windowAround(text_, caret, 0, 256);
    const QByteArray insert = typed == '>'
                                  ? endTagForTypedBracket(before.bytes, after.bytes, voidElements_)
                                  : nameForTypedEndTag(before.bytes, after.bytes, voidElements_);
    if (insert.isEmpty())
        return;
    text_.hideCompletions();
    // After "</" the caret goes past the name and ">"; after ">" it stays before the end tag.
    const int step = typed == '/' ? int(insert.size()) : 0;
    context_.document.apply(Utf8Edit{caret, 0, insert, Caret::afterInsert(step)});
}

void HtmlAssist::onChosen(const QString& row) {
    const auto chosen = std::find_if(shown_.cbegin(), shown_.cend(),
                                     [&](const Suggestion& s) { return s.row == row; });
    if (chosen == shown_.cend())
        return;
    const qint64 caret = text_.caretByte();
    // The caret has moved back before where the word began, so the chosen row no longer fits.
    if (caret < wordStart_)
        return;
    const QString typed = QString::fromUtf8(text_.byteRange(wordStart_, caret - wordStart_));
    // At the page's end no byte follows, and 0 is passed instead.
    const QByteArray next = text_.byteRange(caret, std::min<qint64>(1, text_.byteLength() - caret));
    context_.document.apply(
        acceptedEdit(*chosen, wordStart_, caret, typed, next.isEmpty() ? 0 : next.at(0)),
        Document::Focus::ToText);
    shown_.clear();
}

void HtmlAssist::goToMatchingTag() {
    // Brings marked_ up to date at once, as the timer may still be pending.
    markNow();
    if (marked_.outcome != TagMatch::Outcome::Matched) {
        context_.platform.beep();
        return;
    }
    // One byte past the partner's "<" puts the caret inside it, so the second markNow marks the
    // same pair from the other side.
    const qint64 target = marked_.partner.from + 1;
    text_.placeCaretAtByte(target);
    markNow();
}

void HtmlAssist::scheduleMarks() {
    marksTimer_.start();
}

void HtmlAssist::clearMarks() {
    // The marks have moved with the text since they were made: cleared wherever they are now,
    // which costs the control as little for the whole page as for a part.
    if (marked_.outcome != TagMatch::Outcome::NotInTag) {
        for (int slot = 0; slot < TextControl::markSlots; ++slot)
            text_.clearMarks(slot, 0, text_.byteLength());
    }
    marked_ = {};
}

void HtmlAssist::markNow() {
    marksTimer_.stop();
    clearMarks();
    if (!facts() || text_.hasSelection())
        return;
    const qint64 caret = text_.caretByte();
    const Window around = windowAround(text_, caret, MatchBytes, MatchBytes);
    // The last two arguments tell matchTag whether the window reaches the page's start and end,
    // i.e. whether running out of bytes means running out of page.
    TagMatch match = matchTag(around.bytes, caret - around.from, voidElements_, around.from == 0,
                              around.from + around.bytes.size() == text_.byteLength());
    if (match.outcome == TagMatch::Outcome::NotInTag)
        return;
    // Window offsets become page offsets; the partner is set only when Matched.
    match.tag.from += around.from;
    if (match.outcome == TagMatch::Outcome::Matched)
        match.partner.from += around.from;
    switch (match.outcome) {
    case TagMatch::Outcome::Matched:
        text_.addMark(PairMark, match.tag.from, match.tag.length);
        text_.addMark(PairMark, match.partner.from, match.partner.length);
        break;
    case TagMatch::Outcome::Void:
        text_.addMark(VoidMark, match.tag.from, match.tag.length);
        break;
    // Every outcome other than Matched, Void and NotInTag is shown as unmatched.
    default:
        text_.addMark(UnmatchedMark, match.tag.from, match.tag.length);
        break;
    }
    marked_ = match;
}
