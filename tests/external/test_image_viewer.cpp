/*
 * Tests how the GIF preview button starts an image viewer, through a TestWindow whose platform
 * records each program it starts and each message it shows. Each test sets the viewer in the
 * preferences dialog, puts text and a selection in the editor, presses btn_GifView, and then
 * checks what was started or said. The recorded outcome of a start can be set to a failure, and
 * startForReal lets a real program run so that its arguments can be read back. The cases cover
 * help mode, the selection passed as an argument, viewers that cannot start, how the internal
 * viewer's path is found, and a real viewer that gets the name exactly as selected.
 */
#include "app/preferences_dialog.h"
#include "app/settings.h"
#include "external/image_viewer_commands.h"
#include "find_control.h"
#include "recording_program.h"
#include "test_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names the external viewer as the user does; an empty path chooses the internal one.
void setViewer(TestWindow& t, const QString& path) {
    // Both the radio button and the path field are set, so choosing the internal viewer also
    // clears any external path left in the field.
    PreferencesDialog* prefs = t.window.settings().preferences();
    control<QRadioButton>(prefs, path.isEmpty() ? "opt_InternalGIF" : "opt_ExternalGIF")
        ->setChecked(true);
    control<QLineEdit>(prefs, "txt_ExternalViewer")->setText(path);
}

void pressGifView(TestWindow& t) {
    QTest::mouseClick(t.window.button(QStringLiteral("btn_GifView")), Qt::LeftButton);
}

// The path holds a space, so the expected messages show where it is quoted (a start that failed)
// and where it is not (a viewer not found).
const QString viewer = QStringLiteral("/opt/My Viewer/view");

} // namespace

class TestImageViewer : public QObject {
    Q_OBJECT

  private slots:
    void helpModeOnlyExplains();
    void externalViewerGetsTheSelection_data();
    void externalViewerGetsTheSelection();
    void viewerThatCannotStart_data();
    void viewerThatCannotStart();
    void internalViewerBesideTheEditorFirst();
    void realViewerGetsTheNameUnchanged();
};

void TestImageViewer::helpModeOnlyExplains() {
    TestWindow t;
    setViewer(t, viewer);
    t.setText(QStringLiteral("pic.gif"), 0, 7);
    // In help mode, the next button pressed only shows its explanation: one message, and nothing
    // started.
    QTest::mouseClick(t.window.button(QStringLiteral("btn_Help")), Qt::LeftButton);
    pressGifView(t);
    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages[0].text,
             QStringLiteral("The GIF Preview allows you to preview a local GIF image before "
                            "inserting an <IMG> tag pointing to it."));
    QVERIFY(t.platform.started.isEmpty());
}

void TestImageViewer::externalViewerGetsTheSelection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("arguments");
    // Only a selection of two or more characters is passed. One character or none starts the
    // viewer with no argument. A selection is passed whole as one argument, with its spaces and
    // quotes.
    QTest::newRow("file name") << "<img src=pic.gif>" << 9 << 7 << QStringList{"pic.gif"};
    QTest::newRow("two characters") << "ab" << 0 << 2 << QStringList{"ab"};
    QTest::newRow("one character") << "pic.gif" << 0 << 1 << QStringList{};
    QTest::newRow("nothing selected") << "pic.gif" << 3 << 0 << QStringList{};
    QTest::newRow("spaces and quotes")
        << "my \"pic\" 's.gif" << 0 << 15 << QStringList{"my \"pic\" 's.gif"};
}

void TestImageViewer::externalViewerGetsTheSelection() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    TestWindow t;
    setViewer(t, viewer);
    t.setText(text, selStart, selLength);
    pressGifView(t);
    QCOMPARE(t.platform.started.size(), 1);
    QCOMPARE(t.platform.started[0].program, viewer);
    QTEST(t.platform.started[0].arguments, "arguments");
    QVERIFY(t.platform.messages.isEmpty());
    // Pressing the button leaves the text as it was and does not mark the document dirty.
    QCOMPARE(t.doc().text(), text);
    QVERIFY(!t.doc().documentDirty());
}

