#include "core/command_registry.h"

#include "core/picture_button.h"
#include "core/platform.h"
#include "core/surface_builder.h"

#include <QAction>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Runs a command when a mouse button other than the right one goes down on a button. A
// command that answers true has taken the mouse away (a message box): the press is then
// swallowed, or the button would stay down, its release lost to the box.
class PressTrigger : public QObject {
  public:
    PressTrigger(QWidget* button, std::function<bool()> command)
        : QObject(button), command_(std::move(command)) {
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() != Qt::RightButton && command_())
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> command_;
};

} // namespace

CommandRegistry::CommandRegistry(QWidget& window, Platform& platform,
                                 std::function<bool()> helpMode)
    : QObject(&window), window_(window), platform_(platform), helpMode_(std::move(helpMode)) {
    setObjectName(QStringLiteral("CommandRegistry"));
}

void CommandRegistry::add(const Commands& rows) {
    commands_ << rows;
}

void CommandRegistry::place(std::span<const surface::Entry> layout) {
    const BuiltSurface built = buildSurface(window_, layout, commands_);
    rowless_ << built.rowlessIds;
    for (const auto& [row, item] : built.items) {
        connect(item, &QAction::triggered, this, [this, row] { runRow(row); });
        placed_.insert(item->objectName());
        if (commands_[row].checked)
            checkedItems_.append({row, item});
    }
    for (const auto& [row, button] : built.buttons) {
        if (commands_[row].trigger == Command::Trigger::Press)
            new PressTrigger(button, [this, row] { return runRow(row); });
        else
            connect(button, &PictureButton::clicked, this, [this, row] { runRow(row); });
        placed_.insert(button->objectName());
    }
    refreshChecks();
}

QStringList CommandRegistry::unmatchedNames() const {
    QStringList names;
    for (const Command& command : commands_) {
        for (const QString& name : command.names()) {
            if (!placed_.contains(name))
                names << name;
        }
    }
    return names;
}

QStringList CommandRegistry::unplacedRows() const {
    QStringList ids;
    for (const Command& command : commands_) {
        const QStringList names = command.names();
        if (std::none_of(names.begin(), names.end(),
                         [this](const QString& name) { return placed_.contains(name); }))
            ids << command.id;
    }
    return ids;
}

bool CommandRegistry::run(const QString& id) {
    for (int row = 0; row < commands_.size(); ++row) {
        if (commands_[row].id == id) {
            runRow(row);
            return true;
        }
    }
    return false;
}

bool CommandRegistry::runRow(int row) {
    // A copy: the command may add rows, which would move the table.
    const Command command = commands_[row];
    if (command.help.kind != HelpMode::Kind::Ignored && helpMode_()) {
        if (command.help.kind == HelpMode::Kind::Topic)
            platform_.showHelpTopic(command.help.text);
        else
            platform_.messageBox(command.help.text);
        refreshChecks();
        return true;
    }
    command.run();
    refreshChecks();
    return false;
}

// A menu item with a check mark shows its command's state, not its own flipped one.
void CommandRegistry::refreshChecks() {
    for (const auto& [row, item] : checkedItems_)
        item->setChecked(commands_[row].checked());
}
