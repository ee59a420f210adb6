#include "core/picture_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <memory>
#include <optional>

namespace {

constexpr std::array scales = {1, 2, 3};

// The picture at `scale` times its own size, as the icon holds it.
QPixmap drawPicture(QSvgRenderer& renderer, int scale) {
    QPixmap pixmap(renderer.defaultSize() * scale);
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

class PictureIconEngine : public QIconEngine {
  public:
    explicit PictureIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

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

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

  private:
    PictureIconEngine(const PictureIconEngine& other)
        : QIconEngine(other), svg_(other.svg_), size_(other.size_), drawn_(other.drawn_),
          drawnScales_(other.drawnScales_) {}

    QSvgRenderer& renderer() {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(svg_);
        return *renderer_;
    }

    QSize pictureSize() {
        if (!size_)
            size_ = renderer().isValid() ? renderer().defaultSize() : QSize();
        return *size_;
    }

    void draw(int scale) {
        const unsigned bit = 1U << scale;
        if (drawnScales_ & bit)
            return;
        drawnScales_ |= bit;
        drawn_.addPixmap(drawPicture(renderer(), scale));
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

    QByteArray svg_;
    std::unique_ptr<QSvgRenderer> renderer_;
    std::optional<QSize> size_;
    QIcon drawn_;
    unsigned drawnScales_ = 0;
};

} // namespace

QIcon pictureIcon(const QByteArray& svg) {
    return QIcon(new PictureIconEngine(svg));
}

QIcon drawnPictureIcon(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    QIcon icon;
    for (const int scale : scales)
        icon.addPixmap(drawPicture(renderer, scale));
    return icon;
}
