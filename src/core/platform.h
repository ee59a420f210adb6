#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// Everything that blocks on the user or reaches outside the process. The program uses
// QtPlatform; tests script the answers and record what was shown.
class Platform {
  public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    enum class StartResult { Started, NotFound, Failed };

    virtual ~Platform() = default;

    // An empty title means the program's title. Without a default answer, the first button is
    // the default.
    virtual Answer messageBox(const QString& text, const QString& title = {},
                              Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                              std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    // The same with a detail shown beneath the text: the file concerned, the system's reason.
    // Without an override of its own the detail follows the text after a blank line.
    virtual Answer detailedMessageBox(const QString& text, const QString& detail,
                                      const QString& title = {}, Buttons buttons = Buttons::Ok,
                                      Icon icon = Icon::None,
                                      std::optional<Answer> defaultAnswer = std::nullopt);
    // Cancel gives the null string; OK on an empty box gives an empty string that is not null.
    virtual QString inputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {}) = 0;
    virtual void beep() = 0;

    // Filters use the "Description|*.ext|Other|*.x;*.y" form. Cancel gives "".
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& startFolder = {}) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& startFolder = {}) = 0;
    // An open dialog that also takes the name of a file not made yet, for a file the command
    // creates or adds to. Cancel gives "".
    virtual QString openOrNewFileName(const QString& title, const QString& filter,
                                      const QString& startFolder = {});
    virtual QString existingDirectory(const QString& title, const QString& startFolder = {}) = 0;
    // The printer dialog: the user chooses the printer (or a file to print to) and the number of
    // copies, which `printer` takes on only when the dialog is accepted. False when cancelled.
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;

    virtual void showHelpTopic(const QString& keyword) = 0;
    virtual void showHelpContents() = 0;

    // Starts a program without a shell: `program` is a path or a name looked up on PATH, taken
    // as it is (spaces and quotes belong to it), and each argument reaches it unchanged. The
    // program runs on its own and is not waited for. When it cannot be started, `reason` (if
    // given) gets the system's words for why.
    virtual StartResult startProgram(const QString& program, const QStringList& arguments,
                                     QString* reason = nullptr) = 0;

    virtual QDateTime now() = 0;

    // Ends the program at once, without asking any other window.
    virtual void exitProgram() = 0;

    static const QString& programTitle();
};

// What Platform::startProgram() does on this system: the program found, then started on its own.
Platform::StartResult startDetachedProgram(const QString& program, const QStringList& arguments,
                                           QString* reason = nullptr);

// Converts a "Description|pattern|..." filter to the form QFileDialog expects.
QString qtFileFilter(const QString& filter);
