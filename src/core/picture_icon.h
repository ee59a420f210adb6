#pragma once

#include <QByteArray>
#include <QIcon>

struct PredrawnPicture;

// An icon drawn from SVG text at 1x, 2x and 3x, as a QIcon holding those three pixmaps would be,
// but each pixmap is drawn only when it is first asked for: a window of many buttons then draws
// one picture per visible button at start-up instead of three per button. Whatever the icon is
// asked, it answers as the fully drawn icon does (a size or scale off the three draws them all
// and asks them).
QIcon pictureIcon(const QByteArray& svg);

// The same icon with its three pixmaps drawn at once: what pictureIcon() stands for.
QIcon drawnPictureIcon(const QByteArray& svg);

// The icon of a picture drawn at build time (core/predrawn_pictures.h), each scale's pixmap made
// from those pixels when first asked for: it answers every question as pictureIcon() of the
// picture inked in the colours it was drawn in does, and reads and draws no SVG.
QIcon predrawnPictureIcon(const PredrawnPicture& picture);
