#pragma once

#include "app/edit.h"

#include <QByteArray>
#include <QString>

#include <optional>

class MainWindow;

// An empty element at the caret with the caret between its tags; a selection follows it.
Edit emptyElementEdit(const QString& head, const QString& rest, const QString& open,
                      const QString& close);

// The selection in a comment followed by a line end; the caret goes to the start of the
// commented text.
Edit commentEdit(const QString& head, const QString& selection, const QString& tail,
                 const QString& lineEnd);

// The signature: every line of the file followed by a line end. Lines in the file may end in
// CR LF, LF or CR; the bytes are UTF-8 when they are valid UTF-8, otherwise Windows-1252.
QString signatureFromFile(const QByteArray& bytes, const QString& lineEnd);

// The signature inserted once, before the first "</body" (letter case ignored), with the
// caret left at its offset; nothing when the text has no such tag.
std::optional<Edit> signEdit(const QString& text, int caret, const QString& signature);

// The name the signature file is looked up by, in the current folder.
inline constexpr char signatureFileName[] = "tagsmith.sig";

// Title element, Comment, Last-Modified Date and Signature.
void installElementCommands(MainWindow& window);
