#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"

#include <QObject>

class DevToolsLink;
class NetscapeDdeWindow;

// Tools, Open Netscape DDE: the window that remote-controls a running browser, through the
// browser's DevTools on the port the settings name.
class BrowserRemoteCommands : public QObject {
    Q_OBJECT
  public:
    explicit BrowserRemoteCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showWindow();

  signals:
    // Why commands cannot reach a browser at all (the link's module did not load); empty once
    // they can.
    void notice(const QString& text);

  private:
    CommandContext context_;
    // Outlives the window, so a command already given still reaches the browser.
    DevToolsLink* link_;
    dialogs::Lazy<NetscapeDdeWindow> window_;
};
