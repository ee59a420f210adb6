#include "picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// An animation's frames are kept in memory; past this many, the rest is left out.
constexpr int mostFrames = 5000;
// A frame that asks for no delay (or an impossible one) is shown this long.
constexpr int shortestDelay = 20;

} // namespace

bool Picture::load(const QString& path) {
    *this = Picture();
    path_ = path;
    if (QFileInfo(path).isDir()) {
        error_ = QStringLiteral("it is a folder");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return false;
    }
    // The kind of picture is told by its content, whatever the file is called.
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    format_ = reader.format();
    scalable_ = format_ == "svg" || format_ == "svgz";
    const bool animated = reader.supportsAnimation();
    while (frames_.size() < mostFrames) {
        QImage image = reader.read();
        if (image.isNull())
            break;
        frames_ << image;
        delays_ << std::max(reader.nextImageDelay(), shortestDelay);
        if (!animated || !reader.canRead())
            break;
    }
    if (frames_.isEmpty()) {
        error_ = reader.errorString();
        return false;
    }
    size_ = frames_.first().size();
    return true;
}

QImage Picture::render(QSize size) const {
    if (!scalable_ || size.isEmpty())
        return isNull() ? QImage() : frames_.first();
    QImageReader reader(path_);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return image.isNull() ? frames_.first() : image;
}
