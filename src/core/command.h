#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a command does while the toolbar's help mode is on.
struct HelpMode {
    enum class Kind {
        Ignored, // the command runs as usual
        Topic,   // the help topic `text` is shown instead
        Message, // the explanation `text` is shown instead
    };
    Kind kind = Kind::Ignored;
    QString text;

    static HelpMode ignored() { return {}; }
    static HelpMode topic(const QString& keyword) { return {Kind::Topic, keyword}; }
    static HelpMode message(const QString& explanation) { return {Kind::Message, explanation}; }
};

// One row of the command registry: a feature's command with the buttons and menu items that
// run it. The window binds each name; a name that matches nothing is an error.
struct Command {
    enum class Trigger {
        Click, // a button runs the command when clicked
        Press, // a button runs it as soon as any mouse button but the right one goes down
    };

    Command(QString id, QStringList names, HelpMode help, std::function<void()> run,
            Trigger trigger = Trigger::Click, std::function<bool()> checked = {})
        : id(std::move(id)), names(std::move(names)), help(std::move(help)), run(std::move(run)),
          trigger(trigger), checked(std::move(checked)) {}

    QString id;
    QStringList names; // buttons ("btn_...") and menu items ("mnu...")
    HelpMode help;
    std::function<void()> run;
    Trigger trigger = Trigger::Click;
    // For an item with a check mark: whether it carries it. Asked after every command.
    std::function<bool()> checked;
};

using Commands = QList<Command>;
