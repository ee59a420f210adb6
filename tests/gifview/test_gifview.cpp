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

// A picture of 40 x 30 pixels in `format`, written to `folder`.
QString writePicture(const QString& folder, const QByteArray& format) {
    const QString path = folder + QStringLiteral("/picture.") + QString::fromLatin1(format);
    if (format == "svg") {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                   "<rect width=\"40\" height=\"30\" fill=\"green\"/></svg>");
        return path;
    }
    QImage image(40, 30, QImage::Format_RGB32);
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
    QCOMPARE(run.out, QStringLiteral("GIF 40x30, 2 frames\n"));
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
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openFile(path));
    QCOMPARE(window.picture().format(), format);
    QCOMPARE(window.picture().size(), QSize(40, 30));
    QVERIFY(window.windowTitle().startsWith(QFileInfo(path).fileName()));

    // Fitted, it fills the window as far as its proportions allow.
    QVERIFY(window.fitToWindow());
    QTRY_VERIFY(window.view()->pictureRect().width() > 40);
    const QRect fitted = window.view()->pictureRect();
    // Its proportions, to the pixel.
    QVERIFY(std::abs(fitted.width() * 30 - fitted.height() * 40) <= 40);
    QVERIFY(window.view()->rect().contains(fitted));
    QCOMPARE(window.view()->grab().toImage().pixelColor(fitted.center()),
             window.picture().frame(0).pixelColor(20, 15));

    // At its own size; a double click goes back to fitting.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Actual Size (1:1)"))
            action->trigger();
    }
    QVERIFY(!window.fitToWindow());
    QTRY_COMPARE(window.view()->pictureRect().size(), QSize(40, 30));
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
