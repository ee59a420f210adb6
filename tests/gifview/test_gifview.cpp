#include "picture.h"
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

#include <sys/resource.h>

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

void addWord(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

// An animated GIF on a screen of `width` x `height` whose frame i adds one white pixel, at
// (i % width, i / width), to what the frames before it drew: every frame differs, and each is as
// large as the screen once decoded, however small the file.
QByteArray pixelByPixelGif(int width, int height, int frames) {
    QByteArray gif("GIF89a");
    addWord(gif, width);
    addWord(gif, height);
    gif.append("\x80\x00\x00", 3);             // two colours, no background
    gif.append("\x00\x00\x00\xff\xff\xff", 6); // black, white
    for (int i = 0; i < frames; ++i) {
        gif.append("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8); // keep what is drawn; 100 ms
        gif.append('\x2c');
        addWord(gif, i % width);
        addWord(gif, i / width % height);
        addWord(gif, 1);
        addWord(gif, 1);
        gif.append('\x00');
        gif.append("\x02\x02\x4c\x01\x00", 5); // one pixel of colour 1: clear, 1, end
    }
    gif.append('\x3b');
    return gif;
}

QString writeFixture(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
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
    void framesAreDecodedAsShown();
    void manyLargeFramesInLittleMemory();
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

// Frames are kept only up to the budget; the others are decoded again when their turn comes, and
// every frame shows what it should, in both rounds.
void TestGifview::framesAreDecodedAsShown() {
    QTemporaryDir dir;
    const QString path = writeFixture(dir, pixelByPixelGif(64, 1, 40));
    const qint64 frameBytes = 64 * 4;
    Picture picture;
    QVERIFY2(picture.load(path, 5 * frameBytes), qPrintable(picture.error()));
    QCOMPARE(picture.frameCount(), 40);
    // A frame the budget cannot hold is refused before it is decoded.
    Picture tooLarge;
    QVERIFY(!tooLarge.load(path, frameBytes - 1));
    QCOMPARE(tooLarge.error(),
             QStringLiteral("it is too large to show (64 x 1 pixels; a frame may take 255 bytes)"));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i) {
            const QImage frame = picture.frame(i);
            QCOMPARE(frame.size(), QSize(64, 1));
            QCOMPARE(frame.pixelColor(i, 0), QColor(Qt::white));
            if (i > 0)
                QCOMPARE(frame.pixelColor(i - 1, 0), QColor(Qt::white));
            if (i < 39)
                QVERIFY(frame.pixelColor(i + 1, 0) != QColor(Qt::white));
            QCOMPARE(picture.delay(i), 100);
            QVERIFY(picture.keptBytes() <= 5 * frameBytes);
        }
    }
    QVERIFY(picture.keptBytes() > 0);

    // The window goes round the animation the same way.
    ViewerWindow window;
    QVERIFY(window.openFile(path));
    for (int i = 1; i < 45; ++i) {
        window.nextFrame();
        QCOMPARE(window.currentFrame(), i % 40);
        QCOMPARE(window.view()->image().pixelColor(i % 40, 0), QColor(Qt::white));
    }
}

// A 4 KB file of 300 frames of 2000 x 2000 pixels would take 4.8 GB decoded at once; the viewer
// reads it within a gigabyte of address space.
void TestGifview::manyLargeFramesInLittleMemory() {
    QTemporaryDir dir;
    const QString path = writeFixture(dir, pixelByPixelGif(2000, 2000, 300));
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{qint64(1) << 30, qint64(1) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(GIFVIEW_PROGRAM), {QStringLiteral("--info"), path});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("GIF 2000x2000, 300 frames\n"));
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(TestGifview)
#include "test_gifview.moc"
