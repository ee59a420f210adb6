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

// The menu item that runs a command. Where it stands is the window's layout's business.
struct MenuItem {
    QString name{};    // its object name, "mnu..."; empty: the command has no menu item
    QString caption{}; // "&" before the access key
    // Its keys in portable text; further ones follow after "; ", the first is the one shown.
    QString shortcut{};
    // Kept out of sight until its command has something to show (the recent documents).
    bool hidden = false;
};

// The toolbar button that runs a command; its picture is ":/icons/<name>.svg".
struct CommandButton {
    QString name{}; // its object name, "btn_..."; empty: the command has no button
    QString hint{}; // shown in the hint line while the mouse is over it; empty: none
};

// One row of the command registry: a feature's command with what its menu item and button
// say. The window's layout places them by the command's id; an id placed that no row fills, a
// row placed nowhere and a name left without a place are faults.
struct Command {
    enum class Trigger {
        Click, // a button runs the command when clicked
        Press, // a button runs it as soon as any mouse button but the right one goes down
    };

    QString id{};
    MenuItem menu{};
    CommandButton button{};
    HelpMode help{};
    std::function<void()> run{};
    Trigger trigger = Trigger::Click;
    // For a menu item with a check mark: whether it carries it. Asked when the item is made and
    // after every command; a row with it has a checkable item.
    std::function<bool()> checked{};

    // The object names of its button and menu item, those it has.
    QStringList names() const {
        QStringList all;
        for (const QString& name : {button.name, menu.name})
            if (!name.isEmpty())
                all << name;
        return all;
    }
};

using Commands = QList<Command>;
