/*
 * Keeps one process-wide map from a desktop font alias to the installed family behind it, and
 * hands out fonts that name that family directly. resolve asks Qt what the two system fonts really
 * are. setFamilies stores such a map, keeping only installed families and emitting changed when
 * the map differs. named, windowFont and fixedFont read the map through instance.
 */
#include "core/desktop_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

DesktopFonts& DesktopFonts::instance() {
    // Created on first call and shared for the rest of the run.
    static DesktopFonts fonts;
    return fonts;
}

QFont DesktopFonts::windowFont() {
    return named(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QFont DesktopFonts::fixedFont() {
    return named(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QFont DesktopFonts::named(const QFont& font) {
    const QStringList asked = font.families();
    if (asked.isEmpty())
        return font;
    // Only the first family is looked up. The font comes back unchanged when it names no family,
    // when the alias is unknown, or when the alias is already the family itself.
    const QString family = instance().families_.value(asked.first());
    if (family.isEmpty() || family == asked.first())
        return font;
    QFont direct = font;
    direct.setFamilies({family});
    return direct;
}

void DesktopFonts::setFamilies(const QHash<QString, QString>& families) {
    QHash<QString, QString> installed;
    // An empty map skips asking QFontDatabase for the installed families.
    if (!families.isEmpty()) {
        const QStringList present = QFontDatabase::families();
        for (auto it = families.cbegin(); it != families.cend(); ++it) {
            if (present.contains(it.value()))
                installed.insert(it.key(), it.value());
        }
    }
    if (installed == families_)
        return;
    families_ = installed;
    emit changed();
}

QHash<QString, QString> DesktopFonts::resolve() {
    QHash<QString, QString> found;
    // Keyed by the first family the system font names. QFontInfo gives the family actually
    // matched, which is where the slow search happens.
    for (const auto type : {QFontDatabase::GeneralFont, QFontDatabase::FixedFont}) {
        const QFont font = QFontDatabase::systemFont(type);
        if (!font.families().isEmpty())
            found.insert(font.families().first(), QFontInfo(font).family());
    }
    return found;
}
