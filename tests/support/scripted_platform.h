#pragma once

#include "core/platform.h"

#include <QList>
#include <QQueue>

#include <functional>

// A platform that hands out queued answers and records everything shown, so a test reads as
// the user's story. With nothing queued: message boxes answer their first button, input
// boxes and file dialogs are cancelled. A null string queued for an input box is Cancel; an
// empty one is OK on an empty box.
class ScriptedPlatform : public Platform {
  public:
    struct Message {
        QString text;
        QString title; // as passed; empty means the program's title
        Buttons buttons;
        Icon icon;
        std::optional<Answer> defaultAnswer;
        QString detail; // shown beneath the text
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };
    struct FileDialog {
        QString kind; // "open", "save" or "folder"
        QString title;
        QString filter;
        QString startFolder;
    };
    // What the user picks in the printer dialog; a file name prints to that PDF file.
    struct PrinterChoice {
        int copies = 1;
        QString outputFile;
    };
    struct PrinterSetup {
        QString title;
        int copiesShown; // the number of copies the dialog opened with
    };
    struct Started {
        QString program;
        QStringList arguments;
    };

    QQueue<Answer> answers;
    QQueue<QString> inputs;
    QQueue<QString> files;
    QQueue<PrinterChoice> printerChoices;
    StartResult startResult = StartResult::Started;
    QString startReason; // the system's reason handed out with a failed start
    // Programs are really started (the program's own way), for test scripts that record what
    // they were given; startResult and startReason are then the real ones.
    bool startForReal = false;
    // Runs at each start, before it is recorded: what a test looks at while a program starts.
    std::function<void()> onStart;
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(9, 30));

    QList<Message> messages;
    QList<Input> prompts;
    QList<FileDialog> fileDialogs;
    QList<PrinterSetup> printerSetups;
    // Runs as each message box is shown, before it is answered.
    std::function<void(const Message&)> onMessage;
    QStringList helpTopics;
    int helpContents = 0;
    int beeps = 0;
    int exits = 0; // times the program asked to end
    QList<Started> started;

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
                      std::optional<Answer> defaultAnswer) override;
    Answer detailedMessageBox(const QString& text, const QString& detail, const QString& title,
                              Buttons buttons, Icon icon,
                              std::optional<Answer> defaultAnswer) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override { ++beeps; }
    QString openFileName(const QString& title, const QString& filter,
                         const QString& startFolder) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& startFolder) override;
    // Recorded as an "open" dialog: that is what the user sees.
    QString openOrNewFileName(const QString& title, const QString& filter,
                              const QString& startFolder) override;
    QString existingDirectory(const QString& title, const QString& startFolder) override;
    // The next queued choice is taken; with none queued the dialog is cancelled.
    bool printerSetup(QPrinter& printer, const QString& title) override;
    void showHelpTopic(const QString& keyword) override { helpTopics << keyword; }
    void showHelpContents() override { ++helpContents; }
    StartResult startProgram(const QString& program, const QStringList& arguments,
                             QString* reason = nullptr) override;
    QDateTime now() override { return clock; }
    void exitProgram() override { ++exits; }

    // Everything recorded is forgotten; queued answers stay.
    void clearRecords();
};
