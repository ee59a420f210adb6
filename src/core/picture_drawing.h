#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

class SvgPicture;

// How a button picture becomes pixels, shared by the program and by the build's tool that draws
// the pictures in advance (tools/draw_pictures), so that both draw exactly the same.

// The colours a picture's ink and paper are drawn in when a button's palette is the one it has
// under the Fusion style with no platform theme (offscreen, and under X without a desktop's
// theme): the pictures are drawn in these at build time.
inline constexpr char predrawnInk[] = "#000000";
inline constexpr char predrawnPaper[] = "#ffffff";

// Whether pictures inked in `ink` and `paper` are those drawn at build time.
bool isPredrawnInk(const QColor& ink, const QColor& paper);

// The picture's ink (#23272e) and paper (#ffffff) in the given colours, both swapped in one pass
// so that an ink that happens to be the paper's own colour stays ink.
QByteArray inkedPicture(const QByteArray& svg, const QColor& ink, const QColor& paper);

// The picture drawn at `scale` times its own size on transparent premultiplied ARGB32, or a null
// image where it has no size.
QImage drawnPicture(SvgPicture& picture, int scale);
// The same, filling `size`.
QImage drawnPicture(SvgPicture& picture, const QSize& size);
