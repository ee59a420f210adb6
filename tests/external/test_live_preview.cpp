// Live Preview against a real headless Chromium, driven from the window.

#include "app/editor_view.h"
#include "app/status_area.h"
#include "external/live_preview.h"
#include "external/preview_browser.h"
#include "external/preview_caret_element.h"
#include "files/document_commands.h"
#include "test_window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonValue>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is the limit for every wait on the real browser: answers, shown text, and processes or
// folders going away.
constexpr int browserWait = 30000;

// The value of `expression` in the preview's page; a null value when it gave none.
QJsonValue evaluated(LivePreview& preview, const QString& expression) {
    // The callback fills answer while qWaitFor spins the event loop. If the wait times out, or the
    // answer is not ok, a null value is returned, and the callers then read it as an empty string,
    // false or 0.
    std::optional<DevToolsAnswer> answer;
    preview.evaluate(expression, [&answer](const DevToolsAnswer& a) { answer = a; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, browserWait) || !answer->ok)
        return {};
    // The JavaScript value sits under "value" in the result object.
    return answer->result.value(QStringLiteral("value"));
}

// The processes on this machine whose command line names `text`.
QStringList processesNaming(const QString& text) {
    QStringList found;
    // The raw bytes of /proc/<pid>/cmdline are searched, with its arguments separated by NUL
    // bytes, so the text can match inside any argument. Entries whose cmdline cannot be opened are
    // skipped.
    const QByteArray needle = text.toUtf8();
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found << dir;
    }
    return found;
}

QString profileOf(qint64 pid) {
    // This returns the text after "--user-data-dir=" (16 bytes, the length of that prefix) in the
    // process's arguments. It is empty when the process is gone or has no such argument.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& argument : cmdline.readAll().split('\0')) {
        if (argument.startsWith("--user-data-dir="))
            return QString::fromUtf8(argument.mid(16));
    }
    return {};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // The file is closed, and its bytes written out, when file leaves scope at the end.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestLivePreview : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void caretElementIsTheInnermostOpenOne_data();
    void caretElementIsTheInnermostOpenOne();
    void choosesAChromiumFamilyBrowser_data();
    void choosesAChromiumFamilyBrowser();

    void staleProfilesAreRemoved();

    void followsTheTextAtThePagesAddress();
    void keepsTheScrollPositionAndFollowsTheCaret();
    void largePageWaitsForSaveOrRefresh();
    void browserThatQuitsTurnsItOff();
    void turningOffAndQuittingLeaveNoBrowser();
    void aPageThatNeverFinishesIsGivenUp();
    void missingBrowserIsNamed();

  private:
    LivePreview& preview() { return window_->window.livePreview(); }
    // Turns Live Preview on with F5's menu item and waits until the text is shown.
    bool turnOn();
    // This is true once the preview reports that it shows the current text, and false if
    // browserWait passes first.
    bool shown() {
        return QTest::qWaitFor([this] { return preview().upToDate(); }, browserWait);
    }
    QString notice() { return window_->window.view().statusArea().noticeText(); }

    // A temporary folder made for each test. It is the cache home for the browser's profile and
    // where pages are written, and it is deleted after window_ in cleanup.
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<TestWindow> window_;
};

void TestLivePreview::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    // The browser's profile goes into the cache folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home_->filePath(QStringLiteral("cache"))));
    // No display here, and root may not use the browser's sandbox.
    qputenv("TAGSMITH_PREVIEW_BROWSER_ARGS", "--headless=new --no-sandbox");
    // The window is made after the environment is set, so anything it reads from the environment
    // when built sees this test's values.
    window_ = std::make_unique<TestWindow>();
}

void TestLivePreview::cleanup() {
    // The window goes first, and its preview and browser with it, before the folder that holds the
    // profile is deleted.
    window_.reset();
    home_.reset();
}

bool TestLivePreview::turnOn() {
    // The same menu item toggles the preview, so turnOn is only meaningful while the preview is
    // off.
    window_->trigger("mnuLivePreview");
    return preview().isOn() && shown();
}

