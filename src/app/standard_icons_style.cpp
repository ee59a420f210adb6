/*
 * Defers building the toolbar extension arrow icons until something paints or measures them.
 * standardIcon() hands those two pixmaps a LaterIconEngine, and every other request goes straight
 * to QProxyStyle. The engine records the base style, which pixmap is wanted and the layout
 * direction. On its first paint, pixmap or size query it asks that style for the real icon, caches
 * it, and forwards that query and every later one to it.
 */
#include "app/standard_icons_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace {

// A style's picture, asked of the style when it is first needed, then answering as the
// style's icon does.
class LaterIconEngine : public QIconEngine {
  public:
    LaterIconEngine(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The style's icon is drawn centred in the rect.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Returns the pixmap at scale 1.0.
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon::pixmap takes a logical size, so the device size is divided by the scale. For
        // example, 48x48 at scale 2 asks for 24x24 at scale 2.
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

    // The style has a picture for each of these; asking would read it.
    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("LaterIconEngine"); }

    // The cached icon is copied along with everything else. A clone made after loading therefore
    // does not ask the style again.
    QIconEngine* clone() const override { return new LaterIconEngine(*this); }

  private:
    LaterIconEngine(const LaterIconEngine& other) = default;

    const QIcon& icon() {
        if (!icon_) {
            QStyleOption option;
            option.direction = direction_;
            // QPointer becomes null if the base style is deleted, and the application's style is
            // used then.
            QStyle* style = style_ ? style_.data() : QApplication::style();
            // The option carries only the direction that was recorded when the engine was made.
            icon_ = style->standardIcon(which_, &option);
        }
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    std::optional<QIcon> icon_;
};

// Prefers the option's direction, then the widget's, then the application's.
Qt::LayoutDirection direction(const QStyleOption* option, const QWidget* widget) {
    if (option)
        return option->direction;
    if (widget)
        return widget->layoutDirection();
    return QGuiApplication::layoutDirection();
}

} // namespace

QIcon StandardIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LaterIconEngine(baseStyle(), standardIcon, direction(option, widget)));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
