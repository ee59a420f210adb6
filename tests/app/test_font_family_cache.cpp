/*
 * Tests the cache that remembers, per locale, which installed family each desktop font alias
 * resolved to, together with DesktopFonts, which holds those families and names fonts by them. The
 * text form is checked through formatFontFamilies and parseFontFamilies. FontFamilyCache is then
 * driven in the order a start uses it: nameKnownFamilies takes what the file holds,
 * keepFoundIfUnknown writes what DesktopFonts::resolve finds, and check replaces families that no
 * longer hold. Sample draws a label and a coloured TextControl, so pictures taken through the
 * aliases and through stored families can be compared pixel for pixel.
 */
#include "app/font_family_cache.h"
#include "core/desktop_fonts.h"
#include "core/text_control.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/stat.h>

namespace {

using Families = QHash<QString, QString>;

// A label in the windows' font and a text in the fixed one, as the window shows them.
class Sample : public QWidget {
  public:
    Sample() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Reading from INI, Starting Software")));
        text = new TextControl;
        // Coloured, as the window's text is: the lexer's styles carry the fixed font.
        text->setStyleBytesKept(true);
        text->replaceBytes(0, 0, "<p class=\"intro\">Hello, world &amp; all</p>\n");
        layout->addWidget(text);
        resize(320, 140);
    }
    QImage picture() {
        // Pending layout and paint events are handled first, so the grab shows the finished widget
        // with its current fonts.
        QCoreApplication::processEvents();
        return grab().toImage();
    }
    TextControl* text;
};

