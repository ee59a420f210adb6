// The remote control window: its input checks, its default buttons, the commands it sends, and
// the client's exchanges with a stand-in browser, a silent one and none at all.

#include "app/editor_view.h"
#include "app/status_area.h"
#include "core/program_modules.h"
#include "external/browser_link.h"
#include "external/devtools/devtools_client.h"
#include "external/devtools_link.h"
#include "external/file_to_open.h"
#include "external/netscape_dde_window.h"
#include "find_control.h"
#include "module_that_does_not_load.h"
#include "scripted_platform.h"
#include "test_window.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

namespace {

// Stands in for the window's browser link: instead of reaching a browser it keeps each topic and
// command pair in call order, so a test can compare the whole list with `sent`.
struct RecordingLink : BrowserLink {
    struct Sent {
        QString topic;
        QString command;
        // The defaulted equality compares topic and command, so QCOMPARE can check whole lists of
        // sent pairs.
        bool operator==(const Sent&) const = default;
    };
    QList<Sent> sent;
    void execute(const QString& topic, const QString& command) override {
        sent << Sent{topic, command};
    }
};

// A port on this machine that nothing listens on.
quint16 closedPort() {
    // Listening on port 0 of the loopback address lets the system choose a free port; the port is
    // closed again when `server` is destroyed on return, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Settings whose debugging port nothing listens on, in `folder` as the window reads them.
bool writeClosedPortSettings(const QString& folder) {
    // The window reads its settings from a Tagsmith subfolder, so that folder is created first;
    // mkpath succeeds quietly if it already exists.
    QDir().mkpath(folder + QStringLiteral("/Tagsmith"));
    QFile ini(folder + QStringLiteral("/Tagsmith/Tagsmith.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    // The [BrowserInfo] group's RemoteDebuggingPort is set to a port that was just closed, so the
    // client's first request to the browser is refused at once instead of waiting for a timeout.
    ini.write("[BrowserInfo]\nRemoteDebuggingPort=" + QByteArray::number(closedPort()) + "\n");
    return true;
}

// Fills the remote control window's fields and presses its three command buttons.
void clickEveryCommand(QDialog* window) {
    // Both boxes are filled so that every button has something valid to send: an absolute path
    // passes the file check, and the URL box is not checked.
    control<QLineEdit>(window, "txt_FileToOpen")->setText(QStringLiteral("/tmp/page.htm"));
    control<QLineEdit>(window, "txt_URLToOpen")->setText(QStringLiteral("http://example.org/"));
    for (const char* name : {"btn_OpenFile", "Command3D1", "btn_CloseNetscape"})
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
}

// Answers every HTTP request with `body` as JSON, or with nothing at all while `silent`.
class VersionServer : public QObject {
  public:
    // Each test builds its own server on a free loopback port, so tests never share a port and
    // `port()` is only known after construction.
    explicit VersionServer(QByteArray body = {}, bool silent = false)
        : body_(std::move(body)), silent_(silent) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // A loop rather than a single call, because several connections can be pending when
            // the signal arrives.
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QStringList requests;

  private:
    // The whole request is handled on one readyRead; only the path is kept, taken as the second
    // space-separated token of the request line, e.g. "GET /json/version HTTP/1.1" gives
    // "/json/version".
    void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        requests << QString::fromLatin1(request.split(' ').value(1));
        // A silent server still records the request but never replies, so the client can only end
        // the exchange through its own timeout.
        if (silent_)
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // The reply says Connection: close and the socket is then closed, so the client sees the
        // end of the body as well as its length.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray body_;
    bool silent_;
};

// Builds the JSON a browser returns for /json/version: the client reads webSocketDebuggerUrl from
// it to find where to open the WebSocket.
QByteArray versionBody(const QString& debuggerUrl) {
    return QJsonDocument(
               QJsonObject{{"Browser", "Stand-in/1.0"}, {"webSocketDebuggerUrl", debuggerUrl}})
        .toJson(QJsonDocument::Compact);
}

// A browser's DevTools as far as the client uses them: it writes down every request and
// answers each, with an error for the methods named in `refused`.
class StandInBrowser : public QObject {
  public:
    // sockets_ is declared before version_, so it is built first; the comma expression starts it
    // listening before version_ is built, which is what makes serverPort() a real port inside the
    // debugger URL rather than 0.
    StandInBrowser()
        : sockets_(QStringLiteral("stand-in"), QWebSocketServer::NonSecureMode),
          version_(((void)sockets_.listen(QHostAddress::LocalHost),
                    versionBody(QStringLiteral("ws://127.0.0.1:%1/devtools/browser/x")
                                    .arg(sockets_.serverPort())))) {
        connect(&sockets_, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* socket = sockets_.nextPendingConnection()) {
                // Counted per WebSocket connection, so a test can check how many separate
                // exchanges the client opened.
                ++connections;
                connect(socket, &QWebSocket::textMessageReceived, this,
                        [this, socket](const QString& text) { answer(socket, text); });
                connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // The port the client is given is the HTTP one; the WebSocket port reaches the client only
    // through the version body.
    quint16 port() const { return version_.port(); }

    // Each parsed request in the order received, for tests to check method, params and id.
    QList<QJsonObject> requests;
    // Method names to answer with an error object instead of a result; tests fill this before the
    // client sends anything.
    QStringList refused;
    int connections = 0;

  private:
    // Each message is parsed as one JSON object; text that does not parse gives an empty object
    // and is still recorded and answered.
    void answer(QWebSocket* socket, const QString& text) {
        const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
        requests << request;
        // An event first, as a browser may send one at any time.
        socket->sendTextMessage(QStringLiteral(R"({"method":"Target.targetCreated","params":{}})"));
        // The reply repeats the request's id, as a DevTools reply does, so the client can match it
        // with the command it sent; the event before it has no id and must be passed over.
        QJsonObject reply{{"id", request["id"]}};
        if (refused.contains(request["method"].toString()))
            reply.insert("error", QJsonObject{{"code", -32000}, {"message", "refused"}});
        else
            reply.insert("result", QJsonObject{});
        socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson()));
    }

    QWebSocketServer sockets_;
    VersionServer version_;
};

// A DevTools peer that takes the WebSocket handshake and then misbehaves: it floods the client
// with pings and never reads, or starts one frame larger than any message.
class HostilePeer : public QObject {
  public:
    enum class Mode { PingFlood, HugeFrame };

    // Two servers work together: version_ answers /json/version with a URL that points at server_,
    // and server_ does the WebSocket upgrade by hand so the peer can break the protocol
    // afterwards.
    explicit HostilePeer(Mode mode) : mode_(mode) {
        server_.listen(QHostAddress::LocalHost);
        // Made after server_ starts listening because its body must hold server_'s port; hence a
        // pointer rather than a plain member.
        version_ = std::make_unique<VersionServer>(versionBody(
            QStringLiteral("ws://127.0.0.1:%1/devtools/browser/x").arg(server_.serverPort())));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { take(socket); });
        });
    }
    quint16 port() const { return version_->port(); }

  private:
    void take(QTcpSocket* socket) {
        request_ += socket->readAll();
        // Bytes are gathered until the blank line that ends the HTTP headers; after the upgrade
        // nothing more is handled here, even if readyRead fires again.
        if (!request_.contains("\r\n\r\n") || upgraded_)
            return;
        upgraded_ = true;
        QByteArray key;
        // Header names are matched without regard to case; the key is whatever follows the first
        // colon, with spaces trimmed.
        for (const QByteArray& line : request_.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        }
        // The Sec-WebSocket-Accept value is the SHA-1 of the client's key joined with the
        // handshake's fixed string, in base64; a client that checks the handshake rejects any
        // other value.
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                     QCryptographicHash::Sha1)
                .toBase64();
        socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                      "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                      accept + "\r\n\r\n");
        // From here on nothing is read: what the client sends stays in its own buffers.
        socket->setReadBufferSize(1);
        // readyRead is cut off as well, so take() is not entered again for this socket.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        if (mode_ == Mode::PingFlood) {
            // Byte 0x89 is a final ping frame and 0x7d a payload length of 125, so each frame is
            // 127 bytes; 327,680 of them come to about 41.6 million bytes.
            const QByteArray ping = QByteArray("\x89\x7d", 2) + QByteArray(125, 'p');
            socket->write(ping.repeated(320 * 1024)); // 40 MB of pings
        } else {
            // A text frame said to be 200 MB long, and its first megabyte.
            QByteArray header("\x81\x7f", 2);
            for (int shift = 56; shift >= 0; shift -= 8)
                header.append(char((qint64(200) << 20) >> shift & 0xff));
            // Only 1,048,576 bytes of payload follow, so the frame never completes; a client that
            // waits for the whole frame would wait until its timeout.
            socket->write(header + QByteArray(1 << 20, 'a'));
        }
    }

    Mode mode_;
    QTcpServer server_;
    std::unique_ptr<VersionServer> version_;
    // All bytes read so far, since the handshake may arrive in more than one piece.
    QByteArray request_;
    bool upgraded_ = false;
};

