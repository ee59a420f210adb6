#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"
#include "dialogs/user_tools.h"

#include <QObject>
#include <QString>

class UserToolsDialog;

// The selection between the tool's two parts; the caret goes to the start of the selection,
// right after the opening.
TextEdit userToolEdit(int selStart, const QString& selection, const UserTool& tool);

// The tools button with its dialog and the user tools file.
class UserToolsCommands : public QObject {
    Q_OBJECT
  public:
    // The file lives in `folder`, the folder of the user's settings.
    UserToolsCommands(CommandContext context, const QString& folder, QObject* parent = nullptr);

    Commands commands();

    const QString& toolsFile() const { return path_; }
    // Loads the file into the dialog, making an empty one first when there is none, and shows it.
    void showUserTools();

  private:
    void place(UserToolsDialog& dialog);
    void add(UserToolsDialog& dialog);
    void save(UserToolsDialog& dialog);
    void bringWindowBack();

    CommandContext context_;
    QString path_;
    bool utf8_ = true; // the encoding the file came in, which Save keeps
    dialogs::Lazy<UserToolsDialog> tools_;
};
