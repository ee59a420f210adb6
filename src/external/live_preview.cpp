/*
 * Drives a Chromium-family browser over a DevTools pipe so that one tab shows the editor's text.
 * turnOn starts the browser with a fresh profile, and attach and attachTo find or create a page
 * tab and open a session. navigate moves the tab to the document's address, and once the page is
 * read the stage becomes Ready and update sends the text, keeping the scroll position. Document,
 * file and caret signals restart single-shot timers or lead to update, retarget or followCaret.
 * The updating_, stale_ and forcedWaiting_ flags let one update travel while later changes wait,
 * and every answer goes through failed.
 */
#include "external/live_preview.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_control.h"
#include "external/preview_browser.h"
#include "external/program_start.h"
#include "files/document_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Dynamic property on each pipe holding its profile folder, read back by retire and by the
// destructor to remove it.
const char* const profileProperty = "livePreviewProfile";

// A browser on its way out: asked to close, its session ended if it does not, and its profile
// removed once it is gone.
void retire(DevToolsPipe* pipe) {
    // Cutting the pipe's links to the LivePreview keeps its finished signal and its events from
    // reaching stop or browserEvent for a browser no longer in use. The pipe stays a child, so the
    // destructor can still find it.
    pipe->disconnect(pipe->parent());
    QObject::connect(pipe, &DevToolsPipe::finished, pipe, [pipe] {
        // The profile is removed only once the browser has finished, and the pipe is deleted later
        // because it is still emitting.
        QDir(pipe->property(profileProperty).toString()).removeRecursively();
        pipe->deleteLater();
    });
    pipe->close();
}

// The text as a JavaScript string literal.
QString scriptString(const QString& text) {
    // Wrapping the text in a one-element JSON array and cutting off the brackets leaves a quoted,
    // escaped string: a"b becomes ["a\"b"], then "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.sliced(1, json.size() - 2));
}

} // namespace

LivePreview::LivePreview(CommandContext context, DocumentFiles& files, TextControl& text,
                         QObject* parent)
    : QObject(parent), context_(context), files_(files), text_(text) {
    setObjectName(QStringLiteral("LivePreview"));
    // Each timer is single-shot and restarted on every trigger, so it fires once, 200 ms after the
    // last change or caret move.
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(pause);
    connect(&typingPause_, &QTimer::timeout, this, [this] { update(); });
    caretPause_.setSingleShot(true);
    caretPause_.setInterval(pause);
    connect(&caretPause_, &QTimer::timeout, this, &LivePreview::followCaret);
    // If the page never reports its content as loaded, this deadline calls navigated anyway.
    navigationDeadline_.setSingleShot(true);
    navigationDeadline_.setInterval(DevToolsPipe::defaultDeadline);
    connect(&navigationDeadline_, &QTimer::timeout, this, &LivePreview::navigated);

    connect(&context_.document, &Document::changed, this, &LivePreview::textChanged);
    // A newly loaded file or a changed file name can change the tab's address, so both lead to
    // retarget.
    connect(&context_.document, &Document::loaded, this, &LivePreview::retarget);
    connect(&files_, &DocumentFiles::fileChanged, this, &LivePreview::retarget);
    connect(&files_, &DocumentFiles::saved, this, &LivePreview::documentSaved);
    // Caret moves are ignored while off or not following; otherwise followCaret runs 200 ms after
    // the last one.
    connect(&text_, &TextControl::caretMoved, this, [this] {
        if (isOn() && followsCaret_)
            caretPause_.start();
    });
}

LivePreview::~LivePreview() {
    // Every browser started here, the one in use and those still closing, goes now.
    for (DevToolsPipe* pipe : findChildren<DevToolsPipe*>(Qt::FindDirectChildrenOnly)) {
        const QString profile = pipe->property(profileProperty).toString();
        // Nothing is told of it: the window around is going too.
        pipe->disconnect();
        delete pipe;
        QDir(profile).removeRecursively();
    }
}

