#pragma once

#include <QString>

// The conversation with a running browser: one command string sent under a topic. The topics
// are those the browser understands; what it does with a command is its own affair.
class BrowserLink {
  public:
    virtual ~BrowserLink() = default;

    // Sends `command` under `topic` and returns at once. A browser that is not there, refuses
    // the command or stops answering is passed over without a word.
    virtual void execute(const QString& topic, const QString& command) = 0;
};

namespace browser_topic {
// Show the command string, a URL, in the browser.
inline const QString showFile = QStringLiteral("WWW_ShowFile");
// Close the browser.
inline const QString exit = QStringLiteral("WWW_Exit");
} // namespace browser_topic
