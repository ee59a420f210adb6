#include "external/devtools_pipe.h"

#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Descriptors the browser expects its pipe on.
constexpr int browserReads = 3;
constexpr int browserWrites = 4;
// How much is read in one go before the event loop has its turn again.
constexpr qsizetype readSlice = 4 * 1024 * 1024;

// What the result of a read or a send means: bytes moved, try again at once, wait for the
// socket, or the browser is gone (an error, or the end of its output).
enum class Transfer { Moved, Interrupted, Wait, Lost };

Transfer transferOf(ssize_t n) {
    if (n > 0)
        return Transfer::Moved;
    if (n < 0 && errno == EINTR)
        return Transfer::Interrupted;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return Transfer::Wait;
    return Transfer::Lost;
}

} // namespace

DevToolsPipe::DevToolsPipe(QObject* parent) : QObject(parent) {
    connect(&process_, &QProcess::finished, this, [this] { lost(); });
}

DevToolsPipe::~DevToolsPipe() {
    // Whoever waits for an answer may be going too: no callback runs from here on.
    process_.disconnect(this);
    pending_.clear();
    killSession();
    closeFds();
}

bool DevToolsPipe::running() const {
    return process_.state() != QProcess::NotRunning && !lost_;
}

qint64 DevToolsPipe::processId() const {
    return process_.processId();
}

bool DevToolsPipe::start(const QString& program, const QStringList& arguments, QString* reason) {
    // One socket end stands for both of the browser's pipe descriptors: a socket, unlike a pipe,
    // can be written to without a SIGPIPE when the browser has gone.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int ours = ends[0];
    const int theirs = ends[1];
    process_.setChildProcessModifier([theirs] {
        // A session of its own, so the browser and all it starts are ended together.
        ::setsid();
        // Copied above the two places first, as `theirs` may be one of them; the copies that
        // dup2 makes are kept across exec.
        const int copy = ::fcntl(theirs, F_DUPFD, 10);
        if (copy < 0 || ::dup2(copy, browserReads) < 0 || ::dup2(copy, browserWrites) < 0)
            ::_exit(127);
        ::close(copy);
    });
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    QStringList all = arguments;
    all.prepend(QStringLiteral("--remote-debugging-pipe"));
    process_.start(program, all);
    const bool started = process_.waitForStarted(10000);
    ::close(theirs);
    if (!started) {
        ::close(ours);
        *reason = process_.errorString();
        return false;
    }
    toBrowser_ = fromBrowser_ = ours;
    session_ = process_.processId();
    ::fcntl(ours, F_SETFL, ::fcntl(ours, F_GETFL) | O_NONBLOCK);
    readable_ = new QSocketNotifier(ours, QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &DevToolsPipe::readAnswers);
    writable_ = new QSocketNotifier(ours, QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    connect(writable_, &QSocketNotifier::activated, this, &DevToolsPipe::writeWaiting);
    lost_ = false;
    return true;
}

void DevToolsPipe::call(const QString& method, const QJsonObject& params, const QString& sessionId,
                        Callback done, int deadline) {
    if (!running()) {
        QTimer::singleShot(0, this, [done] {
            done({false, {}, QStringLiteral("the browser has closed"), true});
        });
        return;
    }
    const int id = ++lastId_;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}};
    if (!params.isEmpty())
        message.insert(QStringLiteral("params"), params);
    if (!sessionId.isEmpty())
        message.insert(QStringLiteral("sessionId"), sessionId);
    unsent_ += QJsonDocument(message).toJson(QJsonDocument::Compact);
    unsent_ += '\0';

    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] {
        answer(id, {false, {}, QStringLiteral("no answer within the deadline"), true});
    });
    timer->start(deadline > 0 ? deadline : deadline_);
    pending_.insert(id, {std::move(done), timer});
    writeWaiting();
}