// A WebSocket server's stand-in that only counts who connects; it listens on every address.
class Listener : public QObject {
  public:
    Listener() {
        // QHostAddress::Any accepts connections on every interface, so a client that followed a
        // URL with a name or an outward address would still reach it and be counted.
        server_.listen(QHostAddress::Any);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                // Each connection is counted and then dropped at once, so an exchange that reaches
                // it fails.
                socket->abort();
                socket->deleteLater();
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int connections = 0;

  private:
    QTcpServer server_;
};

// An address of this machine that is not a loopback one, or the null address.
QHostAddress outwardAddress() {
    // The first IPv4 address that is not loopback is returned; IPv6 addresses are not considered,
    // and a machine without such an address gives the null address.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address;
    }
    return {};
}

// Member order matters: platform and link are built before the window that takes them, and owner
// is destroyed before them, taking its child window with it while both are still alive.
struct Window {
    ScriptedPlatform platform;
    RecordingLink link;
    QWidget owner;
    // The window is a child of owner, which deletes it, so the raw pointer needs no delete of its
    // own.
    NetscapeDdeWindow* window = new NetscapeDdeWindow(platform, link, &owner);

    QLineEdit* fileBox() { return control<QLineEdit>(window, "txt_FileToOpen"); }
    QLineEdit* urlBox() { return control<QLineEdit>(window, "txt_URLToOpen"); }
    QPushButton* openFile() { return control<QPushButton>(window, "btn_OpenFile"); }
    // The URL button is looked up by its object name, which does not describe it; see theWindow
    // for its caption.
    QPushButton* openUrl() { return control<QPushButton>(window, "Command3D1"); }
    QPushButton* closeBrowser() { return control<QPushButton>(window, "btn_CloseNetscape"); }
};

} // namespace

