#pragma once

#include "external/browser_link.h"

#include <functional>

class QObject;

// What the DevTools module (external/devtools/, a shared library of its own) offers the window:
// one entry point that makes the browser link, so that Qt Network and Qt WebSockets are loaded
// only when the first remote command runs.
struct DevToolsLinkSetup {
    // The browser's debugging port, asked at the start of every exchange.
    std::function<int()> port;
    // Called as each exchange ends: `answered` when the browser took the command.
    std::function<void(bool answered)> exchangeEnded;
    // Owns the link made.
    QObject* parent = nullptr;
};

// The entry point's type and its name in the module.
using MakeDevToolsLink = BrowserLink* (*)(const DevToolsLinkSetup& setup);
inline constexpr char makeDevToolsLinkEntry[] = "tagsmith_make_devtools_link";
