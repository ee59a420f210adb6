#include "external/devtools_module.h"
#include "external/devtools/devtools_client.h"

#include <type_traits>

// The module's one entry point: the window finds it by name (makeDevToolsLinkEntry).
extern "C" __attribute__((visibility("default"))) BrowserLink*
tagsmith_make_devtools_link(const DevToolsLinkSetup& setup) {
    auto* client = new DevToolsClient(setup.port, setup.parent);
    QObject::connect(client, &DevToolsClient::exchangeEnded, client, setup.exchangeEnded);
    return client;
}

// Checked against the declaration the window uses, so the two cannot drift apart.
static_assert(std::is_same_v<decltype(&tagsmith_make_devtools_link), MakeDevToolsLink>);
