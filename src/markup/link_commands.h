#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>

class AnchorDialog;
class ImageDialog;
class LinkDialog;

// The selection wrapped in open/close (an empty pair when nothing is selected); the caret
// goes right after the opening tag.
TextEdit wrapAfterOpening(int selStart, const QString& selection, const QString& open,
                          const QString& close);

QString linkOpeningTag(const QString& url);
QString anchorOpeningTag(const QString& name);
// An image tag; `alignment` is "left", "center", "right" or empty for none.
QString imageTag(const QString& source, const QString& alignment);

// Link, Anchor and Image with their dialogs.
class LinkCommands : public QObject {
    Q_OBJECT
  public:
    explicit LinkCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showLinkDialog();
    void showAnchorDialog();
    void showImageDialog();

  private:
    void insertLink(LinkDialog& dialog);
    void insertAnchor(AnchorDialog& dialog);
    void insertImage(ImageDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<LinkDialog> link_;
    dialogs::Lazy<AnchorDialog> anchor_;
    dialogs::Lazy<ImageDialog> image_;
};
