/*
 * Loads a picture file into memory and hands out its frames on demand. load reads the whole file,
 * finds its kind and declared size from the content, and decodes the first frame. Later frames
 * come from one sequential QImageReader over an in-memory buffer; decodeTo moves it forward, and
 * restarts it from the beginning when an earlier frame is wanted. Decoded frames are kept while
 * their bytes fit the budget, and the frame decoded last is always held, so showing it again costs
 * nothing. render draws SVG at a requested size with a separate reader.
 */
#include "picture.h"

#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A frame that asks for no delay (or an impossible one) is shown this long.
constexpr int shortestDelay = 20;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The whole file, when it is a regular one no larger than `limit`; otherwise the reason. A FIFO
// or a device in the picture's place is refused rather than waited on or read without end.
QString readPictureFile(const QString& path, qint64 limit, QByteArray& bytes) {
    // O_NONBLOCK stops open from waiting on a FIFO with no writer, which the type checks after
    // fstat then refuse.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    // Closes the descriptor on every return path below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemReason(errno);
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    const auto tooLarge = [limit] {
        return QStringLiteral("the file is larger than %1 MB").arg(limit >> 20);
    };
    if (info.st_size > limit)
        return tooLarge();
    // Starts at the size fstat reports. The loop does not trust it, since the file may change
    // while it is read.
    bytes.resize(info.st_size);
    qint64 got = 0;
    for (;;) {
        // When the buffer is full, it grows in 64 KiB steps but never past limit + 1 bytes.
        // Reading that one extra byte proves the file too large.
        if (got == bytes.size()) {
            if (got >= limit + 1)
                return tooLarge();
            bytes.resize(std::min(limit + 1, got + 64 * 1024));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemReason(errno);
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        return tooLarge();
    bytes.resize(got);
    return {};
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;

// The reader is dropped before its buffer is closed, because it reads through that buffer.
void Picture::clear() {
    reader_.reset();
    buffer_.close();
    path_.clear();
    error_.clear();
    format_.clear();
    bytes_.clear();
    size_ = {};
    scalable_ = false;
    frameCount_ = 0;
    kept_.clear();
    delays_.clear();
    keptBytes_ = 0;
    next_ = 0;
    last_ = {};
    lastIndex_ = -1;
}

// Rewinds decoding to frame 0 by rebuilding the reader over the same bytes, using the format load
// found. It is const for frame(); everything it touches is mutable.
void Picture::restartReader() const {
    reader_.reset();
    buffer_.close();
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(&buffer_, format_);
    reader_->setAutoTransform(true);
    next_ = 0;
}

bool Picture::decodeTo(int index) const {
    // The reader only moves forward, so going back means decoding again from frame 0.
    if (index < next_)
        restartReader();
    while (next_ <= index) {
        QImage image = reader_->read();
        if (image.isNull()) {
            // The file described more frames than it holds: the animation is what could be read.
            if (next_ > 0 && next_ < frameCount_) {
                frameCount_ = next_;
                kept_.resize(frameCount_);
                delays_.resize(frameCount_);
            }
            return false;
        }
        delays_[next_] = std::max(reader_->nextImageDelay(), shortestDelay);
        // A frame is kept only if it still fits the budget. With 128 MiB and frames of 640,000
        // bytes, the first 209 are kept.
        if (kept_[next_].isNull() && keptBytes_ + image.sizeInBytes() <= budget_) {
            kept_[next_] = image;
            keptBytes_ += image.sizeInBytes();
        }
        last_ = std::move(image);
        lastIndex_ = next_;
        ++next_;
    }
    return true;
}

// On any failure the picture is left empty with error_ set.
bool Picture::load(const QString& path, qint64 budget) {
    clear();
    path_ = path;
    budget_ = budget;
    if (const QString reason = readPictureFile(path, largestFile, bytes_); !reason.isEmpty()) {
        error_ = reason;
        return false;
    }
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    // The kind of picture is told by its content, whatever the file is called.
    QImageReader probe(&buffer_);
    format_ = probe.format();
    // Only SVG is drawn anew at other sizes. Every other format is shown from its decoded frames.
    scalable_ = format_ == "svg" || format_ == "svgz";
    const QSize declared = probe.size();
    // Refuses before decoding when one frame, at 4 bytes a pixel, would exceed the budget. At 128
    // MiB, 8000 x 5000 (160,000,000 bytes) is refused and 4096 x 4096 is accepted. The product is
    // computed in 64 bits.
    if (declared.isValid() && qint64(declared.width()) * declared.height() * 4 > budget_) {
        error_ = QStringLiteral("it is too large to show (%1 x %2 pixels; a frame may take %3)")
                     .arg(declared.width())
                     .arg(declared.height())
                     .arg(QLocale::c().formattedDataSize(budget_, 0));
        return false;
    }
    // Counting frames reads the file's structure, not its pixels.
    frameCount_ = probe.supportsAnimation() ? std::max(probe.imageCount(), 1) : 1;
    // One slot per declared frame, so decodeTo can index both lists by frame.
    kept_.resize(frameCount_);
    delays_.fill(shortestDelay, frameCount_);
    restartReader();
    if (!decodeTo(0)) {
        // Saved before clear() destroys the reader.
        const QString reason = reader_->errorString();
        clear();
        path_ = path;
        error_ = reason;
        return false;
    }
    // The size of the decoded first frame, after auto-transform, not the declared size.
    size_ = last_.size();
    return true;
}

QImage Picture::frame(int index) const {
    if (index < 0 || index >= frameCount_)
        return {};
    if (!kept_[index].isNull())
        return kept_[index];
    if (index == lastIndex_)
        return last_;
    // If the count shrank below index, the new last frame is returned; it is still held in last_.
    // Otherwise the result is a null image.
    if (!decodeTo(index))
        return index < frameCount_ ? QImage() : frame(frameCount_ - 1);
    return last_;
}

int Picture::delay(int index) const {
    return delays_.value(index, shortestDelay);
}

QImage Picture::render(QSize size) const {
    if (!scalable_ || size.isEmpty())
        return frame(0);
    // A reader of its own, so the sequential frame reader's position is left alone.
    QBuffer buffer;
    buffer.setData(bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return image.isNull() ? frame(0) : image;
}