class TestBrowserRemote : public QObject {
    Q_OBJECT

  private slots:
    void fileToOpen_data();
    void fileToOpen();
    void openFileChecksTheBox_data();
    void openFileChecksTheBox();
    void openUrlSendsTheTextAsTyped_data();
    void openUrlSendsTheTextAsTyped();
    void closeSendsTheExitCommand();
    void enterPressesTheButtonOfTheFocusedBox();
    void theWindow();
    void closingDiscardsWhatWasTyped();

    void loopbackSocketUrls_data();
    void loopbackSocketUrls();
    void requestsAsTheBrowserReceivesThem();
    void aRefusedCommandIsPassedOver();
    void onlyALoopbackDebuggerIsContacted_data();
    void onlyALoopbackDebuggerIsContacted();
    void aSilentBrowserIsGivenUp();
    void aDebuggerAddressNobodyListensOn();
    void aHostilePeerIsDropped_data();
    void aHostilePeerIsDropped();
    void everyButtonWithNothingListening();
    void aLinkModuleThatDoesNotLoad_data();
    void aLinkModuleThatDoesNotLoad();
};

void TestBrowserRemote::fileToOpen_data() {
    QTest::addColumn<QString>("text");
    // PathRule picks the check: Absolute needs a path starting with "/", DriveLetter a path that
    // starts with a drive such as "c:".
    QTest::addColumn<PathRule>("rule");
    QTest::addColumn<FileToOpen::Fault>("fault");
    QTest::addColumn<QString>("command");
    const auto absolute = PathRule::Absolute;
    const auto drive = PathRule::DriveLetter;
    const auto none = FileToOpen::Fault::None;
    const auto notFull = FileToOpen::Fault::NotFullPath;
    const auto empty = FileToOpen::Fault::Empty;
    // An empty box gets a fault of its own, Empty, so callers can treat it differently from a
    // partial path.
    QTest::newRow("empty") << "" << absolute << empty << "";
    QTest::newRow("bare name") << "page.htm" << absolute << notFull << "";
    QTest::newRow("relative") << "web/page.htm" << absolute << notFull << "";
    QTest::newRow("home shorthand") << "~/page.htm" << absolute << notFull << "";
    // The text is not trimmed: a leading space makes it a path that is not full.
    QTest::newRow("space first") << " /tmp/page.htm" << absolute << notFull << "";
    QTest::newRow("drive on Linux") << "c:\\web\\page.htm" << absolute << notFull << "";
    QTest::newRow("plain") << "/home/ann/page.htm" << absolute << none
                           << "file:///home/ann/page.htm";
    QTest::newRow("spaces") << "/home/ann/my web/a page.htm" << absolute << none
                            << "file:///home/ann/my%20web/a%20page.htm";
    // Non-ASCII is encoded as UTF-8 bytes, each as %XX, e.g. é becomes %C3%A9.
    QTest::newRow("non-ASCII") << "/home/ann/caf\u00e9/\u00fcber \u65e5\u672c.htm" << absolute
                               << none
                               << "file:///home/ann/caf%C3%A9/%C3%BCber%20%E6%97%A5%E6%9C%AC.htm";
    // Characters that would change a URL's meaning are escaped (# as %23, ? as %3F, % as %25),
    // while & is left as it is.
    QTest::newRow("URL characters")
        << "/tmp/a#b?c%d&e.htm" << absolute << none << "file:///tmp/a%23b%3Fc%25d&e.htm";
    QTest::newRow("backslash") << "/tmp/a\\b.htm" << absolute << none << "file:///tmp/a%5Cb.htm";
    QTest::newRow("two slashes first")
        << "//tmp/page.htm" << absolute << none << "file:///tmp/page.htm";
    QTest::newRow("drive: empty") << "" << drive << empty << "";
    QTest::newRow("drive: bare name") << "page.htm" << drive << notFull << "";
    QTest::newRow("drive: one letter") << "c" << drive << notFull << "";
    QTest::newRow("drive: path") << "c:\\web\\page.htm" << drive << none
                                 << "file://localhost/c|\\web\\page.htm";
    // Neither the letter's case nor spaces are changed under DriveLetter: "D:/My Web" keeps its
    // capital D and its space.
    QTest::newRow("drive: case kept")
        << "D:/My Web/x.htm" << drive << none << "file://localhost/D|/My Web/x.htm";
}

