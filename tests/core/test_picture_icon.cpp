#include "core/picture_icon.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <tuple>

// A button picture drawn only when asked for must answer every question as the picture drawn at
// 1x, 2x and 3x at once does: the same pixels, size and pixel ratio in every mode, whatever was
// asked of it before.
class TestPictureIcon : public QObject {
    Q_OBJECT
  private slots:
    void pixmapsAreThoseOfTheDrawnIcon_data();
    void pixmapsAreThoseOfTheDrawnIcon();
    void paintingIsThatOfTheDrawnIcon_data();
    void paintingIsThatOfTheDrawnIcon();
    void sizesAreThoseOfTheDrawnIcon();
    void aPictureThatDoesNotReadIsNull();
};

namespace {

// Curves, a stroke, a transparent hole and an accent colour: smoothing and scaling show.
const QByteArray squarePicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M2 14 C 2 3, 8 1, 14 2" stroke="#23272e" stroke-width="1.5" fill="none"/>)"
    R"(<circle cx="10" cy="10" r="4.3" fill="#ffffff" stroke="#c03020"/></svg>)";
const QByteArray widePicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
    R"(<rect x="1.5" y="2.5" width="29" height="11" rx="3" fill="#3060c0"/>)"
    R"(<path d="M6 8 L 26 8" stroke="#ffffff" stroke-width="2.2"/></svg>)";

struct Ask {
    QSize size;
    qreal ratio;
};

void ask(const QIcon& icon, const QList<Ask>& asks) {
    for (const Ask& a : asks)
        icon.pixmap(a.size, a.ratio);
}

QString pictureName(const QByteArray& svg) {
    return svg == squarePicture ? QStringLiteral("square") : QStringLiteral("wide");
}

} // namespace

void TestPictureIcon::pixmapsAreThoseOfTheDrawnIcon_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QList<Ask>>("before");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    const QList<std::tuple<QList<Ask>, QSize, qreal>> asks = {
        {{}, {16, 16}, 1.0},
        {{}, {16, 16}, 2.0},
        {{}, {16, 16}, 3.0},
        {{}, {16, 16}, 1.5},
        {{}, {16, 16}, 1.25},
        {{}, {8, 8}, 1.0},
        {{}, {22, 22}, 1.0},
        {{}, {32, 16}, 1.0},
        {{}, {24, 24}, 2.0},
        {{}, {64, 64}, 4.0},
        {{{{16, 16}, 2.0}}, {16, 16}, 1.0},
        {{{{16, 16}, 3.0}}, {16, 16}, 1.5},
        {{{{16, 16}, 1.0}}, {16, 16}, 2.5},
        {{{{16, 16}, 3.0}, {{16, 16}, 1.0}}, {22, 22}, 1.0},
    };
    for (const QByteArray& svg : {squarePicture, widePicture}) {
        for (const auto& [before, size, ratio] : asks) {
            const QSize asked = svg == widePicture ? QSize(size.width() * 2, size.height()) : size;
            QTest::addRow("%s %dx%d at %g after %lld", qPrintable(pictureName(svg)), asked.width(),
                          asked.height(), ratio, qint64(before.size()))
                << svg << before << asked << ratio;
        }
    }
}

void TestPictureIcon::pixmapsAreThoseOfTheDrawnIcon() {
    QFETCH(QByteArray, svg);
    QFETCH(QList<Ask>, before);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    for (const QIcon::Mode mode :
         {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            const QIcon lazy = pictureIcon(svg);
            ask(lazy, before);
            const QPixmap expected = drawnPictureIcon(svg).pixmap(size, ratio, mode, state);
            const QPixmap got = lazy.pixmap(size, ratio, mode, state);
            QVERIFY(!expected.isNull());
            QCOMPARE(got.size(), expected.size());
            QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
            QCOMPARE(got.toImage().convertToFormat(QImage::Format_ARGB32),
                     expected.toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
}

void TestPictureIcon::paintingIsThatOfTheDrawnIcon_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("ratio");
    for (const QByteArray& svg : {squarePicture, widePicture}) {
        for (const qreal ratio : {1.0, 2.0, 1.5}) {
            for (const QRect& rect :
                 {QRect(3, 3, 16, 16), QRect(0, 0, 22, 22), QRect(1, 2, 40, 20)})
                QTest::addRow("%s in %dx%d at %g", qPrintable(pictureName(svg)), rect.width(),
                              rect.height(), ratio)
                    << svg << rect << ratio;
        }
    }
}

void TestPictureIcon::paintingIsThatOfTheDrawnIcon() {
    QFETCH(QByteArray, svg);
    QFETCH(QRect, rect);
    QFETCH(qreal, ratio);
    const auto painted = [&](const QIcon& icon, QIcon::Mode mode) {
        QImage image(QSize(48, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, rect, Qt::AlignCenter, mode);
        painter.end();
        return image;
    };
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        QCOMPARE(painted(pictureIcon(svg), mode), painted(drawnPictureIcon(svg), mode));
}

void TestPictureIcon::sizesAreThoseOfTheDrawnIcon() {
    for (const QByteArray& svg : {squarePicture, widePicture}) {
        const QIcon lazy = pictureIcon(svg);
        const QIcon drawn = drawnPictureIcon(svg);
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(22, 22), QSize(32, 16),
                                 QSize(64, 64), QSize(12, 30)})
            QCOMPARE(lazy.actualSize(size), drawn.actualSize(size));
        QVERIFY(!lazy.isNull());
        QCOMPARE(lazy.availableSizes(), drawn.availableSizes());
        QCOMPARE(lazy.availableSizes(QIcon::Disabled), drawn.availableSizes(QIcon::Disabled));
    }
}

void TestPictureIcon::aPictureThatDoesNotReadIsNull() {
    for (const QByteArray& svg : {QByteArray(), QByteArray("<svg"), QByteArray("not a picture")}) {
        QCOMPARE(pictureIcon(svg).isNull(), drawnPictureIcon(svg).isNull());
        QVERIFY(pictureIcon(svg).isNull());
        QVERIFY(pictureIcon(svg).pixmap(QSize(16, 16)).isNull());
    }
}

QTEST_MAIN(TestPictureIcon)
#include "test_picture_icon.moc"