// Run before and after every slot: no families stored and the system's general font back as
// application font, so no slot inherits what another set.
void forgetFamilies() {
    DesktopFonts::instance().setFamilies({});
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to callers.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// As an earlier start left it: in a folder only its owner may enter.
void writeFile(const QString& path, const QByteArray& text) {
    const QString folder = QFileInfo(path).path();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An installed family that none of the desktop's aliases stands for.
QString otherFamily(const Families& resolved) {
    for (const QString& family : QFontDatabase::families()) {
        if (!resolved.values().contains(family))
            return family;
    }
    return {};
}

} // namespace

class TestFontFamilyCache : public QObject {
    Q_OBJECT
  private slots:
    void init() { forgetFamilies(); }
    void cleanup() { forgetFamilies(); }

    void fileText_data();
    void fileText();
    void familiesNotInstalledAreNotNamed();
    void firstStartKeepsWhatItFound();
    void somethingElseInItsPlaceIsPassedOver();
    void knownFamiliesLookTheSame();
    void changedFamiliesAreTakenAtOnce();
};

// Rows cover a text read in the locale it was written for, the same text read for another locale,
// which yields nothing, an empty text, and two malformed texts. Each malformed text is refused
// whole rather than taken in part: the valid Sans Serif line is dropped too.
void TestFontFamilyCache::fileText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Families>("expected");
    const Families two = {{QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans")},
                          {QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono")}};
    QTest::newRow("as written") << QString::fromUtf8(formatFontFamilies(two, u"de_DE"))
                                << QStringLiteral("de_DE") << two;
    QTest::newRow("another locale") << QString::fromUtf8(formatFontFamilies(two, u"de_DE"))
                                    << QStringLiteral("ja_JP") << Families();
    QTest::newRow("nothing") << QString() << QStringLiteral("C") << Families();
    QTest::newRow("a line without its family")
        << QStringLiteral("locale\tC\nSans Serif\tDejaVu Sans\nmonospace\n") << QStringLiteral("C")
        << Families();
    QTest::newRow("no locale line")
        << QStringLiteral("Sans Serif\tDejaVu Sans\n") << QStringLiteral("C") << Families();
}

void TestFontFamilyCache::fileText() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(Families, expected);
    QCOMPARE(parseFontFamilies(text, locale), expected);
}

// A family that is not installed is refused: nothing is stored, no changed signal is sent and
// named leaves the alias as it is. Setting the resolved families twice sends changed once, and
// named then replaces the alias with its family.
void TestFontFamilyCache::familiesNotInstalledAreNotNamed() {
    const Families resolved = DesktopFonts::resolve();
    QVERIFY(!resolved.isEmpty());
    const QString alias = resolved.keys().first();
    QSignalSpy changed(&DesktopFonts::instance(), &DesktopFonts::changed);

    DesktopFonts::instance().setFamilies({{alias, QStringLiteral("No Such Family Here")}});
    QVERIFY(DesktopFonts::instance().families().isEmpty());
    QCOMPARE(changed.count(), 0);
    QFont font;
    font.setFamilies({alias});
    QCOMPARE(DesktopFonts::named(font).families(), QStringList{alias});

    DesktopFonts::instance().setFamilies(resolved);
    DesktopFonts::instance().setFamilies(resolved);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(DesktopFonts::named(font).families(), QStringList{resolved.value(alias)});
}

// With an empty cache folder, nameKnownFamilies sets no families and leaves the application font
// alone. keepFoundIfUnknown then writes what resolve finds for the system locale into a file that
// neither group nor others may read.
void TestFontFamilyCache::firstStartKeepsWhatItFound() {
    QTemporaryDir cacheBase;
    FontFamilyCache cache(cacheBase.path());
    const QFont before = QApplication::font();
    cache.nameKnownFamilies();
    QVERIFY(DesktopFonts::instance().families().isEmpty());
    QCOMPARE(QApplication::font(), before);

    cache.keepFoundIfUnknown();
    QCOMPARE(
        parseFontFamilies(QString::fromUtf8(contentOf(cache.path())), QLocale::system().name()),
        DesktopFonts::resolve());
    QCOMPARE(QFileInfo(cache.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

// A FIFO where the file should be would hold the start up for good if it were waited on.
void TestFontFamilyCache::somethingElseInItsPlaceIsPassedOver() {
    QTemporaryDir cacheBase;
    FontFamilyCache cache(cacheBase.path());
    // writeFile creates the owner-only folder; the empty file is then swapped for a FIFO with
    // owner read and write, mkfifo giving 0 on success.
    writeFile(cache.path(), {}); // the folder as an earlier start left it
    QVERIFY(QFile::remove(cache.path()));
    QCOMPARE(mkfifo(QFile::encodeName(cache.path()).constData(), S_IRUSR | S_IWUSR), 0);
    // Must come back and leave the families unset; keepFoundIfUnknown then puts a regular file
    // where the FIFO was.
    cache.nameKnownFamilies();
    QVERIFY(DesktopFonts::instance().families().isEmpty());

    cache.keepFoundIfUnknown();
    QVERIFY(QFileInfo(cache.path()).isFile());
    QCOMPARE(
        parseFontFamilies(QString::fromUtf8(contentOf(cache.path())), QLocale::system().name()),
        DesktopFonts::resolve());
}

// Draws the sample through the aliases, then starts from a cache file holding those same families.
// They are taken as they stand, the application font follows the family found for the window
// alias, and the sample must look the same pixel for pixel.
void TestFontFamilyCache::knownFamiliesLookTheSame() {
    const Families resolved = DesktopFonts::resolve();
    const QImage throughAliases = Sample().picture();

    QTemporaryDir cacheBase;
    FontFamilyCache cache(cacheBase.path());
    writeFile(cache.path(), formatFontFamilies(resolved, QLocale::system().name()));
    cache.nameKnownFamilies();
    QCOMPARE(DesktopFonts::instance().families(), resolved);
    const QString windowAlias =
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).families().first();
    // When the window alias resolves to a family of the same name the application font need not
    // change, so the check applies only when they differ.
    if (resolved.value(windowAlias) != windowAlias)
        QCOMPARE(QApplication::font().families(), QStringList{resolved.value(windowAlias)});
    QCOMPARE(Sample().picture(), throughAliases);

    // Still right two seconds on: the file stays as it was and nothing changes.
    const QByteArray kept = contentOf(cache.path());
    QSignalSpy changed(&DesktopFonts::instance(), &DesktopFonts::changed);
    cache.check();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(contentOf(cache.path()), kept);
}

// Stores stale families, one other installed family for every alias; after nameKnownFamilies the
// sample must look different, showing they were applied. A single check must then take the
// resolved families, rewrite the file with them and repaint the widget already shown to match the
// reference.
void TestFontFamilyCache::changedFamiliesAreTakenAtOnce() {
    const Families resolved = DesktopFonts::resolve();
    const QString other = otherFamily(resolved);
    if (other.isEmpty())
        QSKIP("needs a second font family installed");
    Sample reference;
    const QImage throughAliases = reference.picture();

    // What an earlier start found no longer holds: another family stands for every alias.
    Families stale;
    for (auto it = resolved.cbegin(); it != resolved.cend(); ++it)
        stale.insert(it.key(), other);
    QTemporaryDir cacheBase;
    FontFamilyCache cache(cacheBase.path());
    writeFile(cache.path(), formatFontFamilies(stale, QLocale::system().name()));
    cache.nameKnownFamilies();
    Sample shown;
    QVERIFY(shown.picture() != throughAliases);

    cache.check();
    QCOMPARE(DesktopFonts::instance().families(), resolved);
    QCOMPARE(
        parseFontFamilies(QString::fromUtf8(contentOf(cache.path())), QLocale::system().name()),
        resolved);
    QCOMPARE(shown.picture(), throughAliases);
}

QTEST_MAIN(TestFontFamilyCache)
#include "test_font_family_cache.moc"
