/*
 * Registers one command that shows the Entitler dialog modelessly; pressing OK there runs a batch
 * over the whole document. The batch splits the document around its selection, converts only the
 * selection when a local choice is set, can swap every <hr> and <li> tag for an image tag at a URL
 * the user types, writes the result back as the whole text and then, if asked, runs the tag
 * checker over it. The dialog is built only when first shown, by the factory handed to entitler_.
 */
#include "checking/stickler_commands.h"

#include "checking/entitler_dialog.h"
#include "checking/stickler.h"
#include "core/document.h"
#include "core/platform.h"

namespace {

const QString dialogTitle = QStringLiteral("Entitler 2.0");

} // namespace

SticklerCommands::SticklerCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), entitler_([this] {
          auto* dialog = new EntitlerDialog(&context_.window);
          connect(dialog, &EntitlerDialog::okPressed, this, [this, dialog] { runBatch(*dialog); });
          connect(dialog, &EntitlerDialog::discarded, this, [this] { entitler_.release(); });
          return dialog;
      }) {
    setObjectName(QStringLiteral("SticklerCommands"));
}

Commands SticklerCommands::commands() {
    return {
        {.id = QStringLiteral("Stickler"),
         .menu = {QStringLiteral("mnuStickler"), QStringLiteral("&Stickler"), QStringLiteral("F7")},
         .run = [this] { showStickler(); }},
    };
}

void SticklerCommands::showStickler() {
    dialogs::showModeless(entitler_.get());
}

QString SticklerCommands::convertLocally(const SticklerChoices& choices) {
    Document& doc = context_.document;
    Platform& platform = context_.platform;
    // Every path below rebuilds the result from head, selection and tail, so the caller always
    // gets a whole document's text back.
    const EditPieces pieces = doc.editSplit();
    if (!choices.anyLocal())
        return pieces.head + pieces.selection + pieces.tail;
    // Local choices need a selection to work on.
    if (pieces.selection.isEmpty()) {
        platform.messageBox(
            QStringLiteral("Local checks require highlighted area.  Aborting local checks..."),
            dialogTitle);
        // The selection is empty here, so head + tail is still the whole text; only the local
        // conversions are skipped.
        return pieces.head + pieces.tail;
    }
    // The question is asked only when Forbidden is chosen, and any answer other than No counts as
    // consent.
    const bool entities =
        choices.forbidden &&
        platform.messageBox(QStringLiteral("Forbidden Characters will change all ASCII characters "
                                           "(<>&#%) to their HTML equivalents.  Are you sure?"),
                            dialogTitle, Platform::Buttons::YesNo,
                            Platform::Icon::Question) != Platform::Answer::No;
    // The letter case choice still applies when the user declines the entity conversion.
    return pieces.head + convertSelection(pieces.selection, entities, choices.letterCase) +
           pieces.tail;
}

void SticklerCommands::runBatch(EntitlerDialog& dialog) {
    const SticklerChoices choices = dialog.choices();
    Platform& platform = context_.platform;
    // Replacements below act on the whole converted text, not only on the selection; <hr> is
    // handled before <li>, each after its own prompt.
    QString text = convertLocally(choices);
    if (choices.ruleToImage) {
        const QString url = platform.inputBox(
            QStringLiteral("Enter the image url to substitute for <hr>:"), dialogTitle);
        text = replaceTags(text, QLatin1StringView("<hr>"), imageInPlaceOf(url));
    }
    if (choices.listItemToImage) {
        const QString url = platform.inputBox(
            QStringLiteral("Enter the image url to substite for <li>:"), dialogTitle);
        text = replaceTags(text, QLatin1StringView("<li>"), imageInPlaceOf(url));
    }
    Document& doc = context_.document;
    // Written before the check, so the caret the checker sets marks the tag in the text shown.
    doc.apply(TextEdit::wholeText(doc.length(), text, Caret::none()));
    // The checker reads the text as just written, and the dialog is hidden only after its messages
    // are dismissed.
    if (choices.formatChecker)
        reportCheck(text);
    dialog.hide();
}

void SticklerCommands::reportCheck(const QString& text) {
    const TagCheck check = checkTags(text);
    Platform& platform = context_.platform;
    // At most one stop is reported: the caret is moved to the offending tag before its message
    // shows.
    if (check.stop != TagCheck::Stop::None) {
        context_.document.setSelStart(check.caret);
        platform.messageBox(check.stop == TagCheck::Stop::NestedHeadings
                                ? QStringLiteral("Nested Headings")
                                : QStringLiteral("Tag has no ending character."));
    }
    // Each unclosed element gets its own message box, whether or not a stop was reported.
    for (const QString& message : check.unclosed)
        platform.messageBox(message);
}
