/*
 * Checks that a picture icon drawn only when asked for (pictureIcon) gives the same pixmaps,
 * painting and sizes as one drawn up front (drawnPictureIcon), and that unreadable SVG gives a
 * null icon. It then checks the button pictures drawn at build time against the same SVG inked
 * with predrawnInk and predrawnPaper, a PictureButton's switch between the two as its palette
 * changes, and inkedPicture's colour replacement. Each *_data slot adds the rows its namesake
 * reads with QFETCH. The one state kept across rows is a static flag in
 * anSvgModuleThatDoesNotLoad, so its warning is expected only on the first row.
 */
#include "core/picture_button.h"
#include "core/picture_drawing.h"
#include "core/picture_icon.h"
#include "core/predrawn_pictures.h"
#include "core/svg_module.h"
#include "module_that_does_not_load.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
    // First: a module that could not be loaded is looked for again, but told of once a run.
    void anSvgModuleThatDoesNotLoad_data();
    void anSvgModuleThatDoesNotLoad();
    void pixmapsAreThoseOfTheDrawnIcon_data();
    void pixmapsAreThoseOfTheDrawnIcon();
    void paintingIsThatOfTheDrawnIcon_data();
    void paintingIsThatOfTheDrawnIcon();
    void sizesAreThoseOfTheDrawnIcon();
    void aPictureThatDoesNotReadIsNull();

    // The button pictures drawn at build time, against the same pictures drawn from their SVG.
    void everyButtonPictureIsPredrawn();
    void predrawnPixmapsAreThoseOfTheSvg_data();
    void predrawnPixmapsAreThoseOfTheSvg();
    void predrawnSizesAreThoseOfTheSvg();
    void buttonsDrawThePictureInTheirPalette_data();
    void buttonsDrawThePictureInTheirPalette();
    void inkAndPaperAreSwappedTogether_data();
    void inkAndPaperAreSwappedTogether();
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

// One earlier pixmap request, made on the lazy icon before the compared one, so that a row can
// check that earlier answers do not change a later one.
struct Ask {
    QSize size;
    qreal ratio;
};

// The pixmaps are thrown away; only what asking does to the icon matters.
void ask(const QIcon& icon, const QList<Ask>& asks) {
    for (const Ask& a : asks)
        icon.pixmap(a.size, a.ratio);
}

// Any SVG other than squarePicture is named "wide" in row names.
QString pictureName(const QByteArray& svg) {
    return svg == squarePicture ? QStringLiteral("square") : QStringLiteral("wide");
}

// What `icon` paints into `rect` of a transparent canvas at `ratio`.
QImage painted(const QIcon& icon, const QRect& rect, qreal ratio, QIcon::Mode mode,
               QSize canvas = {64, 40}) {
    // The canvas is given in logical pixels, so the image is canvas times ratio, e.g. {64, 40} at
    // 1.5 is 96x60, and the device pixel ratio lets the painter and rect stay in logical
    // coordinates.
    QImage image(canvas * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    // Drawing is finished before the image is copied out.
    painter.end();
    return image;
}

} // namespace

void TestPictureIcon::pixmapsAreThoseOfTheDrawnIcon_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QList<Ask>>("before");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    // Each entry is the earlier asks, the size for the square picture and the ratio; 1.5, 1.25 and
    // 2.5 are ratios outside 1x, 2x and 3x, and the last rows ask at another ratio first.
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
            // The wide picture is twice as wide, so {16, 16} becomes 32x16 and {8, 8} becomes
            // 16x8, giving row names such as "wide 32x16 at 2 after 0".
            const QSize asked = svg == widePicture ? QSize(size.width() * 2, size.height()) : size;
            // The count is cast to qint64 to match %lld whatever the size type of QList.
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
    // Eight comparisons a row: four modes, each in both states.
    for (const QIcon::Mode mode :
         {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            // A new lazy icon for each mode and state, so the comparisons made earlier in this
            // loop do not count as asks.
            const QIcon lazy = pictureIcon(svg);
            ask(lazy, before);
            const QPixmap expected = drawnPictureIcon(svg).pixmap(size, ratio, mode, state);
            const QPixmap got = lazy.pixmap(size, ratio, mode, state);
            // Without this, two null pixmaps would compare equal and pass.
            QVERIFY(!expected.isNull());
            QCOMPARE(got.size(), expected.size());
            QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
            // Both are converted to one format so that only pixels are compared, not how each
            // pixmap stores them.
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
        // Two pictures by three ratios by three rects make eighteen rows.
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
    // Only Normal and Disabled are painted, on a 48x48 canvas so the 40x20 rect at (1, 2) fits.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        QCOMPARE(painted(pictureIcon(svg), rect, ratio, mode, {48, 48}),
                 painted(drawnPictureIcon(svg), rect, ratio, mode, {48, 48}));
}

