#include "app/program_icon.h"

#include "core/picture_drawing.h"
#include "core/predrawn_pictures.h"
#include "core/svg_module.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <memory>

namespace {

const QString pictureFile = QStringLiteral(":/icons/tagsmith.svg");

class ScalablePictureEngine : public QIconEngine {
  public:
    ScalablePictureEngine() = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(mode);
        if (const auto drawn = drawn_.constFind(key); drawn != drawn_.constEnd())
            return *drawn;
        const QSize fitted = fittedSize(size);
        if (fitted.isEmpty())
            return {};
        QPixmap picture = QPixmap::fromImage(fittedPicture(size, fitted));
        // The other modes are the style's, as for any icon drawn from a file.
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, picture, &option);
            if (!generated.isNull())
                picture = generated;
        }
        drawn_.insert(key, picture);
        return picture;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return fittedSize(size);
    }

    // Whether there is a picture to draw, without reading it, as Qt's own SVG icons answer.
    bool isNull() override { return !QFile::exists(pictureFile); }

    QString key() const override { return QStringLiteral("ScalablePictureEngine"); }

    QIconEngine* clone() const override { return new ScalablePictureEngine; }

  private:
    SvgPicture& svg() {
        if (!svg_) {
            QFile file(pictureFile);
            svg_ = readSvgPicture(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return *svg_;
    }

    // The picture's own size, from what was drawn at build time: the same file, so the same
    // size the SVG gives.
    static QSize ownSize() {
        const PredrawnWindowPictures predrawn = predrawnWindowPictures();
        return QSize(predrawn.width, predrawn.height);
    }

    static QSize fittedSize(const QSize& size) {
        QSize own = ownSize();
        if (!own.isNull())
            own.scale(size, Qt::KeepAspectRatio);
        return own;
    }

    // The picture `fitted` into `size`: as drawn at build time for the squares window systems ask
    // for, otherwise drawn from the SVG now.
    QImage fittedPicture(const QSize& size, const QSize& fitted) {
        for (const PredrawnWindowPicture& picture : predrawnWindowPictures().fitted) {
            if (size == QSize(picture.square, picture.square) &&
                fitted == QSize(picture.width, picture.height))
                return predrawnImage(picture.pixels, picture.width, picture.height);
        }
        return drawnPicture(svg(), fitted);
    }

    std::unique_ptr<SvgPicture> svg_;
    QHash<QString, QPixmap> drawn_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ScalablePictureEngine);
}
