/*
 * Recolours a button picture's SVG text by swapping its fixed ink and paper colour strings, and
 * renders an SVG picture onto a transparent image at a scale or a size.
 */
#include "core/picture_drawing.h"

#include "core/svg_module.h"

#include <QPainter>

namespace {

constexpr QByteArrayView inkInPicture = "#23272e";
constexpr QByteArrayView paperInPicture = "#ffffff";

} // namespace

bool isPredrawnInk(const QColor& ink, const QColor& paper) {
    // Compared as the names the pictures are inked with: the same names, the same pictures.
    return ink.name() == QLatin1String(predrawnInk) && paper.name() == QLatin1String(predrawnPaper);
}

// Copies byte by byte and never rescans a replacement. With white ink on black paper, #23272e
// becomes #ffffff and the source's own #ffffff becomes #000000, so the two don't both end up
// black. Matches are exact lowercase byte strings.
QByteArray inkedPicture(const QByteArray& svg, const QColor& ink, const QColor& paper) {
    const QByteArray inkName = ink.name().toLatin1();
    const QByteArray paperName = paper.name().toLatin1();
    QByteArray inked;
    inked.reserve(svg.size());
    const QByteArrayView rest(svg);
    for (qsizetype i = 0; i < rest.size();) {
        const QByteArrayView here = rest.sliced(i);
        if (here.startsWith(inkInPicture)) {
            inked += inkName;
            i += inkInPicture.size();
        } else if (here.startsWith(paperInPicture)) {
            inked += paperName;
            i += paperInPicture.size();
        } else {
            inked += rest[i++];
        }
    }
    return inked;
}

QImage drawnPicture(SvgPicture& picture, int scale) {
    return drawnPicture(picture, picture.defaultSize() * scale);
}

QImage drawnPicture(SvgPicture& picture, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage's pixels are not cleared, so this fill is what leaves the parts the picture
    // doesn't cover transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(painter);
    painter.end();
    return image;
}