void TestBrowserRemote::fileToOpen() {
    QFETCH(QString, text);
    QFETCH(PathRule, rule);
    // The namespace-free call reaches the function that the test slot of the same name would
    // otherwise hide.
    const FileToOpen result = ::fileToOpen(text, rule);
    QTEST(result.fault, "fault");
    QTEST(result.command, "command");
}

void TestBrowserRemote::openFileChecksTheBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sent");
    // An empty box only beeps: no message and nothing sent.
    QTest::newRow("empty") << "" << 1 << ""
                           << "";
    // A path that is not full gets a message and no beep, the reverse of the empty case.
    QTest::newRow("bare name") << "page.htm" << 0 << "Please specify a full path."
                               << "";
    QTest::newRow("full path") << "/srv/www/my page.htm" << 0 << ""
                               << "file:///srv/www/my%20page.htm";
}

void TestBrowserRemote::openFileChecksTheBox() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, sent);
    Window w;
    w.fileBox()->setText(text);
    QTest::mouseClick(w.openFile(), Qt::LeftButton);
    QTEST(w.platform.beeps, "beeps");
    if (message.isEmpty()) {
        QVERIFY(w.platform.messages.isEmpty());
    } else {
        QCOMPARE(w.platform.messages.size(), 1);
        QCOMPARE(w.platform.messages[0].text, message);
        // The empty title is what the window passes; per the row's own note it stands for the
        // program's title.
        QCOMPARE(w.platform.messages[0].title, QString()); // the program's title
        QCOMPARE(w.platform.messages[0].buttons, Platform::Buttons::Ok);
    }
    const QList<RecordingLink::Sent> expected =
        sent.isEmpty() ? QList<RecordingLink::Sent>{}
                       : QList<RecordingLink::Sent>{{QStringLiteral("WWW_ShowFile"), sent}};
    QCOMPARE(w.link.sent, expected);
    // The box keeps its text whether or not the path passed, so the user can correct it.
    QCOMPARE(w.fileBox()->text(), text);
}

void TestBrowserRemote::openUrlSendsTheTextAsTyped_data() {
    QTest::addColumn<QString>("text");
    // Spaces and quotes are not encoded, unlike in the file box: whatever is typed is passed on,
    // even an empty box or plain words.
    QTest::newRow("URL") << "http://example.org/a b?q=\"x\"";
    QTest::newRow("not a URL") << "just words";
    QTest::newRow("empty") << "";
}

void TestBrowserRemote::openUrlSendsTheTextAsTyped() {
    QFETCH(QString, text);
    Window w;
    w.urlBox()->setText(text);
    QTest::mouseClick(w.openUrl(), Qt::LeftButton);
    QCOMPARE(w.link.sent, (QList<RecordingLink::Sent>{{QStringLiteral("WWW_ShowFile"), text}}));
    QVERIFY(w.platform.messages.isEmpty());
    QCOMPARE(w.platform.beeps, 0);
}

void TestBrowserRemote::closeSendsTheExitCommand() {
    Window w;
    w.window->show();
    QTest::mouseClick(w.closeBrowser(), Qt::LeftButton);
    QCOMPARE(w.link.sent, (QList<RecordingLink::Sent>{
                              {QStringLiteral("WWW_Exit"), QStringLiteral("CloseThisThing")}}));
    // Sending the exit command does not close the remote window itself.
    QVERIFY(w.window->isVisible());
}

