#include "external/devtools/devtools_client.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

namespace {

// The browser's description of itself is a few hundred bytes; anything far larger is not it.
constexpr qint64 maxVersionBytes = 64 * 1024;
// Answers to the two requests are small; an event the browser sends meanwhile may be larger.
constexpr quint64 maxMessageBytes = 1024 * 1024;
// What may wait to be sent: the requests are a few hundred bytes, but the socket answers every
// ping by itself, and a peer that sends pings and never reads would have the answers pile up.
constexpr qint64 maxUnsentBytes = 1024 * 1024;

} // namespace

bool isLoopbackSocketUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("ws") || url.port() <= 0)
        return false;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

DevToolsClient::DevToolsClient(std::function<int()> port, QObject* parent)
    : QObject(parent), port_(std::move(port)), network_(new QNetworkAccessManager(this)),
      deadline_(new QTimer(this)) {
    setObjectName(QStringLiteral("DevToolsClient"));
    // Only this machine is ever contacted: no proxy stands between.
    network_->setProxy(QNetworkProxy::NoProxy);
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { end(false); });
}

DevToolsClient::~DevToolsClient() {
    // The reply and the socket go with this object; nothing of theirs may call back.
    if (reply_)
        reply_->disconnect(this);
    if (socket_)
        socket_->disconnect(this);
}

void DevToolsClient::execute(const QString& topic, const QString& command) {
    Request request;
    if (topic == browser_topic::showFile) {
        request.method = QStringLiteral("Target.createTarget");
        request.params.insert(QStringLiteral("url"), command);
    } else if (topic == browser_topic::exit) {
        request.method = QStringLiteral("Browser.close");
    } else {
        // A topic the browser has no answer for: an exchange that fails, as any other would.
    }
    waiting_.enqueue(request);
    if (!current_)
        QMetaObject::invokeMethod(this, &DevToolsClient::startNext, Qt::QueuedConnection);
}

void DevToolsClient::startNext() {
    if (current_ || waiting_.isEmpty())
        return;
    current_ = waiting_.dequeue();
    current_->id = ++lastId_;
    deadline_->start(timeout_);
    const int port = port_();
    if (current_->method.isEmpty() || port <= 0 || port > 65535) {
        end(false);
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(QStringLiteral("/json/version"));
    QNetworkRequest request(url);
    // A redirect could lead anywhere; the browser never sends one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeout_);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::finished, this, &DevToolsClient::versionFetched);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxVersionBytes)
            end(false);
    });
}

void DevToolsClient::versionFetched() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        end(false);
        return;
    }
    const QJsonObject version = QJsonDocument::fromJson(reply->readAll()).object();
    const QUrl debugger(version.value(QStringLiteral("webSocketDebuggerUrl")).toString());
    if (!isLoopbackSocketUrl(debugger)) {
        end(false);
        return;
    }
    openSocket(debugger);
}

void DevToolsClient::openSocket(const QUrl& url) {
    // No origin: the browser accepts a debugger client that is not a web page.
    socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setMaxAllowedIncomingMessageSize(maxMessageBytes);
    // A frame's length is known from its header: one larger than any message is refused before
    // it is read, rather than gathered first.
    socket_->setMaxAllowedIncomingFrameSize(maxMessageBytes);
    connect(socket_, &QWebSocket::connected, this, &DevToolsClient::sendRequest);
    connect(socket_, &QWebSocket::textMessageReceived, this, &DevToolsClient::messageReceived);
    connect(socket_, &QWebSocket::disconnected, this, &DevToolsClient::socketClosed);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(socket_, &QWebSocket::errorOccurred, this, &DevToolsClient::socketFailed);
#else
    connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            &DevToolsClient::socketFailed);
#endif
    socket_->open(url);
    boundUnsent(socket_);
}

void DevToolsClient::boundUnsent(QWebSocket* socket) {
    // The WebSocket's own connection is its child; without it the deadline still ends the
    // exchange, only later.
    auto* connection = socket->findChild<QAbstractSocket*>();
    if (!connection)
        return;
    connect(connection, &QIODevice::readyRead, socket, [this, socket, connection] {
        if (connection->bytesToWrite() <= maxUnsentBytes)
            return;
        if (socket == socket_)
            end(false);
        socket->abort();
    });
}

void DevToolsClient::sendRequest() {
    if (!current_ || !socket_)
        return;
    QJsonObject message{{QStringLiteral("id"), current_->id},
                        {QStringLiteral("method"), current_->method}};
    if (!current_->params.isEmpty())
        message.insert(QStringLiteral("params"), current_->params);
    current_->sent = true;
    socket_->sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void DevToolsClient::messageReceived(const QString& message) {
    if (!current_)
        return;
    const QJsonObject answer = QJsonDocument::fromJson(message.toUtf8()).object();
    // Events carry no id; only the answer to this exchange's request ends it.
    if (answer.value(QStringLiteral("id")).toInt(-1) != current_->id)
        return;
    end(!answer.contains(QStringLiteral("error")));
}

void DevToolsClient::socketClosed() {
    if (!current_)
        return;
    // A browser told to close may go before it answers; that is the command done.
    end(current_->sent && current_->method == QLatin1String("Browser.close"));
}

void DevToolsClient::socketFailed(QAbstractSocket::SocketError error) {
    // A closing browser is judged when the socket is down: its going may be the answer.
    if (error != QAbstractSocket::RemoteHostClosedError)
        end(false);
}

void DevToolsClient::end(bool answered) {
    if (!current_)
        return;
    current_.reset();
    deadline_->stop();
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (QWebSocket* socket = socket_) {
        socket_ = nullptr;
        socket->disconnect(this);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->close();
            // A peer that never completes the closing handshake does not keep it.
            QTimer::singleShot(timeout_, socket, &QObject::deleteLater);
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    emit exchangeEnded(answered);
    if (!waiting_.isEmpty())
        QMetaObject::invokeMethod(this, &DevToolsClient::startNext, Qt::QueuedConnection);
}
