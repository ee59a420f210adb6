#include "app/program_icon.h"

#include "core/picture_drawing.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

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
        QPixmap picture = QPixmap::fromImage(drawnPicture(renderer(), fitted));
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
    QSvgRenderer& renderer() {
        if (!renderer_) {
            QFile file(pictureFile);
            renderer_ = std::make_unique<QSvgRenderer>(
                file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return *renderer_;
    }

    QSize fittedSize(const QSize& size) {
        if (!renderer().isValid())
            return {};
        QSize own = renderer().defaultSize();
        if (!own.isNull())
            own.scale(size, Qt::KeepAspectRatio);
        return own;
    }

    std::unique_ptr<QSvgRenderer> renderer_;
    QHash<QString, QPixmap> drawn_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ScalablePictureEngine);
}
