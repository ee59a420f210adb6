#pragma once

#include "app/edit.h"

#include <QString>

class MainWindow;

// Wraps a selection in open/close (caret at S + 4), or puts the empty pair at the caret
// (caret between the tags).
Edit styleEdit(const QString& head, const QString& selection, const QString& tail,
               const QString& open, const QString& close);

// Puts the empty heading pair of `level` at the caret; a selection follows it unchanged.
Edit headingEdit(const QString& head, const QString& rest, int level);

// The number at the start of an answer, as typed numbers are read: blanks skipped, an optional
// sign, digits and a fraction after a point; 0 when the answer does not start with a number.
double leadingNumber(const QString& answer);

// A number as written into markup: a leading space for values of zero or more, no decimal
// point for whole numbers and no zero before the point.
QString markupNumber(double value);

// Wraps the selection in a font-size pair; the caret goes just after the opening tag.
Edit fontSizeEdit(const QString& head, const QString& selection, const QString& tail, double size);

void installStyleCommands(MainWindow& window);