void TestBrowserRemote::enterPressesTheButtonOfTheFocusedBox() {
    Window w;
    w.window->show();
    w.window->activateWindow();
    // The window must be active for clicks to give keyboard focus, and so for the default button
    // to follow the focused box.
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    w.fileBox()->setText(QStringLiteral("/tmp/a.htm"));
    w.urlBox()->setText(QStringLiteral("http://example.org/"));
    const RecordingLink::Sent file{QStringLiteral("WWW_ShowFile"),
                                   QStringLiteral("file:///tmp/a.htm")};
    const RecordingLink::Sent url{QStringLiteral("WWW_ShowFile"),
                                  QStringLiteral("http://example.org/")};

    // Clicked into, as the user does: the box gets the focus and its button becomes the default.
    QTest::mouseClick(w.urlBox(), Qt::LeftButton);
    QVERIFY(w.urlBox()->hasFocus());
    QVERIFY(w.openUrl()->isDefault());
    QVERIFY(!w.openFile()->isDefault());
    QTest::keyClick(w.urlBox(), Qt::Key_Return);
    QCOMPARE(w.link.sent, (QList<RecordingLink::Sent>{url}));

    QTest::mouseClick(w.fileBox(), Qt::LeftButton);
    QVERIFY(w.openFile()->isDefault());
    QVERIFY(!w.openUrl()->isDefault());
    // Both the main Return key and the keypad Enter press the default button.
    QTest::keyClick(w.fileBox(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.link.sent, (QList<RecordingLink::Sent>{url, file}));

    // Through a button and back by the keyboard.
    QTest::keyClick(w.fileBox(), Qt::Key_Tab);
    // Tab from the file box lands on a button first, and a second Tab reaches the URL box; the URL
    // button is default again, so Return sends the URL a second time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.urlBox()->hasFocus());
    QTest::keyClick(w.urlBox(), Qt::Key_Return);
    QCOMPARE(w.link.sent, (QList<RecordingLink::Sent>{url, file, url}));
    // Pressing the default button sends without closing the window.
    QVERIFY(w.window->isVisible());
}

void TestBrowserRemote::theWindow() {
    TestWindow t;
    // The button does not honour help mode: it opens the window all the same.
    QTest::mouseClick(t.window.button(QStringLiteral("btn_Help")), Qt::LeftButton);
    // Opening works even after help mode is turned on, and no help topic is recorded.
    t.run(QStringLiteral("btn_NetscapeDDE"));
    auto* window = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The window is modeless, so the main window stays usable while it is open.
    QVERIFY(!window->isModal());
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(t.platform.helpTopics.isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Netscape DDE Interface"));
    QCOMPARE(control<QPushButton>(window, "btn_OpenFile")->text(), QStringLiteral("Open File:"));
    QCOMPARE(control<QPushButton>(window, "Command3D1")->text(), QStringLiteral("Open URL:"));
    QCOMPARE(control<QPushButton>(window, "btn_CloseNetscape")->text(),
             QStringLiteral("Close Netscape"));
    // Fixed size, a close box and no minimise or maximise button.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Rows as laid down: the two buttons left of their boxes, Close across the bottom.
    const auto row = [window](const char* name) {
        return control<QWidget>(window, name)->geometry();
    };
    // Each check compares the widgets' geometry in the dialog: buttons to the left of their boxes,
    // rows top to bottom, and Close spanning from the left buttons' edge to the boxes' right edge.
    QVERIFY(row("btn_OpenFile").right() < row("txt_FileToOpen").left());
    QVERIFY(row("Command3D1").right() < row("txt_URLToOpen").left());
    QVERIFY(row("txt_FileToOpen").bottom() < row("txt_URLToOpen").top());
    QVERIFY(row("txt_URLToOpen").bottom() < row("btn_CloseNetscape").top());
    QCOMPARE(row("btn_CloseNetscape").left(), row("btn_OpenFile").left());
    QCOMPARE(row("btn_CloseNetscape").right(), row("txt_URLToOpen").right());

    // The menu item shows the same window again.
    window->hide();
    t.run(QStringLiteral("mnuNetscapeDDE"));
    // The menu item and the button show one and the same dialog, not a new one each time.
    QCOMPARE(t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE")), window);
    QVERIFY(window->isVisible());
}

void TestBrowserRemote::closingDiscardsWhatWasTyped() {
    TestWindow t;
    t.run(QStringLiteral("mnuNetscapeDDE"));
    // A QPointer becomes null when the dialog is deleted, which is how the test sees that closing
    // destroys it rather than hiding it.
    QPointer<QDialog> window = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    control<QLineEdit>(window, "txt_FileToOpen")->setText(QStringLiteral("/tmp/a.htm"));
    control<QLineEdit>(window, "txt_URLToOpen")->setText(QStringLiteral("http://example.org/"));
    // close() returns true only if the dialog accepted the close.
    QVERIFY(window->close());
    // Opened again before the old one has gone, then after: empty boxes both times.
    t.run(QStringLiteral("btn_NetscapeDDE"));
    // Deletion is deferred to the event loop, so this waits for it; the lookup below then cannot
    // find the old dialog.
    QTRY_VERIFY(!window);
    auto* again = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    QVERIFY(again && again->isVisible());
    QCOMPARE(control<QLineEdit>(again, "txt_FileToOpen")->text(), QString());
    QCOMPARE(control<QLineEdit>(again, "txt_URLToOpen")->text(), QString());

    // Escape ends it the same way.
    control<QLineEdit>(again, "txt_URLToOpen")->setText(QStringLiteral("http://example.org/"));
    QPointer<QDialog> second = again;
    QTest::keyClick(control<QLineEdit>(again, "txt_URLToOpen"), Qt::Key_Escape);
    // Escape closes and deletes the dialog just as close() did.
    QTRY_VERIFY(!second);
    t.run(QStringLiteral("btn_NetscapeDDE"));
    again = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    // The new dialog's URL box is empty, so nothing typed survives Escape.
    QCOMPARE(control<QLineEdit>(again, "txt_URLToOpen")->text(), QString());
}

void TestBrowserRemote::loopbackSocketUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loopback");
    // Only literal loopback addresses count, IPv4 anywhere in 127.x.x.x or IPv6 ::1, with the ws
    // scheme and an explicit port.
    QTest::newRow("IPv4") << "ws://127.0.0.1:9222/devtools/browser/a1" << true;
    QTest::newRow("IPv4, other loopback") << "ws://127.0.0.2:9222/devtools/browser/a1" << true;
    QTest::newRow("IPv6") << "ws://[::1]:9222/devtools/browser/a1" << true;
    QTest::newRow("a name") << "ws://localhost:9222/devtools/browser/a1" << false;
    QTest::newRow("a name that starts alike") << "ws://127.0.0.1.example.org:9222/x" << false;
    QTest::newRow("another machine") << "ws://192.0.2.7:9222/devtools/browser/a1" << false;
    QTest::newRow("any address") << "ws://0.0.0.0:9222/devtools/browser/a1" << false;
    QTest::newRow("secure socket") << "wss://127.0.0.1:9222/devtools/browser/a1" << false;
    QTest::newRow("not a socket") << "http://127.0.0.1:9222/devtools/browser/a1" << false;
    QTest::newRow("no port") << "ws://127.0.0.1/devtools/browser/a1" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestBrowserRemote::loopbackSocketUrls() {
    QFETCH(QString, url);
    QTEST(isLoopbackSocketUrl(QUrl(url)), "loopback");
}

void TestBrowserRemote::requestsAsTheBrowserReceivesThem() {
    StandInBrowser browser;
    // The client is given a function returning the browser's HTTP port rather than the port
    // itself, and calls it as it needs the port.
    DevToolsClient client([&browser] { return browser.port(); });
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("file:///tmp/a%20b.htm"));
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("http://example.org/\"x\""));
    client.execute(QStringLiteral("WWW_Exit"), QStringLiteral("CloseThisThing"));
    // Commands are queued: right after the three calls the client is busy and none has ended.
    QVERIFY(client.busy());
    // exchangeEnded fires once per command, with true as its first argument when the browser
    // answered with a result.
    QTRY_COMPARE(ended.size(), 3);
    QVERIFY(!client.busy());
    for (const QList<QVariant>& arguments : ended)
        QCOMPARE(arguments[0].toBool(), true);

    // One exchange each, in the order given.
    QCOMPARE(browser.connections, 3);
    QCOMPARE(browser.requests.size(), 3);
    // WWW_ShowFile is sent as Target.createTarget with the command text as params.url, unchanged,
    // quotes included.
    QCOMPARE(browser.requests[0]["method"].toString(), QStringLiteral("Target.createTarget"));
    QCOMPARE(browser.requests[0]["params"].toObject()["url"].toString(),
             QStringLiteral("file:///tmp/a%20b.htm"));
    QCOMPARE(browser.requests[1]["params"].toObject()["url"].toString(),
             QStringLiteral("http://example.org/\"x\""));
    // WWW_Exit is sent as Browser.close with no params member at all.
    QCOMPARE(browser.requests[2]["method"].toString(), QStringLiteral("Browser.close"));
    QVERIFY(!browser.requests[2].contains("params"));
    // Each request gets its own id, so replies cannot be confused with one another.
    QVERIFY(browser.requests[0]["id"].toInt() != browser.requests[1]["id"].toInt());
}

void TestBrowserRemote::aRefusedCommandIsPassedOver() {
    StandInBrowser browser;
    browser.refused << QStringLiteral("Target.createTarget");
    DevToolsClient client([&browser] { return browser.port(); });
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("nonsense"));
    client.execute(QStringLiteral("WWW_Exit"), QStringLiteral("CloseThisThing"));
    QTRY_COMPARE(ended.size(), 2);
    // An error reply makes that exchange end with false.
    QCOMPARE(ended[0][0].toBool(), false);
    // The refusal ends only its own exchange.
    QCOMPARE(ended[1][0].toBool(), true);
    // Both requests reached the browser, so the queue went on after the refusal.
    QCOMPARE(browser.requests.size(), 2);
}

