/*
 * Wraps pixel rows drawn at build time in images that use them in place, and finds a button's
 * picture by name through a binary search over predrawnPictures(), which is kept sorted by name.
 */
#include "core/predrawn_pictures.h"

#include <QLatin1StringView>

#include <algorithm>

QImage predrawnImage(const quint32* pixels, int width, int height) {
    // Each row is width * 4 bytes because the rows carry no padding. The image reads the buffer in
    // place and neither copies nor owns it.
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, qsizetype(width) * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

const PredrawnPicture* findPredrawnPicture(QStringView name) {
    const std::span<const PredrawnPicture> pictures = predrawnPictures();
    const auto found = std::lower_bound(pictures.begin(), pictures.end(), name,
                                        [](const PredrawnPicture& picture, QStringView wanted) {
                                            return QLatin1StringView(picture.name) < wanted;
                                        });
    // lower_bound gives the first name not below `name`, so only an equal name is a match. A name
    // that falls between two others lands on the later one and returns null.
    if (found == pictures.end() || QLatin1StringView(found->name) != name)
        return nullptr;
    return &*found;
}
