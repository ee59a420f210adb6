#pragma once

#include <QStringView>
#include <QtGlobal>

#include <span>

// The button pictures drawn at build time (tools/draw_pictures) in the ink and paper of
// core/picture_drawing.h, so that a window in those colours neither reads nor draws any SVG.
struct PredrawnPicture {
    const char* name; // the button's name, as "btn_Bold"
    int width;        // its own size, which the 1x pixels have
    int height;
    // The rows of premultiplied ARGB32 pixels at 1x, 2x and 3x, without padding.
    const quint32* pixels[3];
};

// Every picture drawn at build time, sorted by name.
std::span<const PredrawnPicture> predrawnPictures();

// The picture drawn at build time for the button `name`, or null where there is none.
const PredrawnPicture* findPredrawnPicture(QStringView name);