void TestPictureIcon::sizesAreThoseOfTheDrawnIcon() {
    for (const QByteArray& svg : {squarePicture, widePicture}) {
        const QIcon lazy = pictureIcon(svg);
        const QIcon drawn = drawnPictureIcon(svg);
        // The sizes are smaller, larger and of other shapes than either picture, 12x30 being
        // taller than it is wide.
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(22, 22), QSize(32, 16),
                                 QSize(64, 64), QSize(12, 30)})
            QCOMPARE(lazy.actualSize(size), drawn.actualSize(size));
        QVERIFY(!lazy.isNull());
        QCOMPARE(lazy.availableSizes(), drawn.availableSizes());
        QCOMPARE(lazy.availableSizes(QIcon::Disabled), drawn.availableSizes(QIcon::Disabled));
    }
}

void TestPictureIcon::aPictureThatDoesNotReadIsNull() {
    // Empty input, a cut-off tag and text that is not XML.
    for (const QByteArray& svg : {QByteArray(), QByteArray("<svg"), QByteArray("not a picture")}) {
        // The lazy icon must agree with the drawn one on being null, and must then be null with a
        // null pixmap.
        QCOMPARE(pictureIcon(svg).isNull(), drawnPictureIcon(svg).isNull());
        QVERIFY(pictureIcon(svg).isNull());
        QVERIFY(pictureIcon(svg).pixmap(QSize(16, 16)).isNull());
    }
}

void TestPictureIcon::anSvgModuleThatDoesNotLoad_data() {
    // Adds the rows read below, each with a module and the reason its load is expected to fail.
    addModulesThatDoNotLoad("libtagsmith-print.so", "tagsmith_svg_module");
}

void TestPictureIcon::anSvgModuleThatDoesNotLoad() {
    QFETCH(QString, module);
    QFETCH(QString, reason);
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                           "<rect width='4' height='4'/></svg>";
    {
        // While the folder exists, the load is expected to fail with an error naming both the
        // row's reason and the folder's path; the block ends it before the last checks.
        const ModuleFolderThatDoesNotLoad folder(QStringLiteral("libtagsmith-svg.so"), module);
        QVERIFY(folder.isValid());
        const LoadedSvgModule loaded = loadSvgModule();
        QVERIFY(!loaded.module);
        QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
        QVERIFY2(loaded.error.contains(folder.path()), qPrintable(loaded.error));
        // Once loaded it stays loaded, so only the first row sees what a picture comes to.
        static bool loadedBefore = false;
        if (!loadedBefore) {
            // The message must be expected before the call that warns; ignoreMessage fails the row
            // if the warning never comes.
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Pictures cannot be drawn: the SVG "
                                                           "module could not be loaded: ") +
                                            loaded.error));
            QVERIFY(pictureIcon(svg).isNull());
            // With no module, a picture read from valid SVG is still invalid.
            QVERIFY(!readSvgPicture(svg)->isValid());
        }
        loadedBefore = true;
    }
    // Back where it is built, it is looked for again, and draws.
    const std::unique_ptr<SvgPicture> picture = readSvgPicture(svg);
    QVERIFY(picture->isValid());
    // The rect sets no fill, which SVG draws black, and (1, 1) lies inside it.
    QCOMPARE(drawnPicture(*picture, 1).pixelColor(1, 1), QColor(Qt::black));
}

namespace {

// The button pictures the program ships, as PictureButton reads them.
QStringList buttonPictureNames() {
    // Names come from the btn_*.svg files in the :/icons resource, with chopped(4) dropping
    // ".svg".
    QStringList names;
    for (const QString& file :
         QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("btn_*.svg")}, QDir::Files))
        names << file.chopped(4);
    // Sorted case-sensitively, because the predrawn list is compared with this one in order.
    names.sort(Qt::CaseSensitive);
    return names;
}

