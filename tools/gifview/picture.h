#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// A picture file as the viewer shows it: its frames (one for a still picture), how long each
// stays, and what kind of picture it is.
class Picture {
  public:
    // Reads the file; false, with the reason in error(), when it cannot be shown. A picture
    // read before is forgotten either way.
    bool load(const QString& path);

    bool isNull() const { return frames_.isEmpty(); }
    const QString& path() const { return path_; }
    const QString& error() const { return error_; }
    // As the image readers name it: "gif", "png", "jpeg", "bmp", "svg" ...
    const QByteArray& format() const { return format_; }
    QSize size() const { return size_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const QImage& frame(int index) const { return frames_.at(index); }
    // Milliseconds the frame stays before the next one.
    int delay(int index) const { return delays_.at(index); }
    // Drawn anew at any size rather than scaled (SVG).
    bool scalable() const { return scalable_; }
    // The picture drawn at `size`; for a picture that is not scalable, its first frame.
    QImage render(QSize size) const;

  private:
    QString path_;
    QString error_;
    QByteArray format_;
    QSize size_;
    QList<QImage> frames_;
    QList<int> delays_;
    bool scalable_ = false;
};
