/*
 * Answers each dialog call from the queues a test filled, and appends a record of it to the
 * matching list, so a test queues answers, runs a command and then reads what was shown. Each
 * queue is taken from the front, one entry per call. An empty queue gives a default: Yes or Ok for
 * a message box, a null string for input and file dialogs, and false for the printer dialog.
 * Records pile up until clearRecords.
 */
#include "scripted_platform.h"

#include <QPrinter>

Platform::Answer ScriptedPlatform::messageBox(const QString& text, const QString& title,
                                              Buttons buttons, Icon icon,
                                              std::optional<Answer> defaultAnswer) {
    // Routed through detailedMessageBox with an empty detail, so both kinds land in one list and
    // draw from the same answer queue.
    return detailedMessageBox(text, QString(), title, buttons, icon, defaultAnswer);
}

Platform::Answer ScriptedPlatform::detailedMessageBox(const QString& text, const QString& detail,
                                                      const QString& title, Buttons buttons,
                                                      Icon icon,
                                                      std::optional<Answer> defaultAnswer) {
    // Recorded before onMessage runs, so the callback gets its entry as messages.last() and sees
    // every earlier one too.
    messages << Message{text, title, buttons, icon, defaultAnswer, detail};
    if (onMessage)
        onMessage(messages.last());
    if (!answers.isEmpty())
        return answers.dequeue();
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes
                                                                          : Answer::Ok;
}

QString ScriptedPlatform::inputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    prompts << Input{prompt, title, defaultText};
    return inputs.isEmpty() ? QString() : inputs.dequeue();
}

QString ScriptedPlatform::openFileName(const QString& title, const QString& filter,
                                       const QString& startFolder) {
    fileDialogs << FileDialog{QStringLiteral("open"), title, filter, startFolder};
    // Open, save and folder dialogs all draw from the one files queue, so names are queued in the
    // order the dialogs come.
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPlatform::saveFileName(const QString& title, const QString& filter,
                                       const QString& startFolder) {
    fileDialogs << FileDialog{QStringLiteral("save"), title, filter, startFolder};
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPlatform::openOrNewFileName(const QString& title, const QString& filter,
                                            const QString& startFolder) {
    return openFileName(title, filter, startFolder);
}

QString ScriptedPlatform::existingDirectory(const QString& title, const QString& startFolder) {
    fileDialogs << FileDialog{QStringLiteral("folder"), title, QString(), startFolder};
    return files.isEmpty() ? QString() : files.dequeue();
}

bool ScriptedPlatform::printerSetup(QPrinter& printer, const QString& title) {
    // The copy count is recorded before a choice changes it: the value the dialog opened with.
    printerSetups << PrinterSetup{title, printer.copyCount()};
    if (printerChoices.isEmpty())
        return false;
    const PrinterChoice choice = printerChoices.dequeue();
    // An empty outputFile leaves the printer's output as it was.
    if (!choice.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.outputFile);
    }
    printer.setCopyCount(choice.copies);
    return true;
}

Platform::StartResult ScriptedPlatform::startProgram(const QString& program,
                                                     const QStringList& arguments,
                                                     QString* reason) {
    if (onStart)
        onStart();
    started << Started{program, arguments};
    // A real start gives its own result and reason, and startResult and startReason go unused,
    // though the call is still recorded.
    if (startForReal)
        return startDetachedProgram(program, arguments, reason);
    if (reason && startResult != StartResult::Started)
        *reason = startReason;
    return startResult;
}

// The queues and the settings (startResult, startForReal, clock) stay as they are.
void ScriptedPlatform::clearRecords() {
    messages.clear();
    prompts.clear();
    fileDialogs.clear();
    printerSetups.clear();
    helpTopics.clear();
    helpContents = 0;
    beeps = 0;
    exits = 0;
    started.clear();
}
