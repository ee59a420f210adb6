#pragma once

#include <QColor>
#include <QPalette>

// The colours of the page's parts: each one for a light base and one for a dark base, so that
// it stands out from the palette's text on either.
struct ThemeColour {
    const char* light;
    const char* dark;

    // The one that reads well on `palette`'s base colour.
    QColor on(const QPalette& palette) const {
        const bool dark = palette.color(QPalette::Base).lightness() < 128;
        return QColor(QString::fromLatin1(dark ? this->dark : light));
    }
};

namespace theme {
inline constexpr ThemeColour tag{"#1f3fbf", "#6fa8ff"};
inline constexpr ThemeColour unknownTag{"#a0207a", "#e08ad0"};
inline constexpr ThemeColour attribute{"#7a3e00", "#ffc66d"};
inline constexpr ThemeColour number{"#0a7a5a", "#7ed6b5"};
inline constexpr ThemeColour value{"#a31515", "#f29b7c"};
inline constexpr ThemeColour comment{"#3b7a28", "#8cc97a"};
inline constexpr ThemeColour entity{"#8a2be2", "#c9a0ff"};
inline constexpr ThemeColour keyword{"#7a1fa0", "#d08cf0"};
} // namespace theme
