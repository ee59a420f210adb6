#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class QSocketNotifier;
class QTimer;

// One answer of the browser: `ok` with the command's result, or why there is none (an error the
// browser gave, no answer before the deadline, the browser gone).
struct DevToolsAnswer {
    bool ok = false;
    QJsonObject result;
    QString error;
    // No answer came at all: the deadline passed or the browser is gone.
    bool unanswered = false;
};

// A Chromium-family browser this program started and drives over the DevTools protocol on a pair
// of pipes (--remote-debugging-pipe: it reads commands on descriptor 3 and writes answers and
// events on 4, each a JSON text ended by a NUL byte). Nothing listens on a port, so no other
// program or user can drive it. The browser and every process it starts run in a session of
// their own, which is ended whole.
//
// Nothing here waits: a command returns at once and its answer comes to the callback on the event
// loop, or an error when the browser has not answered within the deadline.
class DevToolsPipe : public QObject {
    Q_OBJECT
  public:
    using Callback = std::function<void(const DevToolsAnswer&)>;

    static constexpr int defaultDeadline = 5000; // milliseconds
    // An answer larger than this is taken for a broken peer.
    static constexpr qsizetype maxMessageBytes = 256 * 1024 * 1024;

    explicit DevToolsPipe(QObject* parent = nullptr);
    // Ends the browser's whole session, at once.
    ~DevToolsPipe() override;

    // Starts `program` with `arguments` (the pipe's switch is added). False, with the system's
    // reason, when it cannot be started.
    bool start(const QString& program, const QStringList& arguments, QString* reason);
    bool running() const;
    qint64 processId() const;

    // Sends one command, to the browser or, with `sessionId`, to a page it is attached to, with
    // the deadline set (or `deadline` ms, for a command known to take long).
    void call(const QString& method, const QJsonObject& params, const QString& sessionId,
              Callback done, int deadline = 0);
    void setDeadline(int milliseconds) { deadline_ = milliseconds; }

    // Asks the browser to close, and ends its session if it has not within `grace` ms.
    void close(int grace = 2000);

  signals:
    void event(const QString& method, const QJsonObject& params, const QString& sessionId);
    // The browser has ended, or its pipe broke: no further answers come.
    void finished();

  private:
    struct Pending {
        Callback done;
        QTimer* deadline = nullptr;
    };

    void readAnswers();
    void writeWaiting();
    void dispatch(const QByteArray& message);
    void answer(int id, const DevToolsAnswer& answer);
    void lost();
    void killSession();
    void closeFds();

    QProcess process_;
    qint64 session_ = 0; // the browser's session, 0 once ended
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QByteArray unsent_;
    qsizetype sent_ = 0; // of unsent_, already on its way
    QByteArray unread_;
    QHash<int, Pending> pending_;
    int lastId_ = 0;
    int deadline_ = defaultDeadline;
    bool lost_ = false;
};
