/*
 * Keeps the table of what each font alias stood for in a small text file from one start to the
 * next. nameKnownFamilies() reads the file, hands the table to DesktopFonts and sets the window
 * font. Later, findAndKeep() asks DesktopFonts::resolve() again and rewrites the file only when
 * the answer differs from stored_. A file counts only for the locale it was written under, and
 * parse and format share one tab-separated shape. knewAtStart_ decides whether check() also
 * changes the running program's fonts, and checked_ keeps keepFoundIfUnknown() from asking twice.
 */
#include "app/font_family_cache.h"

#include "core/data_file.h"
#include "core/desktop_fonts.h"
#include "files/file_in_folder.h"
#include "files/private_folder.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString folderName = QStringLiteral("Tagsmith");
const QString fileName = QStringLiteral("font-families");
const QString localeKey = QStringLiteral("locale");
constexpr QChar tab = QLatin1Char('\t');

QString currentLocale() {
    return QLocale::system().name();
}

} // namespace

// The first line must be exactly "locale", a tab and `locale`, so a file written under another
// language gives nothing. For "de_DE" it must read "locale\tde_DE". Blank lines are skipped
// everywhere.
QHash<QString, QString> parseFontFamilies(QStringView text, QStringView locale) {
    QHash<QString, QString> families;
    const QList<QStringView> lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != QString(localeKey + tab + locale.toString()))
        return families;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> fields = lines[i].split(tab);
        // One bad line throws away the lines already taken as well, so a damaged file never gives
        // a partial table. "Sans\tDejaVu Sans" gives Sans → DejaVu Sans, while "Sans" alone or a
        // line with two tabs gives nothing.
        if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty())
            return {};
        families.insert(fields[0].toString(), fields[1].toString());
    }
    return families;
}

QByteArray formatFontFamilies(const QHash<QString, QString>& families, QStringView locale) {
    QStringList aliases = families.keys();
    // Sorted so the same table always gives the same bytes, whatever order the hash holds its keys
    // in.
    std::sort(aliases.begin(), aliases.end());
    QString text = localeKey + tab + locale.toString() + QLatin1Char('\n');
    for (const QString& alias : aliases)
        text += alias + tab + families.value(alias) + QLatin1Char('\n');
    return text.toUtf8();
}

FontFamilyCache::FontFamilyCache(QString cacheBase, QObject* parent)
    : QObject(parent), base_(std::move(cacheBase)) {}

// The file is `<base>/Tagsmith/font-families`, and write() reaches it through openPrivateFolder on
// the same base and folder name.
QString FontFamilyCache::path() const {
    return base_ + QLatin1Char('/') + folderName + QLatin1Char('/') + fileName;
}

QHash<QString, QString> FontFamilyCache::read() const {
    // Anything but a small regular file (a FIFO in its place) is not this file: the start goes
    // on through the aliases.
    const DataFileRead file = readDataFile(path(), SmallDataFileBytes);
    // Any status but Ok gives an empty table, just as a file for another locale does.
    if (file.status != DataFileRead::Status::Ok)
        return {};
    return parseFontFamilies(QString::fromUtf8(file.bytes), currentLocale());
}

void FontFamilyCache::write(const QHash<QString, QString>& families) const {
    // Only a cache: a folder that cannot be had costs the next start its speed, nothing more.
    const PrivateFolder folder = openPrivateFolder(base_, {folderName});
    // The file is replaced whole inside the opened folder, readable and writable by its owner
    // only.
    if (folder.ok())
        replaceInFolder(folder.fd.get(), fileName, {formatFontFamilies(families, currentLocale())},
                        S_IRUSR | S_IWUSR);
}

void FontFamilyCache::nameKnownFamilies() {
    // stored_ mirrors the file, so that findAndKeep() can tell whether a rewrite is needed.
    stored_ = read();
    DesktopFonts::instance().setFamilies(stored_);
    // Taken from what DesktopFonts holds after the hand-over, not from stored_ itself.
    knewAtStart_ = !DesktopFonts::instance().families().isEmpty();
    applyWindowFont();
}

void FontFamilyCache::checkAfter(int delayMs) {
    // The timer is tied to this object, so it does not fire once the cache is destroyed.
    QTimer::singleShot(delayMs, this, &FontFamilyCache::check);
}

QHash<QString, QString> FontFamilyCache::findAndKeep() {
    // Set before resolving, so keepFoundIfUnknown() will not ask again even when nothing changed.
    checked_ = true;
    const QHash<QString, QString> found = DesktopFonts::resolve();
    // An unchanged answer costs no write. After a write, stored_ matches the file again.
    if (found != stored_) {
        write(found);
        stored_ = found;
    }
    return found;
}

void FontFamilyCache::check() {
    const QHash<QString, QString> found = findAndKeep();
    // A start that named nothing found its fonts through the aliases, which is right already.
    if (!knewAtStart_)
        return;
    // Only a start that named families from the file can hold stale ones, so it takes the fresh
    // answer and sets the window font again.
    DesktopFonts::instance().setFamilies(found);
    applyWindowFont();
}

void FontFamilyCache::keepFoundIfUnknown() {
    // Runs at most once, and only for a start that knew nothing. Once check() or an earlier call
    // has run, checked_ is true.
    if (!knewAtStart_ && !checked_)
        findAndKeep();
}

void FontFamilyCache::applyWindowFont() {
    const QFont font = DesktopFonts::windowFont();
    // Until the desktop's font differs from Qt's general system font, nothing is set and no filter
    // is installed.
    if (!windowFontSet_) {
        if (font.families() == QFontDatabase::systemFont(QFontDatabase::GeneralFont).families())
            return;
        windowFontSet_ = true;
        // Once set, the application's font no longer follows the desktop's by itself.
        qApp->installEventFilter(this);
    }
    // Compared first so that an unchanged font does not set the application font again.
    if (QApplication::font() != font)
        QApplication::setFont(font);
}

bool FontFamilyCache::eventFilter(QObject* watched, QEvent* event) {
    // The desktop's font changed: each window hears of it, and it is taken once.
    if (event->type() == QEvent::ThemeChange && !themeChangePending_) {
        themeChangePending_ = true;
        // A zero delay runs the update once control is back in the event loop, after the current
        // event has been delivered.
        QTimer::singleShot(0, this, [this] {
            themeChangePending_ = false;
            applyWindowFont();
        });
    }
    // The event is never consumed, so every object still receives its ThemeChange.
    return QObject::eventFilter(watched, event);
}