// F5 toggles, Shift+F5 shows the text now, and the third entry flips caret following; the checked
// lambdas give the menu its state.
Commands LivePreview::commands() {
    return {
        {.id = QStringLiteral("LivePreview"),
         .menu = {QStringLiteral("mnuLivePreview"), QStringLiteral("&Live Preview"),
                  QStringLiteral("F5")},
         .run = [this] { toggle(); },
         .checked = [this] { return isOn(); }},
        {.id = QStringLiteral("RefreshLivePreview"),
         .menu = {QStringLiteral("mnuRefreshLivePreview"), QStringLiteral("Refres&h Live Preview"),
                  QStringLiteral("Shift+F5")},
         .run = [this] { refresh(); }},
        {.id = QStringLiteral("PreviewFollowsCaret"),
         .menu = {QStringLiteral("mnuPreviewFollowsCaret"),
                  QStringLiteral("Preview &Follows Caret")},
         .run = [this] { followsCaret_ = !followsCaret_; },
         .checked = [this] { return followsCaret_; }},
    };
}

qint64 LivePreview::browserProcessId() const {
    return pipe_ ? pipe_->processId() : 0;
}

bool LivePreview::upToDate() const {
    // Anything pending counts against it: a stage other than Ready, an update on its way, text
    // changed since it was sent, or a typing pause still running.
    return isOn() && stage_ == Stage::Ready && !updating_ && !stale_ && !typingPause_.isActive();
}

void LivePreview::toggle() {
    if (isOn())
        turnOff();
    else
        turnOn();
}