void TestBrowserRemote::onlyALoopbackDebuggerIsContacted_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("contacted");
    QTest::newRow("loopback") << "127.0.0.1" << true;
    QTest::newRow("a name") << "localhost" << false;
    // The outward-address row is added only on machines that have such an address.
    const QHostAddress outward = outwardAddress();
    if (!outward.isNull())
        QTest::newRow("this machine's outward address") << outward.toString() << false;
}

void TestBrowserRemote::onlyALoopbackDebuggerIsContacted() {
    QFETCH(QString, host);
    Listener listener;
    // The debugger URL points at the Listener on the host under test; only a loopback literal
    // should make the client connect there.
    VersionServer version(versionBody(
        QStringLiteral("ws://%1:%2/devtools/browser/x").arg(host).arg(listener.port())));
    DevToolsClient client([&version] { return version.port(); });
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("http://example.org/"));
    QTRY_COMPARE(ended.size(), 1);
    // Every row fails: a rejected URL is never contacted, and the loopback one reaches a Listener
    // that drops it at once.
    QCOMPARE(ended[0][0].toBool(), false);
    // Exactly one request, for /json/version, whatever the host; the URL it returns is checked
    // before any further contact.
    QCOMPARE(version.requests, QStringList{QStringLiteral("/json/version")});
    QTEST(listener.connections > 0, "contacted");
}

