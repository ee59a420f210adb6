/*
 * Turns the tag scans into the Select Tag, Erase Tag and Jump to Anchor commands. Each method
 * reads the document text and caret, runs one scan and turns its outcome into a selection, an
 * applied edit, or a beep with an optional message.
 */
#include "core/document.h"
#include "core/platform.h"
#include "navigation/navigation_commands.h"
#include "navigation/tag_scan.h"

TagCommands::TagCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("TagCommands"));
}

Commands TagCommands::commands() {
    return {
        {.id = QStringLiteral("SelectTag"),
         .menu = {QStringLiteral("mnuSelectTag"), QStringLiteral("&Select Tag"),
                  QStringLiteral("F2")},
         .run = [this] { selectTag(); }},
        {.id = QStringLiteral("EraseTag"),
         .menu = {QStringLiteral("mnuEraseTag"), QStringLiteral("&Erase Tag"),
                  QStringLiteral("Alt+Backspace")},
         .button = {QStringLiteral("btn_EraseTag"), QStringLiteral("Erases tag")},
         .help = HelpMode::topic(QStringLiteral("TagErase")),
         .run = [this] { eraseTag(); }},
        {.id = QStringLiteral("JumpAnchor"),
         .menu = {QStringLiteral("mnuJumpAnchor"), QStringLiteral("&Jump to Anchor"),
                  QStringLiteral("Ctrl+J")},
         .run = [this] { jumpToAnchor(); }},
    };
}

void TagCommands::selectTag() {
    Document& doc = context_.document;
    Platform& platform = context_.platform;
    // The scan ignores the selection length, so only the caret offset decides which tag is found.
    const TagSelection found = ::selectTag(doc.text(), doc.selStart());
    if (found.outcome == TagSelection::Outcome::NoOpenBracket) {
        platform.beep();
        platform.messageBox(QStringLiteral("Open tag character (<) not found."));
        return;
    }
    // The caret moves to the "<" before the ">" check, so a tag with no end still leaves the caret
    // at its start, with no length selected.
    doc.setSelStart(found.start);
    if (found.outcome == TagSelection::Outcome::NoCloseBracket) {
        platform.beep();
        platform.messageBox(QStringLiteral("Close tag character (>) not found."));
        return;
    }
    doc.setSelLength(found.length);
}

void TagCommands::eraseTag() {
    Document& doc = context_.document;
    Platform& platform = context_.platform;
    const TagErasure result = ::eraseTag(doc.text(), doc.selStart());
    // The scan decides whether applying the erasure moves the keyboard focus to the text.
    const Document::Focus focus =
        result.focusText ? Document::Focus::ToText : Document::Focus::Keep;
    switch (result.outcome) {
    case TagErasure::Outcome::Erased:
        doc.apply(result.edit, focus);
        return;
    case TagErasure::Outcome::NoBeginning:
        platform.beep();
        platform.messageBox(QStringLiteral("This tag has no beginning!!!"));
        return;
    case TagErasure::Outcome::NoEnd:
        platform.beep();
        platform.messageBox(QStringLiteral("This tag has no end!!!"));
        return;
    case TagErasure::Outcome::NotInTag:
        platform.beep();
        return;
    // NoBracket's edit starts at the caret offset, clamped to the text, so focusing the text and
    // setting that start puts the caret back where the command found it.
    case TagErasure::Outcome::NoBracket:
        platform.beep();
        doc.focusText();
        doc.setSelStart(result.edit.from);
        return;
    }
}

void TagCommands::jumpToAnchor() {
    Document& doc = context_.document;
    const std::optional<int> target = anchorTarget(doc.text(), doc.selStart());
    if (!target) {
        context_.platform.beep();
        return;
    }
    // The caret lands just after the opening quote of the matching name, with no selection length
    // set.
    doc.setSelStart(*target);
}
