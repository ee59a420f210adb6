#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>
#include <QStringList>

class CharacterDialog;

// The choices of the character format dialog.
struct CharacterFormat {
    int heading = 0;  // 1 to 6; 0 for none
    QString fontSize; // as typed; read as a number
    bool centered = false;
    QStringList effects; // the names of the ticked effect boxes
};

// The effect boxes with their tags, outermost first.
struct CharacterEffect {
    const char* box;
    const char* open;
    const char* close;
};
extern const CharacterEffect characterEffects[10];

// The opening and closing tags of a format; the first pair added is the outermost.
struct TagPair {
    QString open;
    QString close;
};
TagPair characterTags(const CharacterFormat& format);

// The selection wrapped in the format's tags; the caret goes to the start of the wrapped text.
TextEdit characterFormatEdit(int selStart, const QString& selection, const TagPair& tags);

// Format > Character with its dialog.
class CharacterCommands : public QObject {
    Q_OBJECT
  public:
    explicit CharacterCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showCharacterDialog();

  private:
    void applyFormat(CharacterDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<CharacterDialog> character_;
};