void TestBrowserRemote::aSilentBrowserIsGivenUp() {
    VersionServer silent({}, true);
    DevToolsClient client([&silent] { return silent.port(); });
    // A 300 ms timeout lets each of the two exchanges give up quickly.
    client.setTimeout(300);
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("http://example.org/"));
    client.execute(QStringLiteral("WWW_Exit"), QStringLiteral("CloseThisThing"));
    QTRY_COMPARE(ended.size(), 2);
    // The second command still asks for the version after the first timed out, so each command is
    // given its own try.
    QCOMPARE(silent.requests.size(), 2);
    QCOMPARE(ended[0][0].toBool(), false);
    QCOMPARE(ended[1][0].toBool(), false);
    // After both have timed out nothing is left pending.
    QVERIFY(!client.busy());
}

void TestBrowserRemote::aDebuggerAddressNobodyListensOn() {
    VersionServer version(
        versionBody(QStringLiteral("ws://127.0.0.1:%1/devtools/browser/x").arg(closedPort())));
    DevToolsClient client([&version] { return version.port(); });
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("http://example.org/"));
    // Refused at once: well inside the time an exchange is allowed.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, DevToolsClient::defaultTimeout - 1000);
    QCOMPARE(ended[0][0].toBool(), false);
    // Only the version request was made; the WebSocket connect was the step refused.
    QCOMPARE(version.requests.size(), 1);
}

void TestBrowserRemote::aHostilePeerIsDropped_data() {
    QTest::addColumn<HostilePeer::Mode>("mode");
    QTest::newRow("pings, never reading") << HostilePeer::Mode::PingFlood;
    QTest::newRow("a frame larger than any message") << HostilePeer::Mode::HugeFrame;
}

