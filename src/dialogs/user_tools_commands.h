#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"
#include "dialogs/user_tools.h"

#include <QObject>
#include <QString>

#include <functional>

class UserToolsDialog;

// The selection between the tool's two parts; the caret goes to the start of the selection,
// right after the opening.
TextEdit userToolEdit(int selStart, const QString& selection, const UserTool& tool);

// The tools button with its dialog and the user tools file.
class UserToolsCommands : public QObject {
    Q_OBJECT
  public:
    // The file lives in the folder `folder` names when the tools are first needed: the folder
    // of the user's settings, which is known only once they have been read.
    UserToolsCommands(CommandContext context, std::function<QString()> folder,
                      QObject* parent = nullptr);

    Commands commands();

    QString toolsFile() const;
    // Loads the file into the dialog, making an empty one first when there is none, and shows it.
    void showUserTools();

  private:
    void place(UserToolsDialog& dialog);
    void add(UserToolsDialog& dialog);
    void save(UserToolsDialog& dialog);

    CommandContext context_;
    std::function<QString()> folder_;
    bool utf8_ = true; // the encoding the file came in, which Save keeps
    dialogs::Lazy<UserToolsDialog> tools_;
};
