#pragma once

#include "external/browser_link.h"

#include <QObject>
#include <QString>

#include <functional>

// The window's link to the browser. The DevTools client lives in a module of its own
// (devtools_module.h), loaded when the first command runs; it then takes that command and every
// later one. While the module cannot be loaded, each command fails as one to a browser that is
// not there does, and `notice` says why: the module's file and the system's reason.
class DevToolsLink : public QObject, public BrowserLink {
    Q_OBJECT
  public:
    // `port` is asked at the start of every exchange, so a changed setting counts at once.
    explicit DevToolsLink(std::function<int()> port, QObject* parent = nullptr);

    void execute(const QString& topic, const QString& command) override;

    // The module is loaded and its client takes the commands.
    bool loaded() const { return client_ != nullptr; }

  signals:
    // One exchange is over: `answered` when the browser took the command without an error.
    void exchangeEnded(bool answered);
    // Why the browser cannot be reached through the module; empty once it is loaded.
    void notice(const QString& text);

  private:
    bool load();

    std::function<int()> port_;
    BrowserLink* client_ = nullptr;
    bool noticeShown_ = false;
};
