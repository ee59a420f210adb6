#include "picture_view.h"
#include "viewer_window.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString twoFrames = QStringLiteral(GIFVIEW_DATA "/two_frames.gif");

// A picture of 400 x 300 pixels in `format`, written to `folder`.
QString writePicture(const QString& folder, const QByteArray& format) {
    const QString path = folder + QStringLiteral("/picture.") + QString::fromLatin1(format);
    if (format == "svg") {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                   "<rect width=\"400\" height=\"300\" fill=\"green\"/></svg>");
        return path;
    }
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image.save(path, format.constData()) ? path : QString();
}

struct Run {
    int exitCode;
    QString out;
    QString err;
};

Run runGifview(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(GIFVIEW_PROGRAM), arguments);
    process.waitForFinished();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestGifview : public QObject {
    Q_OBJECT

  private slots:
    void theProgramReadsAGif();
    void theProgramSaysWhyItCannot();
    void showsEachFormat_data();
    void showsEachFormat();
    void animates();
    void unreadableFileSaysWhy_data();
    void unreadableFileSaysWhy();
};

void TestGifview::theProgramReadsAGif() {
    const Run run = runGifview({QStringLiteral("--info"), twoFrames});
    QVERIFY2(!run.err.contains(QStringLiteral("gifview:")), qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("GIF 400x300, 2 frames\n"));
    QCOMPARE(run.exitCode, 0);
}

void TestGifview::theProgramSaysWhyItCannot() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such.gif"));
    const Run run = runGifview({QStringLiteral("--info"), missing});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(missing) && run.err.contains(QStringLiteral("No such file")),
             qPrintable(run.err));
}

void TestGifview::showsEachFormat_data() {
    QTest::addColumn<QByteArray>("format");
    for (const char* format : {"gif", "png", "jpeg", "bmp", "svg"})
        QTest::newRow(format) << QByteArray(format);
}

void TestGifview::showsEachFormat() {
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = format == "gif" ? twoFrames : writePicture(dir.path(), format);
    QVERIFY(!path.isEmpty());
    ViewerWindow window;
    window.resize(300, 250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openFile(path));
    QCOMPARE(window.picture().format(), format);
    QCOMPARE(window.picture().size(), QSize(400, 300));
    QVERIFY(window.windowTitle().startsWith(QFileInfo(path).fileName()));

    // Fitted, it is shrunk into the window, its proportions kept to the pixel.
    QVERIFY(window.fitToWindow());
    QTRY_VERIFY(!window.view()->pictureRect().isEmpty());
    const QRect fitted = window.view()->pictureRect();
    QVERIFY(fitted.width() < 300);
    QVERIFY(std::abs(fitted.width() * 3 - fitted.height() * 4) <= 4);
    QVERIFY(window.view()->rect().contains(fitted));
    QCOMPARE(window.view()->grab().toImage().pixelColor(fitted.center()),
             window.picture().frame(0).pixelColor(200, 150));
    // In a window larger than itself it is not blown up.
    window.resize(900, 700);
    QTRY_COMPARE(window.view()->pictureRect().size(), QSize(400, 300));
    window.resize(300, 250);

    // At its own size; a double click goes back to fitting.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Actual Size (1:1)"))
            action->trigger();
    }
    QVERIFY(!window.fitToWindow());
    QTRY_COMPARE(window.view()->pictureRect().size(), QSize(400, 300));
    QTest::mouseDClick(window.view(), Qt::LeftButton);
    QVERIFY(window.fitToWindow());
}

void TestGifview::animates() {
    ViewerWindow window;
    QVERIFY(window.openFile(twoFrames));
    QCOMPARE(window.picture().frameCount(), 2);
    QCOMPARE(window.picture().delay(0), 500);
    QVERIFY(window.animating());
    QCOMPARE(window.currentFrame(), 0);
    QCOMPARE(window.picture().frame(0).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(window.picture().frame(1).pixelColor(0, 0), QColor(Qt::blue));
    window.nextFrame();
    QCOMPARE(window.currentFrame(), 1);
    window.nextFrame();
    QCOMPARE(window.currentFrame(), 0);
}

void TestGifview::unreadableFileSaysWhy_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "No such file or directory";
    QTest::newRow("not a picture") << QByteArray("just text\n") << "Unsupported image format";
    QTest::newRow("broken GIF") << QByteArray("GIF89a\x28\x00", 8) << "Unable to read image data";
}

void TestGifview::unreadableFileSaysWhy() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ViewerWindow window;
    QVERIFY(window.openFile(twoFrames));
    QVERIFY(!window.openFile(path));
    const QString message = window.view()->message();
    QVERIFY2(message.startsWith(QStringLiteral("Cannot show \"%1\": ").arg(path)),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(window.view()->pictureRect().isEmpty());
    QVERIFY(!window.animating());
}

QTEST_MAIN(TestGifview)
#include "test_gifview.moc"