// Neither piles up in the editor's memory: the connection is dropped as soon as the peer shows
// what it is doing, long before the exchange's time is up.
void TestBrowserRemote::aHostilePeerIsDropped() {
    QFETCH(HostilePeer::Mode, mode);
    HostilePeer peer(mode);
    DevToolsClient client([&peer] { return peer.port(); });
    // Ten minutes, so only the client's own handling of the peer can end the exchange within the
    // 60 s wait below.
    client.setTimeout(10 * 60 * 1000);
    QSignalSpy ended(&client, &DevToolsClient::exchangeEnded);
    client.execute(QStringLiteral("WWW_ShowFile"), QStringLiteral("http://example.org/"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QCOMPARE(ended[0][0].toBool(), false);
    // The client is no longer busy, so the connection was dropped and the exchange closed.
    QVERIFY(!client.busy());
}

void TestBrowserRemote::everyButtonWithNothingListening() {
    QTemporaryDir settings;
    // The window then reads a debugging port where every connection is refused.
    QVERIFY(writeClosedPortSettings(settings.path()));

    TestWindow t(settings.path());
    // The text and a selection of 4 from offset 3 are set so the test can check afterwards that
    // the commands did not touch the document.
    t.setText(QStringLiteral("<p>page</p>"), 3, 4);
    t.run(QStringLiteral("btn_NetscapeDDE"));
    auto* window = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    // The window's link is a DevToolsLink found as a child of the main window; its exchangeEnded
    // reports each command's outcome.
    auto* link = t.window.findChild<DevToolsLink*>();
    QVERIFY(window && link);
    QSignalSpy ended(link, &DevToolsLink::exchangeEnded);
    clickEveryCommand(window);
    // Refused at once: well inside the time an exchange is allowed.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 3, DevToolsClient::defaultTimeout - 1000);
    for (const QList<QVariant>& arguments : ended)
        QCOMPARE(arguments[0].toBool(), false);
    // The window's link loaded the client's module for the first command.
    QVERIFY(link->loaded());
    // Loading the module adds a DevToolsClient as a child of the main window.
    QVERIFY(t.window.findChild<DevToolsClient*>());
    // A successful load leaves no browser-link notice in the status area.
    QVERIFY(!t.window.view().statusArea().noticeText().contains(QStringLiteral("browser link")));

    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(t.platform.beeps, 0);
    QVERIFY(window->isVisible());
    // Failed commands keep both boxes' text, with no message or beep.
    QCOMPARE(control<QLineEdit>(window, "txt_FileToOpen")->text(), QStringLiteral("/tmp/page.htm"));
    QCOMPARE(control<QLineEdit>(window, "txt_URLToOpen")->text(),
             QStringLiteral("http://example.org/"));
    QCOMPARE(t.doc().text(), QStringLiteral("<p>page</p>"));
    QCOMPARE(t.doc().selStart(), 3);
    QCOMPARE(t.doc().selLength(), 4);
    // The document's text, selection and dirty flag are as they were before the three commands.
    QVERIFY(!t.doc().documentDirty());
}

void TestBrowserRemote::aLinkModuleThatDoesNotLoad_data() {
    // Builds the rows for the test below, each supplying the `module` and `reason` columns it
    // fetches.
    addModulesThatDoNotLoad("libtagsmith-tidy.so", "tagsmith_make_devtools_link");
}

// Every command fails as one with no browser listening does, and the status area says which
// file could not be loaded and why; the module found later takes the commands after.
void TestBrowserRemote::aLinkModuleThatDoesNotLoad() {
    QFETCH(QString, module);
    // The folder holds this row's module under the name the link looks for; path() is checked
    // below as part of the notice.
    const ModuleFolderThatDoesNotLoad folder(QStringLiteral("libtagsmith-devtools.so"), module);
    QVERIFY(folder.isValid());
    const QString path = folder.path();

    QTemporaryDir settings;
    QVERIFY(writeClosedPortSettings(settings.path()));
    TestWindow t(settings.path());
    t.run(QStringLiteral("btn_NetscapeDDE"));
    auto* window = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    auto* link = t.window.findChild<DevToolsLink*>();
    QVERIFY(window && link);
    QSignalSpy ended(link, &DevToolsLink::exchangeEnded);
    clickEveryCommand(window);
    // Not inside the click: on the event loop, as an exchange ends.
    QCOMPARE(ended.size(), 0);
    QTRY_COMPARE(ended.size(), 3);
    for (const QList<QVariant>& arguments : ended)
        QCOMPARE(arguments[0].toBool(), false);
    // The module did not load, so no client was made for these commands.
    QVERIFY(!link->loaded());
    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(t.platform.beeps, 0);
    QVERIFY(window->isVisible());
    const QString notice = t.window.view().statusArea().noticeText();
    // The notice names both the file and the reason so the user can act on it; the notice's text
    // is shown when a check fails.
    QVERIFY2(notice.contains(QStringLiteral("The browser link could not be loaded: ")),
             qPrintable(notice));
    QVERIFY2(notice.contains(path), qPrintable(notice));
    QFETCH(QString, reason);
    QVERIFY2(notice.contains(reason), qPrintable(notice));

    // The module in its place: the next command loads it, and the notice goes.
    setModuleFoldersForTest({QCoreApplication::applicationDirPath()});
    control<QLineEdit>(window, "txt_URLToOpen")->setText(QStringLiteral("http://example.org/"));
    QTest::mouseClick(control<QPushButton>(window, "Command3D1"), Qt::LeftButton);
    // Loading happens inside the click itself, unlike the report of the outcome.
    QVERIFY(link->loaded());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 4, DevToolsClient::defaultTimeout - 1000);
    // The loaded client still fails this command, since the configured port is closed.
    QCOMPARE(ended[3][0].toBool(), false);
    // With the module loaded, the load-failure notice is cleared from the status area.
    QVERIFY(!t.window.view().statusArea().noticeText().contains(QStringLiteral("browser link")));
}

QTEST_MAIN(TestBrowserRemote)
#include "test_browser_remote.moc"
