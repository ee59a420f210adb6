// draw_pictures: draws the button pictures at build time, so that the program shows them without
// reading or drawing any SVG. Writes a C++ source of their pixels at 1x, 2x and 3x, inked as the
// program inks them for the colours of core/picture_drawing.h.
//
//   draw_pictures OUTPUT.cpp PICTURE.svg...
//
// The pixels are written as 32-bit numbers, so they are aligned for QImage to use in place and
// come out right whatever the byte order. It makes no application object, which drawing shapes
// does not need; text would, and would come out in the build machine's fonts, so a picture with
// text is refused.

#include "core/picture_drawing.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Picture {
    QString name;
    QSize size;
    QImage scales[3];
};

bool fail(const QString& message) {
    std::fprintf(stderr, "draw_pictures: %s\n", qPrintable(message));
    return false;
}

bool draw(const QString& path, Picture& picture) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    if (content.contains("<text"))
        return fail(QStringLiteral("%1 has text, which is drawn in the fonts of the machine that "
                                   "shows it, not in advance")
                        .arg(path));
    const QByteArray svg = inkedPicture(content, QColor(QLatin1String(predrawnInk)),
                                        QColor(QLatin1String(predrawnPaper)));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return fail(QStringLiteral("%1 is not a picture that can be drawn").arg(path));
    picture.name = QFileInfo(path).completeBaseName();
    picture.size = renderer.defaultSize();
    for (int scale = 1; scale <= 3; ++scale) {
        picture.scales[scale - 1] = drawnPicture(renderer, scale);
        if (picture.scales[scale - 1].format() != QImage::Format_ARGB32_Premultiplied)
            return fail(QStringLiteral("%1 was drawn in an unexpected format").arg(path));
    }
    return true;
}

// The array of a picture's pixels at a scale, named by its place, since a file name need not be
// an identifier.
QByteArray pixelsName(int index, int scale) {
    return QByteArrayLiteral("picture") + QByteArray::number(index) + '_' +
           QByteArray::number(scale);
}

QByteArray source(const std::vector<Picture>& pictures) {
    QByteArray out;
    out +=
        "// Written at build time by tools/draw_pictures from the button pictures: do not edit.\n"
        "#include \"core/predrawn_pictures.h\"\n\n#include <array>\n\nnamespace {\n\n";
    for (int i = 0; i < int(pictures.size()); ++i) {
        for (int scale = 1; scale <= 3; ++scale) {
            const QImage& image = pictures[i].scales[scale - 1];
            out += "// " + pictures[i].name.toLatin1() + " at " + QByteArray::number(scale) +
                   "x\nconst quint32 " + pixelsName(i, scale) + "[] = {";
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
            out += "};\n";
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
    out += "}};\n\n} // namespace\n\n"
           "std::span<const PredrawnPicture> predrawnPictures() {\n    return pictures;\n}\n";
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
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT.cpp PICTURE.svg...\n");
        return 2;
    }
    std::vector<Picture> pictures(argc - 2);
    for (int i = 2; i < argc; ++i) {
        if (!draw(QString::fromLocal8Bit(argv[i]), pictures[i - 2]))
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
    return write(QString::fromLocal8Bit(argv[1]), source(pictures)) ? 0 : 1;
}
