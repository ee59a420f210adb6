#include "app/main_window.h"
#include "app/qt_platform.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QStringLiteral(TAGSMITH_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tagsmith, an editor for HTML source text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The page to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    QtPlatform platform;
    MainWindow window(platform);
    platform.setParent(&window);
    window.show();
    // The whole argument text names one file, spaces included.
    const QStringList arguments = parser.positionalArguments();
    if (!arguments.isEmpty())
        window.openFromCommandLine(arguments.join(QLatin1Char(' ')));
    return QApplication::exec();
}
