#pragma once

#include <QProxyStyle>

// The application's style with the menu bar's extension arrows read straight from the style's
// own pictures. Asked as the style asks, the first picture read makes Qt load and query every
// image format plugin, which is a noticeable part of start-up; these pictures are PNG files
// that Qt reads itself, so no plugin is needed. Everything else is the style's own.
class StandardIconsStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
