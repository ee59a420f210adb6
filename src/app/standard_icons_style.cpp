#include "app/standard_icons_style.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <initializer_list>

namespace {

// The extension arrow's pictures at each size, as the common style names them; null when one
// does not read, so the style is asked after all.
QIcon readPictures(const QString& stem, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(stem)
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

bool rightToLeft(const QStyleOption* option, const QWidget* widget) {
    if (option)
        return option->direction == Qt::RightToLeft;
    if (widget)
        return widget->layoutDirection() == Qt::RightToLeft;
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

} // namespace

QIcon StandardIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const {
    QIcon icon;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        icon = readPictures(rightToLeft(option, widget) ? QStringLiteral("toolbar-ext-h-rtl")
                                                        : QStringLiteral("toolbar-ext-h"),
                            {8, 16, 32});
    else if (standardIcon == SP_ToolBarVerticalExtensionButton)
        icon = readPictures(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}
