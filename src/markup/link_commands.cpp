/*
 * Builds link, anchor and image tags as free functions. LinkCommands runs each command through a
 * modeless dialog that is created on first use. Each dialog's OK leads to an insert method that
 * hides the dialog, brings the main window forward and applies an edit at the document's caret or
 * selection. The link dialog is only hidden and reused, the anchor dialog is reused with its name
 * cleared, and the image dialog is released and deleted after each OK so the next use builds a
 * fresh one.
 */
#include "markup/link_commands.h"

#include "core/document.h"
#include "markup/anchor_dialog.h"
#include "markup/image_dialog.h"
#include "markup/link_dialog.h"

TextEdit wrapAfterOpening(int selStart, const QString& selection, const QString& open,
                          const QString& close) {
    // The selection's length is replaced by open, selection and close. With selection "here" and
    // open <A HREF="x"> (12 characters), the caret lands 12 past selStart, at the start of the
    // wrapped text.
    return {selStart, static_cast<int>(selection.size()), open + selection + close,
            Caret::afterInsert(static_cast<int>(open.size()))};
}

QString linkOpeningTag(const QString& url) {
    return QStringLiteral("<A HREF=\"") + url + QStringLiteral("\">");
}

QString anchorOpeningTag(const QString& name) {
    return QStringLiteral("<A NAME=\"") + name + QStringLiteral("\">");
}

QString imageTag(const QString& source, const QString& alignment) {
    // The alignment is written unquoted, so "center" gives <IMG SRC="a.gif" align=center>.
    QString tag = QStringLiteral("<IMG SRC=\"") + source + QLatin1Char('"');
    if (!alignment.isEmpty())
        tag += QStringLiteral(" align=") + alignment;
    return tag + QLatin1Char('>');
}

LinkCommands::LinkCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), link_([this] {
          auto* dialog = new LinkDialog(&context_.window);
          connect(dialog, &LinkDialog::okPressed, this, [this, dialog] { insertLink(*dialog); });
          // Cancel on the link dialog keeps whatever was typed. It hides the dialog, raises the
          // main window and puts focus back in the text.
          connect(dialog, &LinkDialog::cancelPressed, this, [this, dialog] {
              dialog->hide();
              dialogs::bringToFront(context_.window);
              context_.document.focusText();
          });
          return dialog;
      }),
      anchor_([this] {
          auto* dialog = new AnchorDialog(&context_.window);
          connect(dialog, &AnchorDialog::okPressed, this,
                  [this, dialog] { insertAnchor(*dialog); });
          // Anchor cancel empties the box but leaves OK as it is, then hides. Unlike link cancel
          // it neither raises the window nor moves focus.
          connect(dialog, &AnchorDialog::cancelPressed, this, [dialog] {
              dialog->clearName(false);
              dialog->hide();
          });
          return dialog;
      }),
      image_([this] {
          auto* dialog = new ImageDialog(&context_.window);
          connect(dialog, &ImageDialog::okPressed, this, [this, dialog] { insertImage(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("LinkCommands"));
}

Commands LinkCommands::commands() {
    return {
        {.id = QStringLiteral("Link"),
         .menu = {QStringLiteral("mnuInsertLink"), QStringLiteral("Lin&k")},
         .button = {QStringLiteral("btn_Link"), QStringLiteral("Creates a Hypertext Link")},
         .help = HelpMode::message(QStringLiteral("The Add Link Button allows you to create a "
                                                  "HyperText Link to another server or file.")),
         .run = [this] { showLinkDialog(); }},
        {.id = QStringLiteral("Anchor"),
         .menu = {QStringLiteral("mnuInsertAnchor"), QStringLiteral("&Anchor")},
         .button = {QStringLiteral("btn_Anchor"), QStringLiteral("Inserts a Hypertext Anchor")},
         .run = [this] { showAnchorDialog(); }},
        {.id = QStringLiteral("Image"),
         .menu = {QStringLiteral("mnuInsertImage"), QStringLiteral("&Image File"),
                  QStringLiteral("Ctrl+G")},
         .button = {QStringLiteral("btn_Picture"), QStringLiteral("Inserts an Inline Image")},
         .help = HelpMode::message(QStringLiteral("The Insert GIF Button allows you to insert a "
                                                  "GIF file into your HTML Documents.")),
         .run = [this] { showImageDialog(); }},
    };
}

void LinkCommands::showLinkDialog() {
    dialogs::showModeless(link_.get());
}

void LinkCommands::showAnchorDialog() {
    dialogs::showModeless(anchor_.get());
}

void LinkCommands::showImageDialog() {
    dialogs::showModeless(image_.get());
}

void LinkCommands::insertLink(LinkDialog& dialog) {
    dialog.hide();
    dialogs::bringToFront(context_.window);
    Document& doc = context_.document;
    doc.apply(wrapAfterOpening(doc.selStart(), doc.selText(), linkOpeningTag(dialog.resource()),
                               QStringLiteral("</A>")),
              Document::Focus::ToText);
}

void LinkCommands::insertAnchor(AnchorDialog& dialog) {
    dialog.hide();
    dialogs::bringToFront(context_.window);
    Document& doc = context_.document;
    doc.apply(wrapAfterOpening(doc.selStart(), doc.selText(), anchorOpeningTag(dialog.anchorName()),
                               QStringLiteral("</A>")),
              Document::Focus::ToText);
    // Clearing with OK disabled means the next showing opens with an empty box and OK off until
    // something is typed.
    dialog.clearName(true);
}

void LinkCommands::insertImage(ImageDialog& dialog) {
    Document& doc = context_.document;
    // Caret and tag are read while the dialog is intact. After release it is only hidden and
    // handed to deleteLater, which deletes it once control returns to the event loop, so the reads
    // above and the hide below stay valid.
    const int caret = doc.selStart();
    const QString tag = imageTag(dialog.resource(), dialog.alignment());
    // OK ends this dialog for good: the next Image starts afresh.
    image_.release();
    dialog.hide();
    dialog.deleteLater();
    dialogs::bringToFront(context_.window);
    doc.apply(TextEdit::insertion(caret, tag), Document::Focus::ToText);
}
