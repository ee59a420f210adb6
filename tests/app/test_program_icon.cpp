#include "app/program_icon.h"
#include "loaded_plugins.h"
#include "test_window.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QtTest>

// The window's picture, drawn only when asked for, must be the picture Qt's own SVG icon
// draws from the same file, at every size and in every mode.
class TestProgramIcon : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    // First: the usual icon loads the SVG icon plugin for the rest of the run, and a picture
    // not drawn at build time the SVG module.
    void aShownWindowReadsNothing();
    void theSquaresXAsksForNeedNoSvgModule();
    void theMainWindowShowsIt();
    void picturesAreThoseOfQtsSvgIcon_data();
    void picturesAreThoseOfQtsSvgIcon();
};

namespace {

QImage image(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage painted(const QIcon& icon, const QSize& size) {
    QImage canvas(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(3, 3), size));
    return canvas;
}

} // namespace

void TestProgramIcon::initTestCase() {
    Q_INIT_RESOURCE(tagsmith);
}

void TestProgramIcon::aShownWindowReadsNothing() {
    QWidget window;
    window.setWindowIcon(programIcon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!pluginLoaded("iconengines"));
    // The check can fail: the usual icon loads it.
    QVERIFY(!QIcon(QStringLiteral(":/icons/tagsmith.svg")).isNull());
    QVERIFY(pluginLoaded("iconengines"));
}

// X asks for these four as it makes the window; they were drawn at build time.
void TestProgramIcon::theSquaresXAsksForNeedNoSvgModule() {
    const QIcon icon = programIcon();
    for (const int side : {16, 32, 64, 128})
        QVERIFY(!icon.pixmap(QSize(side, side)).isNull());
    QVERIFY(!libraryLoaded(TAGSMITH_SVG_MODULE_FILE));
    // The check can fail: any other size is drawn from the SVG.
    QVERIFY(!icon.pixmap(QSize(22, 22)).isNull());
    QVERIFY(libraryLoaded(TAGSMITH_SVG_MODULE_FILE));
}

void TestProgramIcon::theMainWindowShowsIt() {
    TestWindow w;
    const QIcon shown = w.window.windowIcon();
    QVERIFY(!shown.isNull());
    QCOMPARE(image(shown.pixmap(QSize(32, 32))), image(programIcon().pixmap(QSize(32, 32))));
}

void TestProgramIcon::picturesAreThoseOfQtsSvgIcon_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    for (const int side : {16, 22, 32, 48, 64, 128, 256})
        QTest::addRow("%d", side) << QSize(side, side) << QIcon::Normal;
    QTest::newRow("tall") << QSize(20, 40) << QIcon::Normal;
    QTest::newRow("wide") << QSize(50, 24) << QIcon::Normal;
    QTest::newRow("disabled") << QSize(32, 32) << QIcon::Disabled;
    QTest::newRow("selected") << QSize(48, 48) << QIcon::Selected;
}

void TestProgramIcon::picturesAreThoseOfQtsSvgIcon() {
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon ours = programIcon();
    const QIcon qts(QStringLiteral(":/icons/tagsmith.svg"));
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.actualSize(size, mode), qts.actualSize(size, mode));
    QCOMPARE(image(ours.pixmap(size, mode)), image(qts.pixmap(size, mode)));
    QCOMPARE(ours.availableSizes(mode), qts.availableSizes(mode));
    if (mode == QIcon::Normal)
        QCOMPARE(painted(ours, size), painted(qts, size));
}

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
