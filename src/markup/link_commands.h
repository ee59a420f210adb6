#pragma once

#include "app/edit.h"

#include <QString>

class MainWindow;

// The selection wrapped in open/close (an empty pair when nothing is selected); the caret
// goes right after the opening tag.
Edit wrapAfterOpening(const QString& head, const QString& selection, const QString& tail,
                      const QString& open, const QString& close);

QString linkOpeningTag(const QString& url);
QString anchorOpeningTag(const QString& name);
// An image tag; `alignment` is "left", "center", "right" or empty for none.
QString imageTag(const QString& source, const QString& alignment);

// Link, Anchor and Image with their dialogs.
void installLinkCommands(MainWindow& window);
