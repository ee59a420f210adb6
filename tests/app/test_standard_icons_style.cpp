#include "app/standard_icons_style.h"
#include "loaded_plugins.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

// The extension arrows, made when first drawn, must be the style's own pictures, pixel for pixel
// at every size and in the layout direction they were asked for, and making the menu bar must
// not load the image format plugins.
class TestStandardIconsStyle : public QObject {
    Q_OBJECT
  private slots:
    // First: any image read the usual way loads the plugins for the rest of the run.
    void aMenuBarLoadsNoImagePlugin();
    void picturesAreTheStylesOwn_data();
    void picturesAreTheStylesOwn();
    void otherPicturesComeFromTheStyle();
};

namespace {

QImage picture(const QIcon& icon, const QSize& size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void TestStandardIconsStyle::aMenuBarLoadsNoImagePlugin() {
    QVERIFY(!pluginLoaded("imageformats"));
    QApplication::setStyle(new StandardIconsStyle);
    {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
    }
    QVERIFY(!pluginLoaded("imageformats"));
    // The check can fail: the style's own way loads them.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(pluginLoaded("imageformats"));
}

void TestStandardIconsStyle::picturesAreTheStylesOwn_data() {
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
}

void TestStandardIconsStyle::picturesAreTheStylesOwn() {
    QFETCH(int, pixmap);
    QFETCH(Qt::LayoutDirection, direction);
    const auto which = QStyle::StandardPixmap(pixmap);
    QApplication::setLayoutDirection(direction);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    StandardIconsStyle ours;
    QWidget widget;
    const QIcon expected = plain->standardIcon(which, nullptr, &widget);
    const QIcon actual = ours.standardIcon(which, nullptr, &widget);
    QApplication::setLayoutDirection(Qt::LeftToRight);

    QVERIFY(!expected.isNull());
    QCOMPARE(actual.availableSizes(), expected.availableSizes());
    QList<QSize> sizes = expected.availableSizes();
    sizes << QSize(12, 12) << QSize(24, 15) << QSize(64, 64);
    for (const QSize& size : sizes)
        QCOMPARE(picture(actual, size), picture(expected, size));
}

void TestStandardIconsStyle::otherPicturesComeFromTheStyle() {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    StandardIconsStyle ours;
    const QIcon expected = plain->standardIcon(QStyle::SP_TitleBarCloseButton);
    QCOMPARE(picture(ours.standardIcon(QStyle::SP_TitleBarCloseButton), QSize(16, 16)),
             picture(expected, QSize(16, 16)));
}

QTEST_MAIN(TestStandardIconsStyle)
#include "test_standard_icons_style.moc"
