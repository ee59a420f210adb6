#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "external/devtools_pipe.h"
#include "external/preview_caret_element.h"

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class DocumentFiles;
class TextControl;

// Live Preview: a browser of its own shows the page as it is typed. The tab stands at the page's
// own address (a file's URL, or the working folder's for an untitled page), so relative style
// sheets, scripts and pictures load as they will on the site, and its content becomes the text
// a moment after each pause in typing. Nothing is written to disk for it.
//
// The editor never waits for the browser: every exchange has a deadline, at most one update is
// on its way, and the newest text wins. A browser that misses a deadline is closed, and Live
// Preview turns off with a notice.
class LivePreview : public QObject {
    Q_OBJECT
  public:
    // The pause in typing after which the preview follows.
    static constexpr int pause = 200; // milliseconds
    // Above this, the preview follows only on Save and on Refresh.
    static constexpr qint64 followLimit = 4 * 1024 * 1024;

    LivePreview(CommandContext context, DocumentFiles& files, TextControl& text,
                QObject* parent = nullptr);
    // Ends the browser it started, with all its processes, and removes its profile.
    ~LivePreview() override;

    Commands commands();

    bool isOn() const { return pipe_ != nullptr; }
    void toggle();
    void turnOn();
    void turnOff();
    // Shows the text now, whatever its size; turns Live Preview on first when it is off.
    void refresh();

    bool followsCaret() const { return followsCaret_; }
    void setFollowsCaret(bool on) { followsCaret_ = on; }

    // Runs `expression` in the preview's page and gives its value (returned by value); an error
    // when Live Preview is off or the page does not answer (within `deadline` ms, when given).
    void evaluate(const QString& expression, std::function<void(const DevToolsAnswer&)> done,
                  int deadline = 0);

    // The address the tab shows, once it has been navigated; "" before.
    QString shownUrl() const { return shownUrl_; }
    // The browser's first process, for those that watch it; 0 when off.
    qint64 browserProcessId() const;
    // Where the text was shown last is the current text, and nothing is on its way.
    bool upToDate() const;

  signals:
    // On or off, by a command or because the browser went away.
    void switched(bool on);
    // A notice for the status area; "" takes it away.
    void notice(const QString& text);
    // An update of the page has been taken by the browser.
    void updated();

  private:
    enum class Stage { Starting, Navigating, Ready };

    void attach();
    void attachTo(const QString& targetId);
    // Sends the tab to the first address of `urls` it can show, then the text.
    void navigate(QStringList urls);
    void navigated();
    // Shows the current text, unless the page is too large and `forced` is false.
    void update(bool forced = false);
    // Puts the current text in the tab, and the scroll position [x, y] back.
    void sendText(const QJsonArray& scroll);
    void updateDone();
    void textChanged();
    void documentSaved();
    void retarget();
    void followCaret();
    QStringList documentUrls() const;
    void browserEvent(const QString& method, const QJsonObject& params, const QString& sessionId);
    // A failed exchange: a deadline missed or the browser gone turns Live Preview off.
    bool failed(const DevToolsAnswer& answer);
    // An update that did not go through: the next one may.
    void updateRefused(const DevToolsAnswer& answer);
    void stop(const QString& why);
    void showSizeNotice();

    CommandContext context_;
    DocumentFiles& files_;
    TextControl& text_;
    QPointer<DevToolsPipe> pipe_;
    QString profile_;
    Stage stage_ = Stage::Starting;
    QString targetId_;
    QString sessionId_;
    QString frameId_;
    QString shownUrl_;
    bool followsCaret_ = true;
    bool updating_ = false;
    bool contentLoaded_ = false;
    bool stale_ = false;         // the text changed since it was last sent
    bool forcedWaiting_ = false; // a refresh waits for the update on its way
    std::optional<CaretElement> shownElement_;
    QTimer typingPause_;
    QTimer caretPause_;
    QTimer navigationDeadline_;
};
