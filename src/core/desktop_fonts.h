#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>

// The desktop often names its fonts by an alias that fontconfig turns into a family ("Sans
// Serif" into "DejaVu Sans", say). Qt finds the family behind an alias by sorting every installed
// font, once for each alias, and nothing else in drawing the first text of a start costs as much.
// Where the family behind an alias is known, the fonts handed out here name it directly: the
// same face at the same size, found without the search.
class DesktopFonts : public QObject {
    Q_OBJECT
  public:
    static DesktopFonts& instance();

    // The desktop's font for the windows and its fixed-pitch font for the text, with the
    // known family named in place of an alias.
    static QFont windowFont();
    static QFont fixedFont();
    // `font` naming the family its first family stands for, where that is known.
    static QFont named(const QFont& font);

    // Alias -> family, as far as it is known.
    const QHash<QString, QString>& families() const { return families_; }
    // Takes what is known, leaving out the families that are not installed (named, they would
    // send Qt on the very search they are meant to spare). Emits `changed` when that differs
    // from what was known before.
    void setFamilies(const QHash<QString, QString>& families);

    // What the desktop's two aliases stand for now, asked of fontconfig through Qt: as slow as
    // the search that knowing them spares.
    static QHash<QString, QString> resolve();

  signals:
    void changed();

  private:
    DesktopFonts() = default;

    QHash<QString, QString> families_;
};
