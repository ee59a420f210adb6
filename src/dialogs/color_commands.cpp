/*
 * Writes the colour dialog's choices into the page's BODY tag. colorValue and bodyTag build a
 * fresh tag from PageColors. bodyTagEdit finds the first BODY tag and plans its replacement, or
 * names why it cannot. ColorCommands shows the dialog from its button. On accept it either beeps
 * and shows the fault, or applies the edit.
 */
#include "dialogs/color_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_helpers.h"
#include "dialogs/color_dialog.h"

namespace {

QString attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

} // namespace

QString colorValue(const QColor& color) {
    // Each channel becomes two zero-padded hex digits, and the result is then upper-cased: red 10,
    // green 0 and blue 255 give "#0A00FF".
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString bodyTag(const PageColors& colors) {
    QString tag = QStringLiteral("<BODY");
    // A background image replaces the bgcolor attribute rather than joining it.
    if (!colors.backgroundImage.isEmpty())
        tag += attribute("background", colors.backgroundImage);
    else
        tag += attribute("bgcolor", colorValue(colors.background));
    tag += attribute("text", colorValue(colors.text));
    tag += attribute("link", colorValue(colors.link));
    tag += attribute("vlink", colorValue(colors.visitedLink));
    return tag + QLatin1Char('>');
}

BodyRewrite bodyTagEdit(QStringView text, const QString& tag) {
    const QLatin1StringView open("<body");
    const qsizetype start = indexOfTag(text, open);
    if (start < 0)
        return {{}, QString::fromLatin1(noBodyTag)};
    // The search for ">" starts after "<body", so the edit covers the opening tag whole. With
    // "<body" at 10 and ">" at 30, it replaces 21 characters from 10.
    const qsizetype end = text.indexOf(QLatin1Char('>'), start + open.size());
    if (end < 0)
        return {{}, QString::fromLatin1(openBodyTag)};
    return {{static_cast<int>(start), static_cast<int>(end + 1 - start), tag, Caret::none()}, {}};
}

ColorCommands::ColorCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), color_([this] {
          auto* dialog = new ColorDialog(&context_.window);
          connect(dialog, &ColorDialog::acceptPressed, this,
                  [this, dialog] { acceptColors(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("ColorCommands"));
}

Commands ColorCommands::commands() {
    return {
        {.id = QStringLiteral("ColorAdjust"),
         .button = {QStringLiteral("btn_ColorAdjust"), QStringLiteral("Adjusts Document Colors")},
         .help = HelpMode::topic(QStringLiteral("color")),
         .run = [this] { showColorDialog(); }}};
}

void ColorCommands::showColorDialog() {
    dialogs::showModeless(color_.get());
}

void ColorCommands::acceptColors(ColorDialog& dialog) {
    Document& doc = context_.document;
    const BodyRewrite rewrite = bodyTagEdit(doc.text(), bodyTag(dialog.colors()));
    // On a fault the document is left untouched, but the dialog still closes.
    if (!rewrite.fault.isEmpty()) {
        context_.platform.beep();
        context_.platform.messageBox(rewrite.fault, QStringLiteral("Color Values"));
        dialog.hide();
        dialogs::bringToFront(context_.window);
        return;
    }
    // The dialog is hidden and the window raised before the edit, which then moves focus to the
    // text.
    dialog.hide();
    dialogs::bringToFront(context_.window);
    doc.apply(rewrite.edit, Document::Focus::ToText);
}