void TestLivePreview::caretElementIsTheInnermostOpenOne_data() {
    QTest::addColumn<QString>("marked"); // "|" is the caret
    QTest::addColumn<QString>("name");   // empty: none
    QTest::addColumn<int>("ordinal");

    // The ordinal counts earlier elements of the same name, from 0, in text order. In "in a
    // paragraph", the second p is found as p, 1 even though it is written <P, so names come out in
    // lower case.
    QTest::newRow("plain text") << "hello|"
                                << "" << 0;
    QTest::newRow("in a paragraph") << "<p>a</p><P class=x>b|"
                                    << "p" << 1;
    QTest::newRow("closed again") << "<div><p>a</p>|</div>"
                                  << "div" << 0;
    QTest::newRow("in a start tag") << "<p>a</p><p cla|ss=x>"
                                    << "p" << 1;
    QTest::newRow("void elements stay out") << "<div><br><img src=a>|"
                                            << "div" << 0;
    QTest::newRow("self-closed") << "<svg><path d=x/>|"
                                 << "svg" << 0;
    QTest::newRow("in a comment") << "<div><!-- <p> |"
                                  << "div" << 0;
    QTest::newRow("tags in a comment") << "<div><!-- <p> --><span>|"
                                       << "span" << 0;
    QTest::newRow("script text") << "<script>if (a<b) { x('</p>') }|"
                                 << "script" << 0;
    QTest::newRow("after a script") << "<p><script>'<p>'</script>|"
                                    << "p" << 0;
    QTest::newRow("quoted >") << "<a title=\"x>y\"><b>|"
                              << "b" << 0;
    QTest::newRow("unmatched end tag") << "<div></span>|"
                                       << "div" << 0;
    QTest::newRow("in an end tag") << "<div></di|v>"
                                   << "" << 0;
    QTest::newRow("implied end of li") << "<ul><li>a<li>b|"
                                       << "li" << 1;
    QTest::newRow("lone <") << "<p>a < b|"
                            << "p" << 0;
    QTest::newRow("doctype") << "<!DOCTYPE html><html>|"
                             << "html" << 0;
}

void TestLivePreview::caretElementIsTheInnermostOpenOne() {
    QFETCH(QString, marked);
    QFETCH(QString, name);
    QFETCH(int, ordinal);
    // The caret is an index into the QString, but caretElement takes an offset into the UTF-8
    // bytes. The two agree because every row is ASCII.
    const qsizetype caret = marked.indexOf(QLatin1Char('|'));
    const QByteArray text = marked.remove(caret, 1).toUtf8();
    const std::optional<CaretElement> found = caretElement(text, caret);
    if (name.isEmpty()) {
        QVERIFY(!found);
    } else {
        QVERIFY(found);
        QCOMPARE(*found, (CaretElement{name.toLatin1(), ordinal}));
    }
}

void TestLivePreview::choosesAChromiumFamilyBrowser_data() {
    QTest::addColumn<QString>("browserPath");
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QString>("chosen"); // empty: none

    // An absolute path in the setting is taken as it is. A setting that is not a Chromium-family
    // browser falls back to the chooser's own list of names. In the second row, chromium-browser
    // is chosen over google-chrome even though google-chrome is listed first on the path.
    QTest::newRow("the setting's browser")
        << "/opt/google/chrome/google-chrome-stable" << QStringList{"chromium"}
        << "/opt/google/chrome/google-chrome-stable";
    QTest::newRow("not a chromium: the first found")
        << "xdg-open" << QStringList{"google-chrome", "chromium-browser"} << "chromium-browser";
    QTest::newRow("firefox") << "firefox" << QStringList{"microsoft-edge"} << "microsoft-edge";
    QTest::newRow("none") << "xdg-open" << QStringList{"firefox"} << "";
}

void TestLivePreview::choosesAChromiumFamilyBrowser() {
    QFETCH(QString, browserPath);
    QFETCH(QStringList, onPath);
    QFETCH(QString, chosen);
    // This stands in for the search of PATH: absolute names are found as they are, other names
    // only when listed in onPath, and an empty result means not found.
    const auto find = [&onPath](const QString& name) {
        return name.startsWith(QLatin1Char('/')) || onPath.contains(name) ? name : QString();
    };
    const PreviewBrowserChoice choice = choosePreviewBrowser(browserPath, find);
    QCOMPARE(choice.program, chosen);
    // missing is non-empty exactly when no browser was chosen.
    QCOMPARE(choice.missing.isEmpty(), !chosen.isEmpty());
}

