/*
 * Builds the single Tools command that shows the Netscape DDE window, made on first use around the
 * DevTools link this object owns. The link reads the port from the settings at each exchange, and
 * its notices are passed on as this object's own.
 */
#include "external/browser_remote_commands.h"

#include "external/devtools_link.h"
#include "external/netscape_dde_window.h"

BrowserRemoteCommands::BrowserRemoteCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context),
      link_(new DevToolsLink([this] { return context_.preferences.remoteDebuggingPort; }, this)),
      window_([this] {
          // The window borrows the link, which stays a child of this object, so commands already
          // given still reach the browser after the window goes.
          auto* window = new NetscapeDdeWindow(context_.platform, *link_, &context_.window);
          connect(window, &NetscapeDdeWindow::discarded, this, [this] { window_.release(); });
          return window;
      }) {
    setObjectName(QStringLiteral("BrowserRemoteCommands"));
    connect(link_, &DevToolsLink::notice, this, &BrowserRemoteCommands::notice);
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