void LivePreview::turnOn() {
    if (isOn())
        return;
    // The user's BrowserPath is tried first, then the known names, each looked up on PATH.
    const PreviewBrowserChoice browser =
        choosePreviewBrowser(context_.preferences.browserPath, [](const QString& name) {
            return QStandardPaths::findExecutable(name);
        });
    if (browser.program.isEmpty()) {
        context_.platform.messageBox(browser.missing, {}, Platform::Buttons::Ok,
                                     Platform::Icon::Warning);
        return;
    }
    QString reason;
    const QString profile = makePreviewProfile(&reason);
    if (profile.isEmpty()) {
        context_.platform.messageBox(
            QStringLiteral("Cannot make a profile folder for the preview browser: %1.").arg(reason),
            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    // Parented to this object so that the destructor finds it, even after retire.
    auto* pipe = new DevToolsPipe(this);
    pipe->setProperty(profileProperty, profile);
    // Split on single spaces with empty pieces dropped, so "--a  --b" gives two arguments.
    const QStringList extra = qEnvironmentVariable("TAGSMITH_PREVIEW_BROWSER_ARGS")
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!pipe->start(browser.program, previewBrowserArguments(profile, extra), &reason)) {
        // After a failed start the pipe is deleted and its fresh profile removed, and pipe_ is
        // never set, so the preview stays off.
        delete pipe;
        QDir(profile).removeRecursively();
        context_.platform.messageBox(
            cannotStartMessage(QStringLiteral("browser"), browser.program, reason), {},
            Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    pipe_ = pipe;
    connect(pipe, &DevToolsPipe::event, this, &LivePreview::browserEvent);
    connect(pipe, &DevToolsPipe::finished, this,
            [this] { stop(QStringLiteral("Live Preview off: its browser has closed")); });
    // The ids of any earlier run are cleared, so answers and events for an old tab no longer
    // match.
    stage_ = Stage::Starting;
    targetId_.clear();
    sessionId_.clear();
    frameId_.clear();
    shownUrl_.clear();
    updating_ = stale_ = false;
    // Turning it on shows the text once, whatever its size.
    forcedWaiting_ = true;
    shownElement_.reset();
    emit switched(true);
    attach();
}

void LivePreview::turnOff() {
    if (!isOn())
        return;
    DevToolsPipe* pipe = pipe_;
    // pipe_ is cleared before retiring, so isOn is already false for anything that runs from here
    // on.
    pipe_ = nullptr;
    retire(pipe);
    typingPause_.stop();
    caretPause_.stop();
    navigationDeadline_.stop();
    // The empty notice clears the status area; stop then puts its own reason there.
    emit notice({});
    emit switched(false);
}

void LivePreview::stop(const QString& why) {
    if (!isOn())
        return;
    turnOff();
    emit notice(why);
}

bool LivePreview::failed(const DevToolsAnswer& answer) {
    if (answer.ok)
        return false;
    // Only an unanswered call turns the preview off; an error the browser did send is just
    // reported to the caller as a failure.
    if (answer.unanswered)
        stop(QStringLiteral("Live Preview stopped: its browser did not answer (%1)")
                 .arg(answer.error));
    return true;
}

void LivePreview::updateRefused(const DevToolsAnswer& answer) {
    updating_ = false;
    // A notice comes only for an answer the browser sent; an unanswered one has already stopped
    // the preview with its own notice.
    if (isOn() && !answer.unanswered)
        emit notice(QStringLiteral("Live Preview: the browser did not take the page (%1)")
                        .arg(answer.error));
}

// The tab the browser opened with, or a new one, attached so that its commands go to it alone.
void LivePreview::attach() {
    // Told of every tab, so that the closing of ours is heard.
    pipe_->call(QStringLiteral("Target.setDiscoverTargets"), {{QStringLiteral("discover"), true}},
                {}, [this](const DevToolsAnswer& a) { failed(a); });
    // The first target of type page is used; when there is none, a blank tab is created.
    pipe_->call(QStringLiteral("Target.getTargets"), {}, {}, [this](const DevToolsAnswer& a) {
        if (failed(a))
            return;
        for (const QJsonValue& target : a.result.value(QStringLiteral("targetInfos")).toArray()) {
            if (target[QStringLiteral("type")].toString() == QLatin1String("page")) {
                attachTo(target[QStringLiteral("targetId")].toString());
                return;
            }
        }
        pipe_->call(QStringLiteral("Target.createTarget"),
                    {{QStringLiteral("url"), QStringLiteral("about:blank")}}, {},
                    [this](const DevToolsAnswer& created) {
                        if (!failed(created))
                            attachTo(created.result.value(QStringLiteral("targetId")).toString());
                    });
    });
}

void LivePreview::attachTo(const QString& targetId) {
    targetId_ = targetId;
    // With flatten set, the session's messages travel on the same pipe, tagged with the sessionId
    // kept below.
    pipe_->call(QStringLiteral("Target.attachToTarget"),
                {{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}}, {},
                [this](const DevToolsAnswer& a) {
                    if (failed(a))
                        return;
                    sessionId_ = a.result.value(QStringLiteral("sessionId")).toString();
                    // Page.enable turns on the page events, such as domContentEventFired, that
                    // browserEvent waits for.
                    pipe_->call(QStringLiteral("Page.enable"), {}, sessionId_,
                                [this](const DevToolsAnswer& enabled) {
                                    if (!failed(enabled))
                                        navigate(documentUrls());
                                });
                });
}

// The page's own address first; then its folder, or the working folder for an untitled page,
// so that relative addresses still resolve there; then a blank page.
QStringList LivePreview::documentUrls() const {
    QStringList urls;
    QString folder;
    const QString path = files_.documentPath();
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        if (file.isFile())
            urls << QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
        folder = file.absolutePath();
    } else {
        folder = context_.preferences.workingDirectory;
        // A working folder that is empty or not a folder gives way to the process's current
        // folder.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::currentPath();
    }
    if (QFileInfo(folder).isDir())
        urls << QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/'))
                    .toString(QUrl::FullyEncoded);
    urls << QStringLiteral("about:blank");
    return urls;
}

void LivePreview::navigate(QStringList urls) {
    if (urls.isEmpty())
        return;
    stage_ = Stage::Navigating;
    // The remaining addresses travel in the callback, so a failed address moves on to the next.
    const QString url = urls.takeFirst();
    shownUrl_ = url;
    frameId_.clear();
    contentLoaded_ = false;
    // These belong to the page being left, so they start over for the new one.
    shownElement_.reset();
    pipe_->call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, sessionId_,
                [this, url, urls](const DevToolsAnswer& a) {
                    // An answer to an older navigation is dropped once shownUrl_ has moved on.
                    if (failed(a) || shownUrl_ != url)
                        return;
                    // A non-empty errorText means the address could not be loaded, so the next one
                    // is tried.
                    if (!a.result.value(QStringLiteral("errorText")).toString().isEmpty()) {
                        navigate(urls);
                        return;
                    }
                    // A page's main frame goes by the page's own id.
                    frameId_ = a.result.value(QStringLiteral("frameId")).toString(targetId_);
                    // The content is set once the page has been read; a page that never
                    // finishes is not waited for.
                    if (contentLoaded_)
                        navigated();
                    else
                        navigationDeadline_.start();
                });
}

void LivePreview::navigated() {
    // Reached from the navigation answer, the content event and the deadline; only the first call
    // while Navigating goes past the check.
    navigationDeadline_.stop();
    if (!isOn() || stage_ != Stage::Navigating)
        return;
    stage_ = Stage::Ready;
    // forcedWaiting_ is true after turnOn, so the first show happens even above followLimit.
    update(forcedWaiting_);
    forcedWaiting_ = false;
}

void LivePreview::retarget() {
    if (!isOn() || stage_ == Stage::Starting)
        return;
    const QStringList urls = documentUrls();
    // Only a change of the first address navigates again; documentUrls always ends with
    // about:blank, so first() exists.
    if (urls.first() != shownUrl_)
        navigate(urls);
}

void LivePreview::textChanged() {
    if (!isOn())
        return;
    stale_ = true;
    // Above followLimit typing starts no timer: the text stays stale until Save or Refresh, and
    // the notice says so.
    if (context_.document.byteLength() > followLimit) {
        typingPause_.stop();
        showSizeNotice();
        return;
    }
    typingPause_.start();
}

void LivePreview::documentSaved() {
    // Only large pages need this, since smaller ones already follow each pause in typing.
    if (isOn() && context_.document.byteLength() > followLimit)
        update(true);
}

void LivePreview::refresh() {
    if (!isOn()) {
        // Turning on shows the text once by itself.
        turnOn();
        return;
    }
    update(true);
}

void LivePreview::showSizeNotice() {
    emit notice(context_.document.byteLength() > followLimit
                    ? QStringLiteral("Live Preview: large page, shown on Save and Shift+F5")
                    : QString());
}

void LivePreview::update(bool forced) {
    if (!isOn())
        return;
    showSizeNotice();
    // While navigating, or while an update is on its way, the request is only remembered, and
    // navigated or updateDone sends it later.
    if (stage_ != Stage::Ready || updating_) {
        // Sent as soon as the tab is ready or the update on its way is answered.
        stale_ = true;
        forcedWaiting_ = forcedWaiting_ || forced;
        return;
    }
    // Above followLimit only a forced update goes on: a 5 MB page stays as it was after a typing
    // pause.
    if (!forced && context_.document.byteLength() > followLimit)
        return;
    // Cleared again by updateDone or updateRefused.
    updating_ = true;
    // The scroll position the new content is given back.
    evaluate(QStringLiteral("[window.scrollX, window.scrollY]"), [this](const DevToolsAnswer& a) {
        if (failed(a))
            return updateRefused(a);
        sendText(a.result.value(QStringLiteral("value")).toArray());
    });
}

void LivePreview::sendText(const QJsonArray& scroll) {
    // Cleared before sending, so typing during the exchange sets it again and updateDone sees it.
    stale_ = false;
    const QString html = QString::fromUtf8(context_.document.textBytesInPlace());
    // A large page takes the browser longer to read and lay out; a page that never finishes
    // still misses the deadline.
    const int deadline = DevToolsPipe::defaultDeadline + static_cast<int>(html.size() / 1000);
    pipe_->call(
        QStringLiteral("Page.setDocumentContent"),
        {{QStringLiteral("frameId"), frameId_}, {QStringLiteral("html"), html}}, sessionId_,
        [this, scroll, deadline](const DevToolsAnswer& a) {
            if (failed(a))
                return updateRefused(a);
            // The [x, y] read before the content was set is applied to the new content.
            evaluate(
                QStringLiteral("window.scrollTo(%1, %2)")
                    .arg(scroll.at(0).toDouble())
                    .arg(scroll.at(1).toDouble()),
                [this](const DevToolsAnswer& scrolled) {
                    if (failed(scrolled))
                        return updateRefused(scrolled);
                    updateDone();
                },
                deadline);
        },
        deadline);
}

void LivePreview::updateDone() {
    updating_ = false;
    emit updated();
    const bool forced = forcedWaiting_;
    forcedWaiting_ = false;
    // The newest text follows at once when it changed while this one was on its way.
    if (forced || (stale_ && !typingPause_.isActive()))
        update(forced);
}

void LivePreview::followCaret() {
    // Caret following waits for the Ready stage and stops above followLimit.
    if (!isOn() || !followsCaret_ || stage_ != Stage::Ready ||
        context_.document.byteLength() > followLimit)
        return;
    const std::optional<CaretElement> element =
        caretElement(context_.document.textBytesInPlace(), text_.caretByte());
    // Markup too broken to tell leaves the preview where it is.
    if (!element || element == shownElement_)
        return;
    shownElement_ = element;
    // The element is found by its tag name and its ordinal among elements of that name;
    // scrollIntoView with nearest scrolls only as far as needed.
    evaluate(QStringLiteral("(() => { const e = document.getElementsByTagName(%1)[%2]; "
                            "if (e) e.scrollIntoView({block: 'nearest'}); })()")
                 .arg(scriptString(QString::fromLatin1(element->name)))
                 .arg(element->ordinal),
             [this](const DevToolsAnswer& a) { failed(a); });
}

void LivePreview::evaluate(const QString& expression,
                           std::function<void(const DevToolsAnswer&)> done, int deadline) {
    // With the preview off or no session yet, done is called at once with a failed answer.
    if (!isOn() || sessionId_.isEmpty()) {
        done({false, {}, QStringLiteral("Live Preview is off")});
        return;
    }
    pipe_->call(
        QStringLiteral("Runtime.evaluate"),
        {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}},
        sessionId_,
        [done](const DevToolsAnswer& a) {
            if (!a.ok) {
                done(a);
                return;
            }
            const QJsonObject exception =
                a.result.value(QStringLiteral("exceptionDetails")).toObject();
            // A script that throws counts as a failure carrying the exception's text, even though
            // the call itself was answered.
            if (!exception.isEmpty()) {
                done({false, {}, exception.value(QStringLiteral("text")).toString()});
                return;
            }
            done({true, a.result.value(QStringLiteral("result")).toObject(), {}});
        },
        deadline);
}

void LivePreview::browserEvent(const QString& method, const QJsonObject& params,
                               const QString& sessionId) {
    // Closing the tab or losing the session turns the preview off; events for other tabs or
    // sessions are ignored.
    if (method == QLatin1String("Target.targetDestroyed") &&
        params.value(QStringLiteral("targetId")).toString() == targetId_) {
        stop(QStringLiteral("Live Preview off: its browser window was closed"));
    } else if (method == QLatin1String("Target.detachedFromTarget") &&
               params.value(QStringLiteral("sessionId")).toString() == sessionId_) {
        stop(QStringLiteral("Live Preview off: its browser window was closed"));
    } else if (method == QLatin1String("Page.domContentEventFired") && sessionId == sessionId_ &&
               stage_ == Stage::Navigating) {
        // It may come before the answer to the navigation does.
        contentLoaded_ = true;
        // When the navigation answer has not come yet, frameId_ is still empty and navigate's
        // callback calls navigated instead.
        if (!frameId_.isEmpty())
            navigated();
    }
}