QByteArray buttonPicture(const QString& name) {
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    // A missing resource gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture as the SVG path draws it for the colours the pictures are drawn in at build time.
QIcon svgIconInPredrawnInk(const QString& name) {
    // The colour names predrawnInk and predrawnPaper are parsed into the QColors inkedPicture
    // takes.
    return pictureIcon(inkedPicture(buttonPicture(name), QColor(QLatin1String(predrawnInk)),
                                    QColor(QLatin1String(predrawnPaper))));
}

QIcon predrawnIcon(const QString& name) {
    const PredrawnPicture* picture = findPredrawnPicture(name);
    // An unknown name gives a null QIcon, so the comparisons fail instead of dereferencing null.
    return picture ? predrawnPictureIcon(*picture) : QIcon();
}

// A failed check returns only from this helper; the calling slot goes on, with the failure already
// recorded.
void comparePixmaps(const QPixmap& got, const QPixmap& expected) {
    QVERIFY(!expected.isNull());
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(got.toImage().convertToFormat(QImage::Format_ARGB32),
             expected.toImage().convertToFormat(QImage::Format_ARGB32));
}

// Only ButtonText and Base are set, the two colours a button's picture is inked with.
QPalette inked(const QColor& ink, const QColor& paper) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::Base, paper);
    return palette;
}

} // namespace

void TestPictureIcon::everyButtonPictureIsPredrawn() {
    const QStringList names = buttonPictureNames();
    // Guards against an unfound resource folder, where an empty list would match an empty predrawn
    // list.
    QVERIFY(names.size() > 30);
    QStringList predrawn;
    for (const PredrawnPicture& picture : predrawnPictures())
        predrawn << QLatin1String(picture.name);
    // The names must match in the same order, not just as a set.
    QCOMPARE(predrawn, names);
    for (const QString& name : names)
        QCOMPARE(QByteArray(findPredrawnPicture(name)->name), name.toLatin1());
    // A name that is not a picture, an empty name and a name without the btn_ prefix all find
    // nothing.
    QCOMPARE(findPredrawnPicture(u"btn_None"), nullptr);
    QCOMPARE(findPredrawnPicture(u""), nullptr);
    QCOMPARE(findPredrawnPicture(u"tagsmith"), nullptr);
}

void TestPictureIcon::predrawnPixmapsAreThoseOfTheSvg_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("ratio");
    // Each picture at its own size at 1x, 2x and 3x, and at an odd size and ratio, which QIcon
    // makes by scaling the drawn pixmaps.
    const QList<std::pair<qreal, qreal>> asks = {{1, 1}, {1, 2}, {1, 3}, {1.375, 1.5}};
    for (const QString& name : buttonPictureNames()) {
        for (const auto& [scale, ratio] : asks)
            QTest::addRow("%s %gx at %g", qPrintable(name), scale, ratio) << name << scale << ratio;
    }
}

void TestPictureIcon::predrawnPixmapsAreThoseOfTheSvg() {
    QFETCH(QString, name);
    QFETCH(qreal, scale);
    QFETCH(qreal, ratio);
    // The picture's own size, from asking at 64x64, is scaled; a 16x16 picture at 1.375 is asked
    // for at 22x22.
    const QSize size =
        (QSizeF(svgIconInPredrawnInk(name).actualSize(QSize(64, 64))) * scale).toSize();
    for (const QIcon::Mode mode :
         {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            comparePixmaps(predrawnIcon(name).pixmap(size, ratio, mode, state),
                           svgIconInPredrawnInk(name).pixmap(size, ratio, mode, state));
        }
    }
    // Offset from the corner, on the default 64x40 canvas.
    const QRect rect(QPoint(3, 2), size);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        QCOMPARE(painted(predrawnIcon(name), rect, ratio, mode),
                 painted(svgIconInPredrawnInk(name), rect, ratio, mode));
}

void TestPictureIcon::predrawnSizesAreThoseOfTheSvg() {
    for (const QString& name : buttonPictureNames()) {
        const QIcon predrawn = predrawnIcon(name);
        const QIcon svg = svgIconInPredrawnInk(name);
        QVERIFY2(!predrawn.isNull(), qPrintable(name));
        QCOMPARE(predrawn.isNull(), svg.isNull());
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(22, 22), QSize(32, 16),
                                 QSize(64, 64), QSize(12, 30)})
            QCOMPARE(predrawn.actualSize(size), svg.actualSize(size));
        QCOMPARE(predrawn.availableSizes(), svg.availableSizes());
        QCOMPARE(predrawn.availableSizes(QIcon::Disabled), svg.availableSizes(QIcon::Disabled));
    }
}

