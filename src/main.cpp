#include "app/command_line_files.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/qt_translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {

// Reads the command line; --help and --version answer and end here, before any window
// system is needed.
QStringList parseArguments(int argc, char* argv[]) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAGSMITH_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tagsmith, an editor for HTML source text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The page to open."),
                                 QStringLiteral("[file]"));
    parser.process(core);
    return parser.positionalArguments();
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList files = parseArguments(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QStringLiteral(TAGSMITH_VERSION));
    // The installed desktop entry: its icon and name stand for the window in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("tagsmith"));
    installQtTranslations(app);

    QtPlatform platform;
    MainWindow window(platform);
    platform.setParent(&window);
    window.show();
    openCommandLineFiles(window, files, QCoreApplication::applicationFilePath());
    // The benchmark's start-up measure: from process start to the window shown, then stop.
    if (qEnvironmentVariableIsSet("TAGSMITH_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
