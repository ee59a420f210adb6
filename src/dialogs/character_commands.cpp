/*
 * Wraps the selection in the tags the character dialog asks for. characterTags builds a nested
 * pair of tag strings from a CharacterFormat, and characterFormatEdit turns that pair into one
 * document edit. CharacterCommands offers the menu command that shows the dialog; OK applies the
 * format, hides the dialog and raises the main window.
 */
#include "dialogs/character_commands.h"

#include "core/document.h"
#include "core/text_helpers.h"
#include "dialogs/character_dialog.h"

// Outermost first. "Menu" nests in the place its box has in the right column, between "Keys"
// and "Sample", so "Sample" stays innermost.
const CharacterEffect characterEffects[10] = {
    {"chk_Blinking", "<blink>", "</blink>"},
    {"chk_Strikethru", "<strike>", "</strike>"},
    {"chk_Address", "<address>", "</address>"},
    {"chk_BlockQuote", "<blockquote>", "</blockquote>"},
    {"chk_Cite", "<cite>", "</cite>"},
    {"chk_Code", "<code>", "</code>"},
    {"chk_Dir", "<dir>", "</dir>"},
    {"chk_Keyboard", "<kbd>", "</kbd>"},
    {"chk_Menu", "<menu>", "</menu>"},
    {"chk_Sample", "<samp>", "</samp>"},
};

TagPair characterTags(const CharacterFormat& format) {
    TagPair tags;
    const auto add = [&tags](const QString& open, const QString& close) {
        tags.open += open;
        // Closing tags are prepended so they close in the reverse of the opening order. Size 3
        // with centring gives "<font size= 3><center>" and "</center></font>".
        tags.close.prepend(close);
    };
    bool centred = false;
    if (format.heading > 0) {
        const QString level = QString::number(format.heading);
        // A centred heading carries ALIGN=CENTER itself, so the centred flag set below stops a
        // separate <center> pair from being added.
        const QString attribute = format.centered ? QStringLiteral(" ALIGN=CENTER") : QString();
        add(QStringLiteral("<h") + level + attribute + QLatin1Char('>'),
            QStringLiteral("</h") + level + QLatin1Char('>'));
        centred = format.centered;
    } else {
        const double size = leadingNumber(format.fontSize);
        // Only sizes strictly between 1 and 10 give a font tag, and only without a heading. A
        // typed "3pt" is read through its leading number as 3, which markupNumber writes as " 3".
        if (size > 1 && size < 10)
            add(QStringLiteral("<font size=") + markupNumber(size) + QLatin1Char('>'),
                QStringLiteral("</font>"));
    }
    if (format.centered && !centred)
        add(QStringLiteral("<center>"), QStringLiteral("</center>"));
    for (const CharacterEffect& effect : characterEffects) {
        // Effects are matched by box name and added in table order, not in ticking order, so the
        // nesting is always the table's.
        if (format.effects.contains(QLatin1String(effect.box)))
            add(QString::fromLatin1(effect.open), QString::fromLatin1(effect.close));
    }
    return tags;
}

TextEdit characterFormatEdit(int selStart, const QString& selection, const TagPair& tags) {
    // The edit replaces the selection's length from selStart. The caret offset handed to
    // afterInsert is the length of the opening tags.
    return {selStart, static_cast<int>(selection.size()), tags.open + selection + tags.close,
            Caret::afterInsert(static_cast<int>(tags.open.size()))};
}

CharacterCommands::CharacterCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), character_([this] {
          // The dialog's OK is routed to applyFormat with this same dialog, which then reads the
          // format from it.
          auto* dialog = new CharacterDialog(&context_.window);
          connect(dialog, &CharacterDialog::okPressed, this,
                  [this, dialog] { applyFormat(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("CharacterCommands"));
}

Commands CharacterCommands::commands() {
    return {{.id = QStringLiteral("TextStyles"),
             .menu = {QStringLiteral("mnuTextStyles"), QStringLiteral("&Character...")},
             .run = [this] { showCharacterDialog(); }}};
}

void CharacterCommands::showCharacterDialog() {
    dialogs::showModeless(character_.get());
}

void CharacterCommands::applyFormat(CharacterDialog& dialog) {
    Document& doc = context_.document;
    const int selStart = doc.selStart();
    const TagPair tags = characterTags(dialog.format());
    // With nothing to wrap the text stays as it is, and so does its saved state.
    if (tags.open.isEmpty())
        doc.setSelStart(selStart);
    else
        doc.apply(characterFormatEdit(selStart, doc.selText(), tags));
    // The dialog is hidden and the main window raised whether or not an edit was made.
    dialog.hide();
    dialogs::bringToFront(context_.window);
}
