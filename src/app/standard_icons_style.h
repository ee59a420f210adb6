#pragma once

#include <QProxyStyle>

// The application's style, with the menu bar's extension arrows made when first drawn. The
// style reads them as the menu bar is made, and the first picture read makes Qt load and query
// every image format plugin, a noticeable part of start-up, for a button that shows only when
// the menus do not fit. Everything else is the style's own, and so are the arrows once drawn.
class StandardIconsStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