// A button in the usual palette shows the picture drawn at build time; in any other, the picture
// drawn from its SVG in that palette's colours, and again the first when the palette comes back.
void TestPictureIcon::buttonsDrawThePictureInTheirPalette_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("paper");
    const QColor usualInk{QLatin1String(predrawnInk)};
    const QColor usualPaper{QLatin1String(predrawnPaper)};
    // Three pictures in five palettes make fifteen rows; only "usual" is in the build-time
    // colours.
    for (const QString name : {"btn_Bold", "btn_Save", "btn_Anchor"}) {
        QTest::addRow("%s usual", qPrintable(name)) << name << usualInk << usualPaper;
        QTest::addRow("%s dark", qPrintable(name))
            << name << QColor(0xe8, 0xe8, 0xe8) << QColor(0x1e, 0x1e, 0x1e);
        QTest::addRow("%s white ink", qPrintable(name))
            << name << QColor(Qt::white) << QColor(0x20, 0x20, 0x20);
        QTest::addRow("%s other paper", qPrintable(name))
            << name << usualInk << QColor(0xff, 0xff, 0xf0);
        QTest::addRow("%s other ink", qPrintable(name)) << name << QColor(0x10, 0, 0) << usualPaper;
    }
}

void TestPictureIcon::buttonsDrawThePictureInTheirPalette() {
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QFETCH(QColor, paper);
    PictureButton button(name, QString(), nullptr);
    // The colours the pictures are drawn in at build time are those of a button here.
    QVERIFY(isPredrawnInk(button.palette().color(QPalette::ButtonText),
                          button.palette().color(QPalette::Base)));
    // The int overload asks at its default ratio.
    comparePixmaps(button.icon().pixmap(QSize(16, 16), 1.0), predrawnIcon(name).pixmap(16, 16));

    button.setPalette(inked(ink, paper));
    const QIcon expected = pictureIcon(inkedPicture(buttonPicture(name), ink, paper));
    for (const qreal ratio : {1.0, 2.0, 1.5})
        comparePixmaps(button.icon().pixmap(QSize(16, 16), ratio),
                       expected.pixmap(QSize(16, 16), ratio));
    // Where the colours change the picture, it is not the one drawn at build time.
    const QByteArray svg = buttonPicture(name);
    // For rows such as "usual", inking leaves the SVG text as the build-time inking does, so there
    // is nothing to tell apart and the check is skipped.
    if (inkedPicture(svg, ink, paper) !=
        inkedPicture(svg, QColor(QLatin1String(predrawnInk)), QColor(QLatin1String(predrawnPaper))))
        QVERIFY(button.icon().pixmap(QSize(16, 16)).toImage() !=
                predrawnIcon(name).pixmap(QSize(16, 16)).toImage());

    // A palette with no roles set leaves the button to resolve its colours as though none had been
    // set, and the build-time picture must be back, here at 2x.
    button.setPalette(QPalette());
    comparePixmaps(button.icon().pixmap(QSize(16, 16), 2.0),
                   predrawnIcon(name).pixmap(QSize(16, 16), 2.0));
}

void TestPictureIcon::inkAndPaperAreSwappedTogether_data() {
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("paper");
    QTest::addColumn<QByteArray>("expected");
    // inkedPicture turns the picture's ink #23272e into ink and its paper #ffffff into paper, and
    // leaves the accent alone.
    QTest::newRow("usual") << QColor(Qt::black) << QColor(Qt::white)
                           << QByteArray(R"(<p fill="#000000" stroke="#ffffff" a="#2a62c9"/>)");
    QTest::newRow("dark") << QColor(0xe8, 0xe8, 0xe8) << QColor(0x1e, 0x1e, 0x1e)
                          << QByteArray(R"(<p fill="#e8e8e8" stroke="#1e1e1e" a="#2a62c9"/>)");
    // Ink in the picture's own paper colour stays ink, on paper of its own.
    QTest::newRow("white ink") << QColor(Qt::white) << QColor(0x20, 0x20, 0x20)
                               << QByteArray(R"(<p fill="#ffffff" stroke="#202020" a="#2a62c9"/>)");
    // Ink and paper are the picture's own two colours exchanged, so fill and stroke trade places.
    QTest::newRow("swapped") << QColor(Qt::white) << QColor(0x23, 0x27, 0x2e)
                             << QByteArray(R"(<p fill="#ffffff" stroke="#23272e" a="#2a62c9"/>)");
}

void TestPictureIcon::inkAndPaperAreSwappedTogether() {
    QFETCH(QColor, ink);
    QFETCH(QColor, paper);
    QFETCH(QByteArray, expected);
    QCOMPARE(inkedPicture(R"(<p fill="#23272e" stroke="#ffffff" a="#2a62c9"/>)", ink, paper),
             expected);
}

QTEST_MAIN(TestPictureIcon)
#include "test_picture_icon.moc"