// Profiles that killed runs left: gone unless a browser may still use them.
void TestLivePreview::staleProfilesAreRemoved() {
    QTemporaryDir folder;
    // Each profile gets a Default folder and, optionally, a SingletonLock link whose target is the
    // lock text (host name, a dash, and a process number).
    const auto profile = [&folder](const char* name, const QString& lock, int minutesOld) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QDir().mkpath(path + QStringLiteral("/Default"));
        if (!lock.isEmpty())
            QFile::link(lock, path + QStringLiteral("/SingletonLock"));
        // Index 0 (access time) is left alone by UTIME_OMIT. Index 1 moves the modification time
        // back 60 seconds per minute, so 5 gives 300 seconds ago. This is set last, because making
        // Default and the lock inside the folder would refresh it.
        const timespec then[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60 * minutesOld, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, 0);
        return path;
    };
    const QString host = QSysInfo::machineHostName();
    // A process that has ended, whose number is not in use again yet.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    // Removed: the lock names this host and a process that has ended, and an unlocked profile 5
    // minutes old. Kept: the lock names this test's own process, the lock names another host, a
    // profile made just now, and a name outside the "profile-" plus six characters form the others
    // share.
    const QString dead = profile("profile-dead01", host + QStringLiteral("-%1").arg(endedPid), 5);
    const QString unlocked = profile("profile-nolock", {}, 5);
    const QString live = profile("profile-live01", host + QStringLiteral("-%1").arg(::getpid()), 5);
    const QString elsewhere = profile("profile-other1", QStringLiteral("elsewhere-1"), 5);
    const QString fresh = profile("profile-fresh1", {}, 0);
    const QString notOurs = profile("profiles-kept", {}, 5);
    removeStalePreviewProfiles(folder.path());
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(!QFileInfo::exists(unlocked));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(elsewhere));
    QVERIFY(QFileInfo::exists(fresh));
    QVERIFY(QFileInfo::exists(notOurs));
}

void TestLivePreview::followsTheTextAtThePagesAddress() {
    const QString page = home_->filePath(QStringLiteral("my page.html"));
    writeFile(home_->filePath(QStringLiteral("site.css")), "p { color: rgb(1, 2, 3) }\n");
    writeFile(page, "<link rel=stylesheet href=site.css><p id=first>on disk</p>\n");
    // The page's name holds a space, so the address checks below compare fully encoded URLs.
    QVERIFY(window_->window.documentFiles().loadDocument(page));
    // Typed, not yet saved: the preview shows the text, not the file.
    window_->doc().writeBack(QStringLiteral("<link rel=stylesheet href=site.css>"
                                            "<p id=first>in the editor</p>\n"),
                             std::nullopt);
    QVERIFY(turnOn());
    QVERIFY(window_->window.action(QStringLiteral("mnuLivePreview"))->isChecked());
    // The preview stands at the file's own address, so site.css resolves beside it even though the
    // content comes from the editor.
    QCOMPARE(evaluated(preview(), QStringLiteral("location.href")).toString(),
             QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
    QCOMPARE(evaluated(preview(), QStringLiteral("document.body.innerText")).toString(),
             QStringLiteral("in the editor"));
    // The style sheet beside the page applies.
    QCOMPARE(evaluated(preview(), QStringLiteral("getComputedStyle(document.getElementById("
                                                 "'first')).color"))
                 .toString(),
             QStringLiteral("rgb(1, 2, 3)"));

    // Typed keys reach the preview.
    window_->doc().setSelStart(window_->doc().text().indexOf(QStringLiteral("</p>")));
    QTest::keyClicks(window_->text1(), QStringLiteral(" and typed"));
    // Updates arrive after a pause, so the test polls until the typed words show.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluated(preview(), QStringLiteral("document.body.innerText")).toString(),
        QStringLiteral("in the editor and typed"), browserWait);

    // NUL bytes and bytes that are not UTF-8 are sent, not refused.
    window_->text1()->replaceBytes(0, 0, QByteArray("<p>\0\xff\xfe</p><p id=after>after</p>", 36));
    // The element after the odd bytes shows that the whole text, past them, reached the page.
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluated(preview(), QStringLiteral("document.getElementById('after') !== null")).toBool(),
        browserWait);

    // Nothing was written for it: the file is as it was.
    QFile file(page);
    // The file still holds the text on disk, so the preview never saved the document.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("on disk"));

    // Another page opened moves the preview to it.
    window_->doc().setDocumentDirty(false);
    const QString other = home_->filePath(QStringLiteral("other.html"));
    writeFile(other, "<p>the other page</p>\n");
    QVERIFY(window_->window.documentFiles().loadDocument(other));
    // Loading another document moves the preview to that file's address, and then shown waits for
    // its text.
    QTRY_COMPARE_WITH_TIMEOUT(evaluated(preview(), QStringLiteral("location.href")).toString(),
                              QUrl::fromLocalFile(other).toString(QUrl::FullyEncoded), browserWait);
    QVERIFY(shown());
    QCOMPARE(evaluated(preview(), QStringLiteral("document.body.innerText")).toString(),
             QStringLiteral("the other page"));
    // No message was shown at any point in the run.
    QVERIFY(window_->platform.messages.isEmpty());
}

