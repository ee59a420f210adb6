#pragma once

#include "app/edit.h"

#include <QString>

class MainWindow;

enum class BulletType { Standard, Disc, Square, Circle };

// The opening tag Start List writes for a bullet type.
QString bulletedListTag(BulletType type);

// An empty list at the caret: the opening tag, an empty line for the items and the closing
// tag; the caret goes to the empty line.
Edit startListEdit(const QString& head, const QString& rest, const QString& openingTag,
                   const QString& closingTag, const QString& lineEnd);

// "<li>" at the caret, on a line of its own; the caret goes right after it.
Edit listItemEdit(const QString& head, const QString& rest, const QString& lineEnd);

// The image that stands in for a bullet: on a line of its own when the bullets wrap
// images, floating at the left otherwise.
QString bulletImage(const QString& url, bool wrapImages);

// Every "<li>" (in any letter case) replaced by `replacement`, in one pass from the start;
// text inserted by a replacement is never searched again.
QString replaceListItemTags(const QString& text, const QString& replacement);

// Bullets to Images on the whole text; the caret stays at its offset.
Edit bulletsToImagesEdit(const QString& text, int caret, const QString& url, bool wrapImages,
                         const QString& lineEnd);

// Start List (on a mouse press, with its bullet-type menu), Start Ordered List, List Item
// and Bullets to Images.
void installListCommands(MainWindow& window);
