#include "app/command_line_files.h"
#include "app/font_configuration.h"
#include "app/font_family_cache.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/qt_translations.h"
#include "app/quit_when_painted.h"
#include "app/standard_icons_style.h"
#include "files/private_folder.h"
#include "validation/check_command_line.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <optional>

namespace {

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Tagsmith, an editor for HTML source text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A page to open; each further page opens in a "
                                                "window of its own."),
                                 QStringLiteral("[file...]"));
    describeCheckOptions(parser);
}

// Whether the arguments ask for anything but a window, read before any application object is
// made: a window, the usual case, then starts without making and removing one first.
bool asksWithoutWindow(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(arguments);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
           asksForCheck(parser);
}

// --help, --version, --check and --tidy-up answer and end here, before any window system is
// needed: the exit status, or nothing when a window is wanted.
std::optional<int> answerWithoutWindow(int argc, char* argv[]) {
    if (!asksWithoutWindow(argc, argv))
        return std::nullopt;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAGSMITH_VERSION));
    QCommandLineParser parser;
    describeOptions(parser);
    // Qt's own options (-platform, -style, ...) are not known yet, so an unknown option is no
    // error in this first look.
    const bool understood = parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")))
        parser.process(core);
    if (!asksForCheck(parser))
        return std::nullopt;
    if (!understood) {
        std::fprintf(stderr, "tagsmith: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    return runCheck(parser);
}

// Reads the files once QApplication has taken its own options out of the arguments.
QStringList filesToOpen(const QApplication& app) {
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    return parser.positionalArguments();
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerWithoutWindow(argc, argv))
        return *status;
    // First of all: nothing may have asked fontconfig for a font yet.
    loadFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setStyle(new StandardIconsStyle);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QStringLiteral(TAGSMITH_VERSION));
    const QStringList files = filesToOpen(app);
    // The installed desktop entry: its icon and name stand for the window in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("tagsmith"));
    installQtTranslations(app);
    // Before the first window: the status window already writes in the desktop's font.
    FontFamilyCache fontFamilies(userCacheBase());
    fontFamilies.nameKnownFamilies();

    QtPlatform platform;
    MainWindow window(platform);
    platform.setParent(&window);
    window.show();
    openCommandLineFiles(window.documentFiles(), window.platform(), files,
                         QCoreApplication::applicationFilePath());
    // The benchmark's start-up measure: from process start to the window first painted, then stop.
    if (qEnvironmentVariableIsSet("TAGSMITH_QUIT_WHEN_SHOWN"))
        new QuitWhenPainted(&window);
    // Once the start is over, whether the desktop's fonts are still what they were.
    fontFamilies.checkAfter(3000);
    const int status = QApplication::exec();
    fontFamilies.keepFoundIfUnknown();
    return status;
}