void TestLivePreview::keepsTheScrollPositionAndFollowsTheCaret() {
    QString text;
    // There are 200 paragraphs of 100 px each, so the page is about 20000 px tall, with p150 near
    // 15000 px down.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<p id=p%1 style='height: 100px'>paragraph %1</p>\n").arg(i);
    window_->setText(text);
    QVERIFY(turnOn());
    // An untitled page stands in the working folder, so relative addresses resolve there.
    QVERIFY(evaluated(preview(), QStringLiteral("location.protocol")).toString() ==
            QLatin1String("file:"));

    // Following the caret is on at first; this turns it off, as the next check shows.
    window_->trigger("mnuPreviewFollowsCaret");
    QVERIFY(!preview().followsCaret());
    // The comma expression yields true, so evaluated returns a value once the scroll has been
    // done.
    QVERIFY(evaluated(preview(), QStringLiteral("window.scrollTo(0, 700), true")).toBool());
    QSignalSpy updated(&preview(), &LivePreview::updated);
    // Position 2 is just after "<p" in the first tag, so the typed text gives p0 the class x.
    window_->doc().setSelStart(2);
    QTest::keyClicks(window_->text1(), QStringLiteral(" class=x"));
    QVERIFY(updated.wait(browserWait));
    QVERIFY(shown());
    QVERIFY(evaluated(preview(), QStringLiteral("document.getElementsByClassName('x').length"))
                .toInt() == 1);
    // The page was replaced with the new text, but it kept the scroll position set before.
    QCOMPARE(evaluated(preview(), QStringLiteral("window.scrollY")).toInt(), 700);

    // With the caret in a far paragraph, the preview shows it. The control tells of a moved caret
    // as it paints.
    window_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->window));
    window_->trigger("mnuPreviewFollowsCaret");
    QVERIFY(preview().followsCaret());
    // The caret goes into the text of paragraph 150, about 15000 px down, so following it must
    // scroll past 10000.
    window_->doc().setSelStart(text.indexOf(QStringLiteral("paragraph 150<")));
    const QString inView = QStringLiteral(
        "(() => { const r = document.getElementById('p150').getBoundingClientRect(); "
        "return r.top >= 0 && r.bottom <= innerHeight; })()");
    // The test waits until both the top and the bottom of p150 lie inside the viewport.
    QTRY_VERIFY_WITH_TIMEOUT(evaluated(preview(), inView).toBool(), browserWait);
    QVERIFY(evaluated(preview(), QStringLiteral("window.scrollY")).toInt() > 10000);
}

void TestLivePreview::largePageWaitsForSaveOrRefresh() {
    const QString page = home_->filePath(QStringLiteral("large.html"));
    QByteArray large = "<p id=start>start</p>\n";
    // Lines are added until the size exceeds followLimit, so the page is over the limit by at most
    // one line.
    while (large.size() <= LivePreview::followLimit)
        large += "<p>filler filler filler filler filler filler filler filler filler</p>\n";
    writeFile(page, large);
    QVERIFY(window_->window.documentFiles().loadDocument(page));
    QVERIFY(turnOn());
    // The status notice tells the user to refresh with Shift+F5.
    QVERIFY(notice().contains(QLatin1String("Shift+F5")));
    const QString typedShown = QStringLiteral("document.getElementById('typed') !== null");

    window_->doc().setSelStart(0);
    QTest::keyClicks(window_->text1(), QStringLiteral("<p id=typed>"));
    // Nothing is sent while typing: the text waits, well past the pause.
    QTest::qWait(3 * LivePreview::pause);
    // Three pauses after typing, the large page is still not updated.
    QVERIFY(!preview().upToDate());
    QVERIFY(!evaluated(preview(), typedShown).toBool());

    // Saving sends the text, so the typed element shows after it.
    window_->trigger("mnuSave");
    QVERIFY(shown());
    QVERIFY(evaluated(preview(), typedShown).toBool());

    QTest::keyClicks(window_->text1(), QStringLiteral("<p id=again>"));
    QTest::qWait(3 * LivePreview::pause);
    QVERIFY(!evaluated(preview(), QStringLiteral("document.getElementById('again') !== null"))
                 .toBool());
    // A refresh sends the text without saving it.
    window_->trigger("mnuRefreshLivePreview");
    QVERIFY(shown());
    QVERIFY(
        evaluated(preview(), QStringLiteral("document.getElementById('again') !== null")).toBool());
}

