#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"

#include <QObject>

class DevToolsClient;
class NetscapeDdeWindow;

// Tools, Open Netscape DDE: the window that remote-controls a running browser, through the
// browser's DevTools on the port the settings name.
class BrowserRemoteCommands : public QObject {
    Q_OBJECT
  public:
    explicit BrowserRemoteCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showWindow();

  private:
    CommandContext context_;
    // Outlives the window, so a command already given still reaches the browser.
    DevToolsClient* client_;
    dialogs::Lazy<NetscapeDdeWindow> window_;
};
