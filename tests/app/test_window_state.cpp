#include "app/ini_file.h"
#include "app/window_state.h"
#include "file_bytes.h"
#include "test_window.h"

#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QtTest>

namespace {

QString stateFile(const SettingsSandbox& sandbox) {
    return sandbox.folder() + QStringLiteral("/Tagsmith/WindowState.ini");
}

// A window's geometry as QWidget::saveGeometry() keeps it.
QByteArray savedGeometry(const QRect& geometry, bool maximized) {
    QWidget probe;
    probe.setGeometry(geometry);
    if (maximized)
        probe.setWindowState(Qt::WindowMaximized);
    return probe.saveGeometry();
}

} // namespace

class TestWindowState : public QObject {
    Q_OBJECT
  private slots:
    void aHugeSavedWindowFitsTheScreen_data();
    void aHugeSavedWindowFitsTheScreen();
    void aStateFileInTodaysFormIsReadAndKept();
    void eachSwitchStartsAtItsRowsValue();
    void anUnreadableStateFileIsLeftAlone_data();
    void anUnreadableStateFileIsLeftAlone();
};

void TestWindowState::aHugeSavedWindowFitsTheScreen_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("huge, off to the left") << QRect(-28720, 0, 30000, 20000) << false;
    QTest::newRow("taller than the screen") << QRect(100, 100, 600, 5000) << false;
    QTest::newRow("above the screen") << QRect(50, -300, 500, 400) << false;
    QTest::newRow("maximized, huge beneath") << QRect(10, 10, 30000, 20000) << true;
}

// The window comes back on the screen, whole, with its title and menu bars in reach; a maximized
// one keeps its state and returns to a size that fits when it is restored.
void TestWindowState::aHugeSavedWindowFitsTheScreen() {
    QFETCH(QRect, saved);
    QFETCH(bool, maximized);
    SettingsSandbox first;
    QSettings(stateFile(first), QSettings::IniFormat)
        .setValue("Window/Geometry", savedGeometry(saved, maximized));

    TestWindow w(first.folder());
    const QRect available = w.window.screen()->availableGeometry();
    QVERIFY(!available.isEmpty());
    // The frame's sides are the window system's to draw; its title bar must be in reach.
    QVERIFY2(available.contains(w.window.geometry()),
             qPrintable(QDebug::toString(w.window.geometry())));
    QVERIFY2(available.contains(w.window.normalGeometry()),
             qPrintable(QDebug::toString(w.window.normalGeometry())));
    QVERIFY(w.window.frameGeometry().top() >= available.top());
    QCOMPARE(w.window.isMaximized(), maximized);
    if (saved.size().boundedTo(available.size()) == saved.size())
        QCOMPARE(w.window.size(), saved.size());
}

// What the program kept before (written by QSettings) comes back, and closing writes the new
// state into the same file with the user's comment still in it.
void TestWindowState::aStateFileInTodaysFormIsReadAndKept() {
    SettingsSandbox first;
    {
        QSettings before(stateFile(first), QSettings::IniFormat);
        before.setValue("Window/Geometry", savedGeometry(QRect(20, 30, 700, 480), false));
        before.setValue("Window/Zoom", 2);
        before.setValue("View/WordWrap", false);
    }
    QVERIFY(writeFile(stateFile(first), "; where the window was\n" + readFile(stateFile(first))));

    auto w = std::make_unique<TestWindow>(first.folder());
    QCOMPARE(w->window.size(), QSize(700, 480));
    QCOMPARE(w->text1()->zoomLevel(), 2);
    QVERIFY(!w->window.action("mnuWordWrap")->isChecked());
    QVERIFY(w->window.action("mnuSyntaxColoring")->isChecked());
    w->trigger("mnuZoomIn");
    w->trigger("mnuSyntaxColoring");
    QVERIFY(w->window.close());
    w.reset();

    QVERIFY(readFile(stateFile(first)).startsWith("; where the window was\n[View]\n"));
    QSettings after(stateFile(first), QSettings::IniFormat);
    QCOMPARE(after.status(), QSettings::NoError);
    QCOMPARE(after.value("Window/Zoom").toInt(), 3);
    QCOMPARE(after.value("View/SyntaxColoring").toBool(), false);
    QCOMPARE(after.value("View/WordWrap").toBool(), false);
    QWidget probe;
    QVERIFY(probe.restoreGeometry(after.value("Window/Geometry").toByteArray()));
    QCOMPARE(probe.size(), QSize(700, 480));
}

// A first run has each View switch as its row declares it, and closing writes that value.
void TestWindowState::eachSwitchStartsAtItsRowsValue() {
    SettingsSandbox first;
    auto w = std::make_unique<TestWindow>(first.folder());
    QMap<QString, bool> firstRun;
    for (const WindowState::Switch& item : w->window.windowState().switches()) {
        QVERIFY2(item.isOn() == item.firstRun, qPrintable(item.key));
        firstRun.insert(item.key, item.firstRun);
    }
    QVERIFY(!firstRun.isEmpty());
    QVERIFY(w->window.close());
    w.reset();

    const IniRead written = readIniFile(stateFile(first));
    QCOMPARE(written.status, IniRead::Status::Read);
    for (auto item = firstRun.cbegin(); item != firstRun.cend(); ++item)
        QCOMPARE(written.text.text(QStringLiteral("View"), item.key()),
                 std::optional(item.value() ? QStringLiteral("true") : QStringLiteral("false")));
}

void TestWindowState::anUnreadableStateFileIsLeftAlone_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a broken section") << QByteArray("[Window\nZoom=3\n");
    QTest::newRow("binary garbage") << QByteArray("\x01\xff\xfe\0[W]\n=\x80", 10);
    QTest::newRow("a folder") << QByteArray();
}

// It holds no work of the user's: the window starts as on a first run without a word, and the
// file is not written over, since what it holds could not be read.
void TestWindowState::anUnreadableStateFileIsLeftAlone() {
    QFETCH(QByteArray, content);
    SettingsSandbox first;
    QVERIFY(QDir().mkpath(first.folder() + "/Tagsmith"));
    if (content.isEmpty())
        QVERIFY(QDir().mkpath(stateFile(first)));
    else
        QVERIFY(writeFile(stateFile(first), content));

    auto w = std::make_unique<TestWindow>(first.folder());
    QVERIFY(w->platform.messages.isEmpty());
    QCOMPARE(w->text1()->zoomLevel(), 0);
    QVERIFY(w->window.action("mnuWordWrap")->isChecked());
    w->trigger("mnuZoomIn");
    QVERIFY(w->window.close());
    QVERIFY(w->platform.messages.isEmpty());
    w.reset();

    if (content.isEmpty())
        QVERIFY(QFileInfo(stateFile(first)).isDir());
    else
        QCOMPARE(readFile(stateFile(first)), content);
}

QTEST_MAIN(TestWindowState)
#include "test_window_state.moc"
