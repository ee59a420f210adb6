#pragma once

#include <QImage>
#include <QStringView>
#include <QtGlobal>

#include <span>

// The pictures drawn at build time (tools/draw_pictures): the buttons' in the ink and paper of
// core/picture_drawing.h, and the window's, so that a start in those colours neither reads nor
// draws any SVG.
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

// An image over `pixels` drawn at build time (rows of premultiplied ARGB32, without padding),
// used in place: the pixels live as long as the program.
QImage predrawnImage(const quint32* pixels, int width, int height);

// The squares a window system asks the window's picture for when the picture does not say which
// sizes it has (X asks for these four as the window is made).
inline constexpr int windowPictureSizes[] = {16, 32, 64, 128};

// The window's picture drawn at build time into one of those squares, fitted as the program
// fits it: its own shape, as large as the square allows.
struct PredrawnWindowPicture {
    int square;
    int width;
    int height;
    // The rows of premultiplied ARGB32 pixels, without padding.
    const quint32* pixels;
};

// The window's picture: its own size, and drawn into each of windowPictureSizes.
struct PredrawnWindowPictures {
    int width;
    int height;
    std::span<const PredrawnWindowPicture> fitted;
};

PredrawnWindowPictures predrawnWindowPictures();
