#include "core/picture_icon.h"

#include "core/picture_drawing.h"
#include "core/predrawn_pictures.h"
#include "core/svg_module.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <memory>
#include <optional>

namespace {

constexpr std::array scales = {1, 2, 3};

// The picture at `scale` times its own size, as the icon holds it.
QPixmap drawPicture(SvgPicture& svg, int scale) {
    QPixmap pixmap = QPixmap::fromImage(drawnPicture(svg, scale));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// An icon of one picture at 1x, 2x and 3x, each drawn when first asked for. What a picture is
// drawn from is the subclass's: its own size and its pixmap at a scale.
class LazyPictureEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        drawFor(rect.size() * scale, scale);
        drawn_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        drawFor(size, 1.0);
        return drawn_.pixmap(size, 1.0, mode, state);
    }

    // QIcon asks this for a device pixel ratio above 1, with the size in device pixels; the
    // drawn icon, asked for the same logical size and ratio, makes the same call of its own.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        drawFor(size, scale);
        return drawn_.pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }

    // The drawn icon's own answer: its 1x picture, fitted into `size`.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize own = pictureSize();
        if (own.width() <= size.width() && own.height() <= size.height())
            return own;
        return own.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        drawAll();
        return drawn_.availableSizes(mode, state);
    }

    bool isNull() override { return pictureSize().isEmpty(); }

    QString key() const override { return QStringLiteral("PictureIconEngine"); }

  protected:
    LazyPictureEngine() = default;
    LazyPictureEngine(const LazyPictureEngine& other)
        : QIconEngine(other), drawn_(other.drawn_), drawnScales_(other.drawnScales_) {}

    // The picture's size at 1x; empty where there is no picture.
    virtual QSize pictureSize() = 0;
    // The picture at `scale` times its own size, with that device pixel ratio.
    virtual QPixmap picture(int scale) = 0;

  private:
    void draw(int scale) {
        const unsigned bit = 1U << scale;
        if (drawnScales_ & bit)
            return;
        drawnScales_ |= bit;
        drawn_.addPixmap(picture(scale));
    }

    void drawAll() {
        for (const int scale : scales)
            draw(scale);
    }

    // A picture asked for at exactly one of the three scales is that scale's pixmap, whatever
    // else is drawn; anything else may pick or scale any of them.
    void drawFor(const QSize& deviceSize, qreal scale) {
        const QSize own = pictureSize();
        if (own.isEmpty())
            return;
        for (const int s : scales) {
            if (qFuzzyCompare(scale, qreal(s)) && deviceSize == own * s) {
                draw(s);
                return;
            }
        }
        drawAll();
    }

    QIcon drawn_;
    unsigned drawnScales_ = 0;
};

// Drawn from SVG text, read when the icon is first asked anything.
class SvgPictureEngine : public LazyPictureEngine {
  public:
    explicit SvgPictureEngine(QByteArray svg) : svg_(std::move(svg)) {}

    QIconEngine* clone() const override { return new SvgPictureEngine(*this); }

  protected:
    QSize pictureSize() override {
        if (!size_)
            size_ = renderer().isValid() ? renderer().defaultSize() : QSize();
        return *size_;
    }

    QPixmap picture(int scale) override { return drawPicture(renderer(), scale); }

  private:
    SvgPictureEngine(const SvgPictureEngine& other)
        : LazyPictureEngine(other), svg_(other.svg_), size_(other.size_) {}

    SvgPicture& renderer() {
        if (!renderer_)
            renderer_ = readSvgPicture(svg_);
        return *renderer_;
    }

    QByteArray svg_;
    std::unique_ptr<SvgPicture> renderer_;
    std::optional<QSize> size_;
};

// Drawn at build time: a pixmap is the pixels the program holds, used in place.
class PredrawnPictureEngine : public LazyPictureEngine {
  public:
    explicit PredrawnPictureEngine(const PredrawnPicture& picture) : picture_(picture) {}

    QIconEngine* clone() const override { return new PredrawnPictureEngine(*this); }

  protected:
    QSize pictureSize() override { return QSize(picture_.width, picture_.height); }

    QPixmap picture(int scale) override {
        QPixmap pixmap = QPixmap::fromImage(predrawnImage(
            picture_.pixels[scale - 1], picture_.width * scale, picture_.height * scale));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

  private:
    PredrawnPictureEngine(const PredrawnPictureEngine& other) = default;

    const PredrawnPicture& picture_;
};

} // namespace

QIcon pictureIcon(const QByteArray& svg) {
    return QIcon(new SvgPictureEngine(svg));
}

QIcon predrawnPictureIcon(const PredrawnPicture& picture) {
    return QIcon(new PredrawnPictureEngine(picture));
}

QIcon drawnPictureIcon(const QByteArray& svg) {
    const std::unique_ptr<SvgPicture> picture = readSvgPicture(svg);
    QIcon icon;
    for (const int scale : scales)
        icon.addPixmap(drawPicture(*picture, scale));
    return icon;
}