void TestImageViewer::viewerThatCannotStart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Platform::StartResult>("result");
    QTest::addColumn<QString>("message");
    // The internal viewer is resolved for the test program's own folder, which is where the window
    // starts it from, as internalViewerBesideTheEditorFirst checks.
    const QString program = internalViewerProgram(QCoreApplication::applicationDirPath());
    // For a viewer not found, the external one is named without quotes and the internal one asks
    // for a re-install. A failed start quotes the program and adds startReason after the colon.
    QTest::newRow("external not found") << viewer << Platform::StartResult::NotFound
                                        << "External GIF Viewer /opt/My Viewer/view not found.";
    QTest::newRow("external not allowed")
        << viewer << Platform::StartResult::Failed
        << "Cannot start the image viewer \"/opt/My Viewer/view\": Permission denied.";
    QTest::newRow("internal not found") << QString() << Platform::StartResult::NotFound
                                        << "GIF Viewer not found, re-install Tagsmith v0.99c.";
    QTest::newRow("internal not allowed")
        << QString() << Platform::StartResult::Failed
        << QStringLiteral("Cannot start the image viewer \"%1\": Permission denied.").arg(program);
}

void TestImageViewer::viewerThatCannotStart() {
    QFETCH(QString, path);
    QFETCH(Platform::StartResult, result);
    TestWindow t;
    setViewer(t, path);
    // This sets the outcome the platform reports for the next start, along with the reason that
    // the Failed messages quote.
    t.platform.startResult = result;
    t.platform.startReason = QStringLiteral("Permission denied");
    pressGifView(t);
    QCOMPARE(t.platform.messages.size(), 1);
    QTEST(t.platform.messages[0].text, "message");
    // Each failure message has no title and only an OK button.
    QCOMPARE(t.platform.messages[0].title, QString());
    QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
}

void TestImageViewer::internalViewerBesideTheEditorFirst() {
    QTemporaryDir dir;
    // With no runnable gifview in the folder, the bare name comes back.
    QCOMPARE(internalViewerProgram(dir.path()), QStringLiteral("gifview"));
    QFile beside(dir.filePath(QStringLiteral("gifview")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    // Only a program that may be run counts.
    QCOMPARE(internalViewerProgram(dir.path()), QStringLiteral("gifview"));
    // Once the owner may run the file, the full path in that folder is returned.
    beside.setPermissions(beside.permissions() | QFile::ExeOwner);
    QCOMPARE(internalViewerProgram(dir.path()), dir.filePath(QStringLiteral("gifview")));

    // The internal viewer is started without the selection.
    TestWindow t;
    setViewer(t, QString());
    t.setText(QStringLiteral("pic.gif"), 0, 7);
    pressGifView(t);
    QCOMPARE(t.platform.started.size(), 1);
    QCOMPARE(t.platform.started[0].program,
             internalViewerProgram(QCoreApplication::applicationDirPath()));
    // Even with pic.gif selected, the internal viewer gets no arguments.
    QCOMPARE(t.platform.started[0].arguments, QStringList());
}

void TestImageViewer::realViewerGetsTheNameUnchanged() {
    QTemporaryDir dir;
    // The program's name and the selected name are both full of spaces, quotes, ; and $ forms. The
    // recorded arguments must equal the name exactly, character for character.
    const RecordingProgram program(dir.path(), QStringLiteral("view it; $(true) \"now\""));
    TestWindow t;
    t.platform.startForReal = true;
    setViewer(t, program.path());
    const QString name = QStringLiteral("a b;'c' $HOME \"d\".gif");
    t.setText(name, 0, static_cast<int>(name.size()));
    pressGifView(t);
    // The real process runs on its own, so the test polls until it has recorded its run.
    QTRY_VERIFY(program.ran());
    QCOMPARE(program.arguments(), QStringList{name});
    QVERIFY(t.platform.messages.isEmpty());

    // What the first run recorded in the folder is removed before the second press.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("arguments"))));
    // With a one-character selection, the real viewer is started with no arguments, as in the
    // recorded cases.
    t.setText(name, 0, 1);
    pressGifView(t);
    QTRY_VERIFY(program.ran());
    QCOMPARE(program.arguments(), QStringList());
}

QTEST_MAIN(TestImageViewer)
#include "test_image_viewer.moc"
