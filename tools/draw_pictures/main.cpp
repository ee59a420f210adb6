// draw_pictures: draws the button pictures and the window's picture at build time, so that the
// program shows them without reading or drawing any SVG. Writes a C++ source of their pixels:
// each button picture at 1x, 2x and 3x, inked as the program inks them for the colours of
// core/picture_drawing.h, and the window's picture at the sizes a window system asks for
// without being told which there are.
//
//   draw_pictures OUTPUT.cpp WINDOW.svg PICTURE.svg...
//
// The pixels are written as 32-bit numbers, so they are aligned for QImage to use in place and
// come out right whatever the byte order. It makes no application object, which drawing shapes
// does not need; text would, and would come out in the build machine's fonts, so a picture with
// text is refused. It draws with the program's own SVG module (core/svg/), compiled in.

#include "core/picture_drawing.h"
#include "core/predrawn_pictures.h"
#include "core/svg_module.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// The SVG module's entry point, compiled into this tool (src/core/svg/svg_pictures.cpp).
extern "C" const SvgModule* tagsmith_svg_module();

namespace {

struct Picture {
    QString name;
    QSize size;
    QImage scales[3];
};

// The window's picture: its own size, and drawn fitted into each square of windowPictureSizes.
struct WindowPicture {
    QSize size;
    std::vector<QImage> fitted;
};

bool fail(const QString& message) {
    std::fprintf(stderr, "draw_pictures: %s\n", qPrintable(message));
    return false;
}

// The picture in `path`, read by the SVG module; null after saying why it cannot be drawn.
std::unique_ptr<SvgPicture> readPicture(const QString& path, const QColor* ink = nullptr,
                                        const QColor* paper = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return nullptr;
    }
    const QByteArray content = file.readAll();
    if (content.contains("<text")) {
        fail(QStringLiteral("%1 has text, which is drawn in the fonts of the machine that "
                            "shows it, not in advance")
                 .arg(path));
        return nullptr;
    }
    std::unique_ptr<SvgPicture> picture(
        tagsmith_svg_module()->readPicture(ink ? inkedPicture(content, *ink, *paper) : content));
    if (!picture->isValid() || picture->defaultSize().isEmpty()) {
        fail(QStringLiteral("%1 is not a picture that can be drawn").arg(path));
        return nullptr;
    }
    return picture;
}

bool expectedFormat(const QImage& image, const QString& path) {
    return image.format() == QImage::Format_ARGB32_Premultiplied ||
           fail(QStringLiteral("%1 was drawn in an unexpected format").arg(path));
}

bool draw(const QString& path, Picture& picture) {
    const QColor ink{QLatin1String(predrawnInk)};
    const QColor paper{QLatin1String(predrawnPaper)};
    const std::unique_ptr<SvgPicture> svg = readPicture(path, &ink, &paper);
    if (!svg)
        return false;
    picture.name = QFileInfo(path).completeBaseName();
    picture.size = svg->defaultSize();
    for (int scale = 1; scale <= 3; ++scale) {
        picture.scales[scale - 1] = drawnPicture(*svg, scale);
        if (!expectedFormat(picture.scales[scale - 1], path))
            return false;
    }
    return true;
}

bool drawWindowPicture(const QString& path, WindowPicture& picture) {
    const std::unique_ptr<SvgPicture> svg = readPicture(path);
    if (!svg)
        return false;
    picture.size = svg->defaultSize();
    for (const int side : windowPictureSizes) {
        // Fitted as the program fits it: its own shape, as large as the square allows.
        picture.fitted.push_back(
            drawnPicture(*svg, picture.size.scaled(side, side, Qt::KeepAspectRatio)));
        if (!expectedFormat(picture.fitted.back(), path))
            return false;
    }
    return true;
}

