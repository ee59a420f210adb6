#pragma once

#include "external/browser_link.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;
class QWebSocket;

// Whether a debugger address the browser hands out may be contacted: a WebSocket URL whose host
// is a loopback address written as an address, never a name that could resolve elsewhere.
bool isLoopbackSocketUrl(const QUrl& url);

// The link to a Chromium-family browser started with remote debugging on this machine. Each
// command is one exchange: the browser's debugger address from
// http://127.0.0.1:PORT/json/version, a WebSocket to it, one DevTools request, the answer,
// and the socket closed again. "WWW_ShowFile" opens its command string in a new tab
// (Target.createTarget); "WWW_Exit" closes the browser (Browser.close).
//
// Everything runs on the event loop: a command returns at once, and the exchanges of several
// commands run one after another in the order they were given. An exchange that gets no answer
// is given up after the timeout, so a browser that hangs cannot hold the program up.
class DevToolsClient : public QObject, public BrowserLink {
    Q_OBJECT
  public:
    static constexpr int defaultTimeout = 3000; // milliseconds

    // `port` is asked at the start of every exchange, so a changed setting counts at once.
    explicit DevToolsClient(std::function<int()> port, QObject* parent = nullptr);
    ~DevToolsClient() override;

    void execute(const QString& topic, const QString& command) override;

    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    // An exchange is running or waiting.
    bool busy() const { return current_.has_value() || !waiting_.isEmpty(); }

  signals:
    // One exchange is over: `answered` when the browser took the command without an error.
    void exchangeEnded(bool answered);

  private:
    struct Request {
        QString method;
        QJsonObject params;
        int id = 0;
        bool sent = false;
    };

    void startNext();
    void versionFetched();
    void openSocket(const QUrl& url);
    // Drops the connection when more than a little waits to be sent to a peer that does not read.
    void boundUnsent(QWebSocket* socket);
    void sendRequest();
    void messageReceived(const QString& message);
    void socketClosed();
    void socketFailed(QAbstractSocket::SocketError error);
    void end(bool answered);

    std::function<int()> port_;
    int timeout_ = defaultTimeout;
    QNetworkAccessManager* network_;
    QTimer* deadline_;
    QPointer<QNetworkReply> reply_;
    QPointer<QWebSocket> socket_;
    QQueue<Request> waiting_;
    std::optional<Request> current_;
    int lastId_ = 0;
};