void DevToolsPipe::writeWaiting() {
    while (sent_ < unsent_.size() && toBrowser_ >= 0) {
        const ssize_t n = ::send(toBrowser_, unsent_.constData() + sent_,
                                 static_cast<size_t>(unsent_.size() - sent_), MSG_NOSIGNAL);
        const Transfer transfer = transferOf(n);
        if (transfer == Transfer::Interrupted)
            continue;
        if (transfer == Transfer::Wait)
            break;
        if (transfer == Transfer::Lost)
            return lost();
        // Counted rather than cut off the front, so a large page is not moved again and again.
        sent_ += n;
    }
    if (sent_ == unsent_.size()) {
        unsent_.clear();
        sent_ = 0;
    }
    if (writable_)
        writable_->setEnabled(!unsent_.isEmpty());
}

void DevToolsPipe::readAnswers() {
    qsizetype taken = 0;
    char buffer[65536];
    while (fromBrowser_ >= 0 && taken < readSlice) {
        const ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        const Transfer transfer = transferOf(n);
        if (transfer == Transfer::Interrupted)
            continue;
        if (transfer == Transfer::Wait)
            break;
        if (transfer == Transfer::Lost)
            return lost();
        taken += n;
        qsizetype from = unread_.size();
        unread_.append(buffer, n);
        // Each message ends at a NUL, which JSON text never holds.
        qsizetype end;
        qsizetype start = 0;
        while ((end = unread_.indexOf('\0', from)) >= 0) {
            const QByteArray message = unread_.sliced(start, end - start);
            start = end + 1;
            from = start;
            dispatch(message);
            if (fromBrowser_ < 0)
                return;
        }
        unread_.remove(0, start);
        if (unread_.size() > maxMessageBytes) {
            lost();
            return;
        }
    }
}

void DevToolsPipe::dispatch(const QByteArray& message) {
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    const QString sessionId = object.value(QStringLiteral("sessionId")).toString();
    if (object.contains(QStringLiteral("id"))) {
        const int id = object.value(QStringLiteral("id")).toInt();
        const QJsonObject error = object.value(QStringLiteral("error")).toObject();
        if (object.contains(QStringLiteral("error")))
            answer(id, {false, {}, error.value(QStringLiteral("message")).toString()});
        else
            answer(id, {true, object.value(QStringLiteral("result")).toObject(), {}});
        return;
    }
    const QString method = object.value(QStringLiteral("method")).toString();
    if (!method.isEmpty())
        emit event(method, object.value(QStringLiteral("params")).toObject(), sessionId);
}

void DevToolsPipe::answer(int id, const DevToolsAnswer& answer) {
    const auto it = pending_.find(id);
    if (it == pending_.end())
        return; // given up on already
    Pending pending = it.value();
    pending_.erase(it);
    pending.deadline->deleteLater();
    pending.done(answer);
}

void DevToolsPipe::close(int grace) {
    if (!running()) {
        killSession();
        return;
    }
    call(QStringLiteral("Browser.close"), {}, {}, [](const DevToolsAnswer&) {});
    QTimer::singleShot(grace, this, [this] { killSession(); });
}

void DevToolsPipe::lost() {
    if (lost_)
        return;
    lost_ = true;
    closeFds();
    // Every command still waiting learns that no answer will come.
    const QList<int> ids = pending_.keys();
    for (int id : ids)
        answer(id, {false, {}, QStringLiteral("the browser has closed"), true});
    // What the browser started may outlive it.
    killSession();
    emit finished();
}

void DevToolsPipe::killSession() {
    // The session outlives its first process while anything it started runs.
    if (session_ > 0)
        ::kill(-static_cast<pid_t>(session_), SIGKILL);
    session_ = 0;
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(2000);
}

void DevToolsPipe::closeFds() {
    // Possibly inside one of their own signals.
    if (readable_) {
        readable_->setEnabled(false);
        readable_->deleteLater();
    }
    readable_ = nullptr;
    if (writable_) {
        writable_->setEnabled(false);
        writable_->deleteLater();
    }
    writable_ = nullptr;
    if (toBrowser_ >= 0)
        ::close(toBrowser_);
    toBrowser_ = fromBrowser_ = -1;
    unsent_.clear();
    sent_ = 0;
    unread_.clear();
}
