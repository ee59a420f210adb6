#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class QImageReader;

// A picture file as the viewer shows it: its frames (one for a still picture), how long each
// stays, and what kind of picture it is.
//
// An animation's frames are decoded when they are asked for, not all at once: a small file can
// describe thousands of large frames. Frames are kept, from the first on, while they fit in the
// budget; the others are decoded again each time round.
class Picture {
  public:
    static constexpr qint64 defaultBudget = qint64(128) << 20; // bytes of decoded frames kept
    static constexpr qint64 largestFile = qint64(256) << 20;

    Picture();
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads the file; false, with the reason in error(), when it cannot be shown. A picture
    // read before is forgotten either way.
    bool load(const QString& path, qint64 budget = defaultBudget);

    bool isNull() const { return frameCount_ == 0; }
    const QString& path() const { return path_; }
    const QString& error() const { return error_; }
    // As the image readers name it: "gif", "png", "jpeg", "bmp", "svg" ...
    const QByteArray& format() const { return format_; }
    QSize size() const { return size_; }
    // As the file tells it; fewer when a frame turns out to be unreadable.
    int frameCount() const { return frameCount_; }
    // The frame, decoded now if it is not kept.
    QImage frame(int index) const;
    // Milliseconds the frame stays before the next one, known once the frame was decoded.
    int delay(int index) const;
    // Decoded frames held now.
    qint64 keptBytes() const { return keptBytes_; }
    // Drawn anew at any size rather than scaled (SVG).
    bool scalable() const { return scalable_; }
    // The picture drawn at `size`; for a picture that is not scalable, its first frame.
    QImage render(QSize size) const;

  private:
    void clear();
    void restartReader() const;
    // Decodes on to frame `index`; false when the file's frames end before it.
    bool decodeTo(int index) const;

    QString path_;
    QString error_;
    QByteArray format_;
    QByteArray bytes_;
    QSize size_;
    bool scalable_ = false;
    qint64 budget_ = defaultBudget;
    mutable int frameCount_ = 0;
    mutable QList<QImage> kept_;
    mutable QList<int> delays_;
    mutable qint64 keptBytes_ = 0;
    // The reader goes through the frames in order; `next_` is the frame it reads next.
    mutable QBuffer buffer_;
    mutable std::unique_ptr<QImageReader> reader_;
    mutable int next_ = 0;
    mutable QImage last_; // the frame decoded last, kept or not
    mutable int lastIndex_ = -1;
};
