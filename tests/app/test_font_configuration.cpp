/*
 * Compares the program's fontconfig start, loadFontConfiguration and
 * loadConfigurationWithoutTemplates, with fontconfig's own FcInitLoadConfigAndFonts. Each slot
 * builds both configurations side by side in Config holders. It then compares best matches,
 * configuration files, cache and font folders, the font count and the number of files each
 * describes, through bestMatch, strings and filesDescribed. The last slot sets FONTCONFIG_FILE and
 * FC_DEBUG for one case at a time through EnvironmentVariable. It checks whether a configuration
 * comes back at all and, if so, that it can find a font.
 */
#include "app/font_configuration.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Deleter for std::unique_ptr, so every configuration a slot creates goes through FcConfigDestroy,
// even when a QVERIFY or QCOMPARE leaves the slot early.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The best match for `pattern` as a program gets it: substituted, defaulted and prepared for
// drawing (hinting, antialiasing, the file), written out whole.
QByteArray bestMatch(FcConfig* config, const char* pattern) {
    // Parses fontconfig's text form, so "monospace:pixelsize=13" becomes a family and a pixel
    // size; the request belongs to this function until it is destroyed below.
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    // The configuration's rules are applied before the defaults fill in what the request leaves
    // unset, as a program does before asking for a match.
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, asked, &result);
    // FcFontMatch returns a new pattern and leaves the request with the caller, so the request is
    // destroyed here whether or not a match came back.
    FcPatternDestroy(asked);
    // A null match becomes the text "no match", so two configurations that both fail still compare
    // equal.
    if (!found)
        return "no match";
    FcChar8* text = FcNameUnparse(found);
    const QByteArray written(reinterpret_cast<const char*>(text));
    FcStrFree(text);
    FcPatternDestroy(found);
    return written;
}

// Drains a fontconfig string list into a set and frees the list, so comparisons ignore order and
// repeated entries; the list must not be used after this call.
QSet<QByteArray> strings(FcStrList* list) {
    QSet<QByteArray> all;
    while (FcChar8* s = FcStrListNext(list))
        all.insert(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
    return all;
}

// The files a configuration knows of, loaded or only read for their descriptions.
int filesDescribed(FcConfig* config) {
    FcConfigFileInfoIter iter;
    FcConfigFileInfoIterInit(config, &iter);
    int count = 0;
    // Init already places the iterator on the first entry, so Get is tried before the first Next;
    // on a configuration with no entries Get fails and the count stays 0.
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &iter, &name, &description, &enabled)) {
            ++count;
            // Get hands back copies of the name and description, freed here; the enabled flag is
            // not read, so enabled and disabled files count alike.
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &iter));
    return count;
}

