#include "core/document.h"
#include "core/platform.h"
#include "navigation/navigation_commands.h"
#include "navigation/text_replace.h"

namespace {

const QString searchPrompt = QStringLiteral("Enter search string");

} // namespace

SearchCommands::SearchCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("SearchCommands"));
}

Commands SearchCommands::commands() {
    return {
        {.id = QStringLiteral("Find"),
         .menu = {QStringLiteral("mnuFind"), QStringLiteral("&Find"), QStringLiteral("Ctrl+F")},
         .run = [this] { find(); }},
        {.id = QStringLiteral("FindNext"),
         .menu = {QStringLiteral("mnuFindNext"), QStringLiteral("Find &Next"),
                  QStringLiteral("F3")},
         .run = [this] { findNext(); }},
        {.id = QStringLiteral("Replace"),
         .menu = {QStringLiteral("mnuSearchReplace"), QStringLiteral("&Replace"),
                  QStringLiteral("Ctrl+H")},
         .run = [this] { replace(); }},
    };
}

bool SearchCommands::selectNext() {
    Document& doc = context_.document;
    const qsizetype found = doc.text().indexOf(findText_, doc.selStart() + doc.selLength());
    if (found < 0)
        return false;
    doc.setSelStart(static_cast<int>(found));
    doc.setSelLength(static_cast<int>(findText_.size()));
    return true;
}

void SearchCommands::find() {
    findText_ = context_.platform.inputBox(searchPrompt);
    if (findText_.isEmpty())
        return;
    selectNext();
}

void SearchCommands::findNext() {
    if (findText_.isEmpty())
        return;
    if (!selectNext())
        context_.platform.messageBox(QLatin1Char('"') + findText_ +
                                     QStringLiteral("\" not found!"));
}

void SearchCommands::replace() {
    Platform& platform = context_.platform;
    findText_ = platform.inputBox(searchPrompt);
    const QString replacement = platform.inputBox(QStringLiteral("Enter string to replace ") +
                                                  findText_ + QStringLiteral(" with"));
    if (findText_.isEmpty())
        return;
    // Cancel on the second box ends Replace; only an empty answer given with OK deletes.
    if (replacement.isNull()) {
        findText_.clear();
        return;
    }
    // The search runs over the control's own UTF-8 text, read in place.
    Document& doc = context_.document;
    const QByteArray text = doc.textBytesInPlace();
    const QByteArray find = findText_.toUtf8();
    const QByteArray with = replacement.toUtf8();
    // A result the document cannot hold is refused before it is built.
    if (!doc.fits(text.size() + (with.size() - find.size()) * countOccurrences(text, find))) {
        findText_.clear();
        return;
    }
    ByteReplacement result =
        replaceAllBytes(text, doc.byteOfOffset(doc.selStart() + doc.selLength()), find, with);
    // The whole Replace is one change: Undo takes all of it back, and a second Undo does it again.
    if (result.count > 0 &&
        !doc.apply(Utf8Edit{0, doc.byteLength(), std::move(result.text), Caret::none()})) {
        findText_.clear();
        return;
    }
    platform.messageBox(QStringLiteral("Operation complete."));
    findText_.clear();
}