void TestLivePreview::browserThatQuitsTurnsItOff() {
    window_->setText(QStringLiteral("<p>text</p>"));
    QVERIFY(turnOn());
    ::kill(static_cast<pid_t>(preview().browserProcessId()), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!preview().isOn(), browserWait);
    QVERIFY(!window_->window.action(QStringLiteral("mnuLivePreview"))->isChecked());
    QVERIFY(notice().contains(QLatin1String("Live Preview off")));
    // On again with F5.
    QVERIFY(turnOn());
    // Turning the preview on again clears the notice.
    QVERIFY(!notice().contains(QLatin1String("Live Preview")));
}

void TestLivePreview::turningOffAndQuittingLeaveNoBrowser() {
    window_->setText(QStringLiteral("<p>text</p>"));
    QVERIFY(turnOn());
    // The profile folder is read from the running browser's own command line.
    QString profile = profileOf(preview().browserProcessId());
    QVERIFY(!profile.isEmpty());
    QVERIFY(!processesNaming(profile).isEmpty());
    window_->trigger("mnuLivePreview");
    QVERIFY(!preview().isOn());
    // Turning the preview off ends every process that names the profile and then removes the
    // folder. Both happen only after a while, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(processesNaming(profile).isEmpty(), browserWait);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(profile), browserWait);

    QVERIFY(turnOn());
    profile = profileOf(preview().browserProcessId());
    QVERIFY(!profile.isEmpty());
    // Destroying the window leaves no browser and no profile by the time it returns, because
    // nothing is polled after it.
    window_.reset();
    QVERIFY(processesNaming(profile).isEmpty());
    QVERIFY(!QFileInfo::exists(profile));
}

void TestLivePreview::aPageThatNeverFinishesIsGivenUp() {
    window_->setText(QStringLiteral("<p>text</p>"));
    QVERIFY(turnOn());
    const qint64 browser = preview().browserProcessId();
    window_->doc().setSelStart(0);
    // The script loops forever, so the browser stops answering.
    QTest::keyClicks(window_->text1(), QStringLiteral("<script>for (;;) {}</script>"));
    // The editor goes on taking keys while the browser is stuck.
    QTest::qWait(2 * LivePreview::pause);
    QTest::keyClicks(window_->text1(), QStringLiteral("more"));
    // The typed "more" follows the script and comes before the original paragraph, which shows the
    // editor kept taking keys.
    QVERIFY(window_->doc().text().contains(QLatin1String("</script>more<p>")));
    // The test gives up after three DevTools deadlines. The preview must turn off, give a notice,
    // and uncheck the menu item.
    QTRY_VERIFY_WITH_TIMEOUT(!preview().isOn(), 3 * DevToolsPipe::defaultDeadline);
    QVERIFY(notice().contains(QLatin1String("did not answer")));
    QVERIFY(!window_->window.action(QStringLiteral("mnuLivePreview"))->isChecked());
    // Signal 0 only checks that the process exists; the call fails once the browser has ended.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(browser), 0) != 0, browserWait);
}

void TestLivePreview::missingBrowserIsNamed() {
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    // PATH names an empty folder only while the item is triggered, and is restored right after, so
    // later steps find programs again.
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    window_->trigger("mnuLivePreview");
    qputenv("PATH", path);
    QVERIFY(!preview().isOn());
    QVERIFY(!window_->window.action(QStringLiteral("mnuLivePreview"))->isChecked());
    QCOMPARE(window_->platform.messages.size(), 1);
    const QString message = window_->platform.messages.first().text;
    // The message names the BrowserPath setting and the browsers searched, in their search order.
    QVERIFY2(message.contains(QLatin1String("BrowserPath")) &&
                 message.contains(QLatin1String("chromium, chromium-browser")),
             qPrintable(message));
}

QTEST_MAIN(TestLivePreview)
#include "test_live_preview.moc"
