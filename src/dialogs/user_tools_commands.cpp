/*
 * Drives the user tools dialog: showUserTools reads the file, creating it when it is missing, and
 * loads its lines into a lazily made, modeless dialog. Place applies the chosen line's two parts
 * around the selection. Add appends a new line to the dialog only. Save writes the dialog's list
 * back to the file, in the encoding the last successful read found. The file's path is worked out
 * again on each use.
 */
#include "dialogs/user_tools_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "dialogs/user_tools_dialog.h"

#include <QDir>

TextEdit userToolEdit(int selStart, const QString& selection, const UserTool& tool) {
    // Example: tool "<b>" and "</b>" with "hi" selected gives "<b>hi</b>", and the caret sits 3
    // characters in, before the "h".
    return {selStart, static_cast<int>(selection.size()), tool.opening + selection + tool.closing,
            Caret::afterInsert(static_cast<int>(tool.opening.size()))};
}

UserToolsCommands::UserToolsCommands(CommandContext context, std::function<QString()> folder,
                                     QObject* parent)
    : QObject(parent), context_(context), folder_(std::move(folder)), tools_([this] {
          auto* dialog = new UserToolsDialog(&context_.window);
          connect(dialog, &UserToolsDialog::placePressed, this, [this, dialog] { place(*dialog); });
          connect(dialog, &UserToolsDialog::addPressed, this, [this, dialog] { add(*dialog); });
          connect(dialog, &UserToolsDialog::savePressed, this, [this, dialog] { save(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("UserToolsCommands"));
}

Commands UserToolsCommands::commands() {
    return {{.id = QStringLiteral("Tools"),
             .button = {QStringLiteral("btn_Tools"), QStringLiteral("Activates User Tools")},
             .run = [this] { showUserTools(); }}};
}

QString UserToolsCommands::toolsFile() const {
    // folder_ is called on each use, so the path follows the settings folder as it is at that
    // moment.
    return QDir(folder_()).absoluteFilePath(QString::fromLatin1(userToolsName));
}

void UserToolsCommands::showUserTools() {
    Platform& platform = context_.platform;
    const QString path = toolsFile();
    const QString shownPath = QDir::toNativeSeparators(path);
    UserToolsRead read = readUserTools(path);
    if (read.status == UserToolsRead::Status::NotFound) {
        // The notice comes before the attempt, so it is shown even when the creation then fails.
        platform.messageBox(QStringLiteral("User Tools File not Found.  Creating File..."));
        const QString reason = createUserTools(path);
        if (!reason.isEmpty())
            platform.messageBox(
                QStringLiteral("The user tools file \"%1\" could not be created: %2.")
                    .arg(shownPath, reason),
                {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        // Read again after creating, so the list comes from the file as it is now on disk.
        read = readUserTools(path);
        // A file that could not be made is no fault of the list: it starts empty.
        if (read.status == UserToolsRead::Status::NotFound)
            read = {};
    }
    if (read.status == UserToolsRead::Status::Failed) {
        // The dialog keeps what it showed: an empty list saved now would wipe out the file.
        platform.messageBox(QStringLiteral("The user tools file \"%1\" could not be read: %2.")
                                .arg(shownPath, read.error),
                            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    // Set only on a successful read, so Save writes in the encoding the loaded file came in.
    utf8_ = read.utf8;
    UserToolsDialog& dialog = tools_.get();
    dialog.setTools(read.lines);
    dialogs::showModeless(dialog);
}

void UserToolsCommands::place(UserToolsDialog& dialog) {
    const std::optional<QString> chosen = dialog.chosenTool();
    if (!chosen)
        return;
    // Hidden and the main window raised before the edit, so the edit's focus request reaches the
    // text.
    dialog.hide();
    dialogs::bringToFront(context_.window);
    Document& doc = context_.document;
    doc.apply(userToolEdit(doc.selStart(), doc.selText(), splitTool(*chosen)),
              Document::Focus::ToText);
}

void UserToolsCommands::add(UserToolsDialog& dialog) {
    Platform& platform = context_.platform;
    // Without a closing tag the line holds no TAB, and splitTool treats it as all opening; with
    // one, the TAB added below is where it splits.
    QString line = platform.inputBox(QStringLiteral("Enter opening tag:"));
    if (platform.messageBox(QStringLiteral("Does the tag have a closing tag?"), {},
                            Platform::Buttons::YesNo,
                            Platform::Icon::Question) == Platform::Answer::Yes)
        line += QLatin1Char('\t') + platform.inputBox(QStringLiteral("Enter closing tag:"));
    // Only the dialog's list grows; the file changes only when Save is pressed.
    dialog.addTool(line);
}

void UserToolsCommands::save(UserToolsDialog& dialog) {
    const QString path = toolsFile();
    // The whole list as the dialog holds it now, edits made with Add included.
    const QString reason = writeUserTools(path, userToolsBytes(dialog.tools(), utf8_));
    if (!reason.isEmpty())
        context_.platform.messageBox(
            QStringLiteral("The user tools file \"%1\" could not be saved: %2.\nThe file is "
                           "unchanged; the list stays in this window.")
                .arg(QDir::toNativeSeparators(path), reason),
            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
}
