#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/text_edit.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// An empty element at the caret with the caret between its tags; a selection follows it.
TextEdit emptyElementEdit(int caret, const QString& open, const QString& close);

// The selection in a comment followed by a line end; the caret goes to the start of the
// commented text.
TextEdit commentEdit(int selStart, const QString& selection, const QString& lineEnd);

// The signature: every line of the file followed by a line end. Lines in the file may end in
// CR LF, LF or CR; the bytes are UTF-8 when they are valid UTF-8, otherwise Windows-1252.
QString signatureFromFile(const QByteArray& bytes, const QString& lineEnd);

// The signature inserted once, before the first "</body" (letter case ignored), with the
// caret left at its offset; nothing when the text has no such tag.
std::optional<TextEdit> signEdit(const QString& text, const QString& signature);

// The name the signature file is looked up by, in the current folder.
inline constexpr char signatureFileName[] = "tagsmith.sig";

// Title element, Comment, Last-Modified Date and Signature.
class ElementCommands : public QObject {
    Q_OBJECT
  public:
    explicit ElementCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void titleElement();
    void comment();
    void lastModifiedDate();
    void sign();

  private:
    CommandContext context_;
};
