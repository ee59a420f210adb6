#include "external/browser_remote_commands.h"

#include "external/devtools_client.h"
#include "external/netscape_dde_window.h"

BrowserRemoteCommands::BrowserRemoteCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context),
      client_(
          new DevToolsClient([this] { return context_.preferences.remoteDebuggingPort; }, this)),
      window_([this] {
          auto* window = new NetscapeDdeWindow(context_.platform, *client_, &context_.window);
          connect(window, &NetscapeDdeWindow::discarded, this, [this] { window_.release(); });
          return window;
      }) {
    setObjectName(QStringLiteral("BrowserRemoteCommands"));
}

Commands BrowserRemoteCommands::commands() {
    return {
        {.id = QStringLiteral("NetscapeDDE"),
         .menu = {QStringLiteral("mnuNetscapeDDE"), QStringLiteral("Open Netscape &DDE")},
         .button = {QStringLiteral("btn_NetscapeDDE"),
                    QStringLiteral("Opens a Netscape DDE Connection")},
         .run = [this] { showWindow(); }},
    };
}

void BrowserRemoteCommands::showWindow() {
    dialogs::showModeless(window_.get());
}
