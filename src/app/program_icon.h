#pragma once

#include <QIcon>

// The window's picture, drawn from its SVG at the size the window system asks for, when it
// asks. An icon made from the SVG file the usual way loads Qt's SVG icon plugin and reads the
// picture as it is made, at every start, though many window systems never ask for it (on
// Wayland the desktop entry's icon stands for the window). Drawn as Qt's own SVG icons draw.
// The squares X asks for as the window is made were drawn at build time (core/predrawn_pictures.h),
// so a start reads no SVG there either.
QIcon programIcon();