// Sets an environment variable for one scope.
class EnvironmentVariable {
  public:
    // Keeps whether the variable was set apart from its value, since qgetenv gives an empty array
    // both when it is unset and when it is set to nothing. A null value unsets it; an empty
    // non-null one sets it to nothing.
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the slots pass string
    // literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace

class TestFontConfiguration : public QObject {
    Q_OBJECT
  private slots:
    // First: nothing in this process has asked fontconfig for anything yet.
    void madeCurrentInPlaceOfFontconfigsOwn();
    void matchesAsFontconfigsOwnStart_data();
    void matchesAsFontconfigsOwnStart();
    void sameFilesFoldersAndFonts();
    void leftToFontconfig_data();
    void leftToFontconfig();
};

// Checks that loadFontConfiguration reports Loaded and made current the configuration without
// templates, told apart by how many files each describes. The current configuration must also pick
// the same monospace font as fontconfig's own start.
void TestFontConfiguration::madeCurrentInPlaceOfFontconfigsOwn() {
    QCOMPARE(loadFontConfiguration(), FontConfigurationStart::Loaded);
    // Fontconfig's own start also describes the templates that are not enabled; the current
    // configuration is ours when it describes only what ours does.
    const Config own(FcInitLoadConfigAndFonts());
    const Config ours(loadConfigurationWithoutTemplates());
    QVERIFY(own && ours);
    const int ownFiles = filesDescribed(own.get());
    const int ourFiles = filesDescribed(ours.get());
    if (ownFiles == ourFiles)
        QSKIP("this system enables every template, so the two starts cannot be told apart");
    // FcConfigGetCurrent builds fontconfig's own default when nothing was made current, which
    // would describe ownFiles and fail here.
    QCOMPARE(filesDescribed(FcConfigGetCurrent()), ourFiles);
    QCOMPARE(bestMatch(FcConfigGetCurrent(), "monospace"), bestMatch(own.get(), "monospace"));
}

// Each row is a request in fontconfig's text form: families, an alias, pixel sizes, a weight, a
// language and a family that does not exist, which must still match some font file.
void TestFontConfiguration::matchesAsFontconfigsOwnStart_data() {
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("desktop window font") << QByteArray("Sans Serif:pixelsize=12");
    QTest::newRow("fixed font") << QByteArray("monospace:pixelsize=13");
    QTest::newRow("serif, bold") << QByteArray("serif:weight=200");
    QTest::newRow("small sizes left unhinted") << QByteArray("DejaVu Sans:pixelsize=6");
    QTest::newRow("metric alias") << QByteArray("Arial");
    QTest::newRow("another language") << QByteArray("sans-serif:lang=ja");
    QTest::newRow("no such family") << QByteArray("Not A Font At All:italic");
}

void TestFontConfiguration::matchesAsFontconfigsOwnStart() {
    QFETCH(QByteArray, pattern);
    const Config ours(loadConfigurationWithoutTemplates());
    const Config own(FcInitLoadConfigAndFonts());
    QVERIFY(ours && own);
    const QByteArray match = bestMatch(ours.get(), pattern.constData());
    // A match without a file property did not select a font, so equal results would prove nothing;
    // the match text is printed when this fails.
    QVERIFY2(match.contains(":file="), match.constData());
    QCOMPARE(match, bestMatch(own.get(), pattern.constData()));
}

// Files and folders are compared as sets; the font count must be above zero so that two empty font
// sets cannot pass.
void TestFontConfiguration::sameFilesFoldersAndFonts() {
    const Config ours(loadConfigurationWithoutTemplates());
    const Config own(FcInitLoadConfigAndFonts());
    QVERIFY(ours && own);
    QCOMPARE(strings(FcConfigGetConfigFiles(ours.get())),
             strings(FcConfigGetConfigFiles(own.get())));
    QCOMPARE(strings(FcConfigGetCacheDirs(ours.get())), strings(FcConfigGetCacheDirs(own.get())));
    QCOMPARE(strings(FcConfigGetFontDirs(ours.get())), strings(FcConfigGetFontDirs(own.get())));
    const FcFontSet* ourFonts = FcConfigGetFonts(ours.get(), FcSetSystem);
    const FcFontSet* ownFonts = FcConfigGetFonts(own.get(), FcSetSystem);
    QVERIFY(ourFonts && ownFonts);
    QVERIFY(ourFonts->nfont > 0);
    QCOMPARE(ourFonts->nfont, ownFonts->nfont);
}

void TestFontConfiguration::leftToFontconfig_data() {
    QTest::addColumn<QByteArray>("configuration"); // null: no file at all
    QTest::addColumn<QByteArray>("debug");
    QTest::addColumn<bool>("loaded");
    // A fixed system folder, so the loaded rows need fonts installed there for the mono file to be
    // found at the end.
    const QByteArray fonts = "<dir>/usr/share/fonts/truetype/dejavu</dir>";
    const QByteArray cache = "<cachedir>CACHE</cachedir>";
    QTest::newRow("a file of the user's own")
        << "<fontconfig>" + fonts + cache + "</fontconfig>" << QByteArray() << true;
    QTest::newRow("no file") << QByteArray() << QByteArray() << false;
    QTest::newRow("no cache folder named")
        << "<fontconfig>" + fonts + "</fontconfig>" << QByteArray() << false;
    QTest::newRow("not a configuration")
        << QByteArray("<fontconfig><dir>") << QByteArray() << false;
    QTest::newRow("debugging asked for")
        << "<fontconfig>" + fonts + cache + "</fontconfig>" << QByteArray("1") << false;
}

// Where fontconfig's own start would warn, fall back or print what it does, it runs as before.
void TestFontConfiguration::leftToFontconfig() {
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, debug);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("fonts.conf"));
    if (!configuration.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(configuration).replace("CACHE", QFile::encodeName(dir.path())));
    }
    // Both variables are set before the configuration is loaded and, being declared before it, are
    // restored only after it is destroyed.
    const EnvironmentVariable named("FONTCONFIG_FILE", QFile::encodeName(file));
    const EnvironmentVariable debugging("FC_DEBUG", debug);
    const Config config(loadConfigurationWithoutTemplates());
    QCOMPARE(bool(config), loaded);
    if (loaded)
        QVERIFY(bestMatch(config.get(), "DejaVu Sans Mono").contains("DejaVuSansMono.ttf"));
}

QTEST_GUILESS_MAIN(TestFontConfiguration)
#include "test_font_configuration.moc"
