// The remote control window against a real headless Chromium.

#include "external/devtools_link.h"
#include "find_control.h"
#include "test_window.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {

// The URLs of the pages the browser has open, from its /json/list; empty when it does not answer.
QStringList openPages(int port) {
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port)));
    request.setTransferTimeout(3000);
    QNetworkReply* reply = network.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(4000))
        return {};
    QStringList urls;
    for (const QJsonValue& target : QJsonDocument::fromJson(reply->readAll()).array()) {
        if (target[QStringLiteral("type")].toString() == QLatin1String("page"))
            urls << target[QStringLiteral("url")].toString();
    }
    delete reply;
    return urls;
}

// The port a browser started with --remote-debugging-port=0 chose: the first line of the file
// it writes into its profile folder once it listens. 0 until then.
int activePort(const QString& profile) {
    QFile file(profile + QStringLiteral("/DevToolsActivePort"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Written whole, but read it only once the second line is there as well.
    if (lines.size() < 2)
        return 0;
    return lines.first().trimmed().toInt();
}

} // namespace

class TestChromiumRemote : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void opensPagesAndClosesTheBrowser();

  private:
    // The browser and its helpers run in a process group of their own, ended whatever happens.
    std::unique_ptr<QProcess> browser_;
    std::unique_ptr<QTemporaryDir> profile_;
};

void TestChromiumRemote::cleanup() {
    if (browser_ && browser_->state() != QProcess::NotRunning) {
        ::kill(-static_cast<pid_t>(browser_->processId()), SIGKILL);
        browser_->waitForFinished(5000);
    }
    browser_.reset();
    // What the browser said is only of interest when something went wrong.
    if (profile_ && QTest::currentTestFailed()) {
        QFile log(profile_->filePath(QStringLiteral("browser.log")));
        if (log.open(QIODevice::ReadOnly))
            qWarning("browser output:\n%s", log.readAll().right(4000).constData());
    }
    profile_.reset();
}

void TestChromiumRemote::opensPagesAndClosesTheBrowser() {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        QFAIL("chromium is not installed: scripts/setup.sh installs it");
    profile_ = std::make_unique<QTemporaryDir>();
    const QTemporaryDir& profile = *profile_;
    QTemporaryDir pages;
    QTemporaryDir settings;
    QVERIFY(profile.isValid() && pages.isValid() && settings.isValid());

    browser_ = std::make_unique<QProcess>();
    browser_->setChildProcessModifier([] { ::setpgid(0, 0); });
    browser_->setProcessChannelMode(QProcess::MergedChannels);
    browser_->setStandardOutputFile(profile.filePath(QStringLiteral("browser.log")));
    browser_->start(chromium, {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                               QStringLiteral("--remote-debugging-port=0"),
                               QStringLiteral("--user-data-dir=") + profile.path(),
                               QStringLiteral("--no-first-run")});
    QVERIFY2(browser_->waitForStarted(10000), qPrintable(browser_->errorString()));
    int port = 0;
    QTRY_VERIFY_WITH_TIMEOUT((port = activePort(profile.path())) > 0, 30000);

    // The setting as the user writes it into the store, read by the program at start-up.
    QDir().mkpath(settings.path() + QStringLiteral("/Tagsmith"));
    QFile ini(settings.path() + QStringLiteral("/Tagsmith/Tagsmith.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArrayLiteral("[BrowserInfo]\nRemoteDebuggingPort=") + QByteArray::number(port) +
              '\n');
    ini.close();

    const QString page = pages.path() + QStringLiteral("/my page \u00e9.html");
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    pageFile.write("<title>Tagsmith</title><p>page</p>\n");
    pageFile.close();
    const QString pageUrl = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
    const QString typedUrl = QStringLiteral("data:text/html,tagsmith-remote-page");

    TestWindow t(settings.path());
    t.run(QStringLiteral("mnuNetscapeDDE"));
    auto* window = t.window.findChild<QDialog*>(QStringLiteral("frm_NetscapeDDE"));
    QVERIFY(window && window->isVisible());
    control<QLineEdit>(window, "txt_FileToOpen")->setText(page);
    QTest::mouseClick(control<QPushButton>(window, "btn_OpenFile"), Qt::LeftButton);
    control<QLineEdit>(window, "txt_URLToOpen")->setText(typedUrl);
    QTest::mouseClick(control<QPushButton>(window, "Command3D1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(openPages(port).contains(pageUrl), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(openPages(port).contains(typedUrl), 20000);
    // The window's own path: this test links no DevTools code, so the client that reached the
    // browser is the one its link loaded from the module beside the program.
    auto* link = t.window.findChild<DevToolsLink*>();
    QVERIFY(link && link->loaded());

    QTest::mouseClick(control<QPushButton>(window, "btn_CloseNetscape"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(browser_->state(), QProcess::NotRunning, 20000);
    QCOMPARE(browser_->exitStatus(), QProcess::NormalExit);
    QVERIFY(window->isVisible());
    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(t.platform.beeps, 0);
}

QTEST_MAIN(TestChromiumRemote)
#include "test_chromium_remote.moc"
