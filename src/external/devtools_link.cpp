#include "external/devtools_link.h"

#include "core/program_modules.h"
#include "external/devtools_module.h"

DevToolsLink::DevToolsLink(std::function<int()> port, QObject* parent)
    : QObject(parent), port_(std::move(port)) {
    setObjectName(QStringLiteral("DevToolsLink"));
}

void DevToolsLink::execute(const QString& topic, const QString& command) {
    if (client_ || load()) {
        client_->execute(topic, command);
        return;
    }
    // Ended on the event loop, as an exchange that finds no browser is: the caller has its
    // answer after the call, never inside it.
    QMetaObject::invokeMethod(
        this, [this] { emit exchangeEnded(false); }, Qt::QueuedConnection);
}

bool DevToolsLink::load() {
    const ModuleEntry module =
        loadModuleEntry(QStringLiteral(TAGSMITH_DEVTOOLS_MODULE), makeDevToolsLinkEntry);
    if (!module.entry) {
        noticeShown_ = true;
        emit notice(QStringLiteral("The browser link could not be loaded: ") + module.error);
        return false;
    }
    const auto make = reinterpret_cast<MakeDevToolsLink>(module.entry);
    client_ = make({port_, [this](bool answered) { emit exchangeEnded(answered); }, this});
    if (noticeShown_) {
        noticeShown_ = false;
        emit notice(QString());
    }
    return true;
}
