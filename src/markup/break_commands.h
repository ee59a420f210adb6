#pragma once

#include "app/edit.h"

#include <QString>

class MainWindow;

// "<br>" and a line end at the caret; the caret goes after them.
Edit newLineEdit(const QString& head, const QString& rest, const QString& lineEnd);

void installBreakCommands(MainWindow& window);
