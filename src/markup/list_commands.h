#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>

enum class BulletType { Standard, Disc, Square, Circle };

// The opening tag Start List writes for a bullet type.
QString bulletedListTag(BulletType type);

// An empty list at the caret: the opening tag, an empty line for the items and the closing
// tag; the caret goes to the empty line.
TextEdit startListEdit(int caret, const QString& openingTag, const QString& closingTag,
                       const QString& lineEnd);

// "<li>" at the caret, on a line of its own; the caret goes right after it. `before` ends with
// the text before the caret and `after` starts with the text after it (a character of each is
// enough).
TextEdit listItemEdit(int caret, QStringView before, QStringView after, const QString& lineEnd);

// The image that stands in for a bullet: on a line of its own when the bullets wrap
// images, floating at the left otherwise.
QString bulletImage(const QString& url, bool wrapImages);

// Every "<li>" (in any letter case) replaced by `replacement`, in one pass from the start;
// text inserted by a replacement is never searched again.
QString replaceListItemTags(const QString& text, const QString& replacement);

// Bullets to Images on the whole text; the caret stays at its offset.
TextEdit bulletsToImagesEdit(const QString& text, const QString& url, bool wrapImages,
                             const QString& lineEnd);

// Start List (on a mouse press) with its bullet types, Start Ordered List, List Item and
// Bullets to Images.
class ListCommands : public QObject {
    Q_OBJECT
  public:
    explicit ListCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void startList();
    void setBulletType(BulletType type);
    BulletType bulletType() const { return bulletType_; }
    void startOrderedList();
    void listItem();
    void bulletsToImages();

  private:
    CommandContext context_;
    BulletType bulletType_ = BulletType::Standard;
};