// The pixels of `image` as the body of an array of 32-bit numbers.
QByteArray pixelNumbers(const QImage& image) {
    QByteArray out;
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QByteArray number =
                row[x] ? "0x" + QByteArray::number(row[x], 16) : QByteArray("0");
            if (column + number.size() > 96) {
                out += '\n';
                column = 0;
            }
            out += number + ',';
            column += number.size() + 1;
        }
    }
    return out;
}

// The array of a picture's pixels at a scale, named by its place, since a file name need not be
// an identifier.
QByteArray pixelsName(int index, int scale) {
    return QByteArrayLiteral("picture") + QByteArray::number(index) + '_' +
           QByteArray::number(scale);
}

QByteArray source(const std::vector<Picture>& pictures, const WindowPicture& window) {
    QByteArray out;
    out += "// Written at build time by tools/draw_pictures from the button pictures and the "
           "window's\n"
           "// picture: do not edit.\n"
           "#include \"core/predrawn_pictures.h\"\n\n#include <array>\n\nnamespace {\n\n";
    for (int i = 0; i < int(pictures.size()); ++i) {
        for (int scale = 1; scale <= 3; ++scale) {
            const QImage& image = pictures[i].scales[scale - 1];
            out += "// " + pictures[i].name.toLatin1() + " at " + QByteArray::number(scale) +
                   "x\nconst quint32 " + pixelsName(i, scale) + "[] = {" + pixelNumbers(image) +
                   "};\n";
        }
    }
    out += "\nconst std::array<PredrawnPicture, " + QByteArray::number(pictures.size()) +
           "> pictures = {{\n";
    for (int i = 0; i < int(pictures.size()); ++i) {
        const Picture& p = pictures[i];
        out += "    {\"" + p.name.toLatin1() + "\", " + QByteArray::number(p.size.width()) + ", " +
               QByteArray::number(p.size.height()) + ", {" + pixelsName(i, 1) + ", " +
               pixelsName(i, 2) + ", " + pixelsName(i, 3) + "}},\n";
    }
    out += "}};\n\n";
    for (std::size_t i = 0; i < window.fitted.size(); ++i)
        out += "// the window's picture in a square of " +
               QByteArray::number(windowPictureSizes[i]) + "\nconst quint32 window" +
               QByteArray::number(i) + "[] = {" + pixelNumbers(window.fitted[i]) + "};\n";
    out += "\nconst std::array<PredrawnWindowPicture, " + QByteArray::number(window.fitted.size()) +
           "> windowPictures = {{\n";
    for (std::size_t i = 0; i < window.fitted.size(); ++i)
        out += "    {" + QByteArray::number(windowPictureSizes[i]) + ", " +
               QByteArray::number(window.fitted[i].width()) + ", " +
               QByteArray::number(window.fitted[i].height()) + ", window" + QByteArray::number(i) +
               "},\n";
    out += "}};\n\n} // namespace\n\n"
           "std::span<const PredrawnPicture> predrawnPictures() {\n    return pictures;\n}\n\n"
           "PredrawnWindowPictures predrawnWindowPictures() {\n    return {" +
           QByteArray::number(window.size.width()) + ", " +
           QByteArray::number(window.size.height()) + ", windowPictures};\n}\n";
    return out;
}

bool write(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT.cpp WINDOW.svg PICTURE.svg...\n");
        return 2;
    }
    WindowPicture window;
    if (!drawWindowPicture(QString::fromLocal8Bit(argv[2]), window))
        return 1;
    std::vector<Picture> pictures(argc - 3);
    for (int i = 3; i < argc; ++i) {
        if (!draw(QString::fromLocal8Bit(argv[i]), pictures[i - 3]))
            return 1;
    }
    // Sorted as the program looks them up.
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });
    for (const Picture& picture : pictures) {
        for (const QChar c : picture.name) {
            if (c.unicode() > 127 || c == u'"' || c == u'\\') {
                fail(QStringLiteral("%1: a picture's name must be plain ASCII").arg(picture.name));
                return 1;
            }
        }
    }
    return write(QString::fromLocal8Bit(argv[1]), source(pictures, window)) ? 0 : 1;
}
