/*
 * Starts the viewer. The command line is parsed with a short-lived core application. The program
 * then either prints a one-line description of the picture with no window (--info) or opens the
 * main window. Given a file, the window opens on it and is sized to the picture when it loads.
 * Without a file, the file dialog waits on a zero timer until the event loop runs, so the window
 * appears first. A file that fails to load still leaves the window up, showing the failure
 * message.
 */
#include "picture.h"
#include "viewer_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

struct Options {
    QString file;
    bool info = false;
};

// --help and --version answer and end here, before any window system is needed.
Options parseArguments(int argc, char* argv[]) {
    // Only one application object may exist at a time. This one is destroyed when the function
    // returns, before main builds its own.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gifview"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GIFVIEW_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows a picture: GIF (animated too), PNG, JPEG, BMP or SVG. Without a file, asks for "
        "one."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption info(
        QStringLiteral("info"),
        QStringLiteral("Reads the picture and prints its kind, size and frames; shows no window."));
    parser.addOption(info);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The picture to show."),
                                 QStringLiteral("[file]"));
    // For --help, --version and unknown options, process() prints and ends the program itself.
    parser.process(core);
    // A missing file argument gives an empty string, which main takes as a request to ask for one.
    Options options{parser.positionalArguments().value(0), parser.isSet(info)};
    if (options.info && options.file.isEmpty()) {
        std::fprintf(stderr, "gifview: --info needs a file\n");
        std::exit(2);
    }
    return options;
}

int printInfo(int argc, char* argv[], const QString& file) {
    // Nothing is shown, so no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built after the platform variable is set, because the platform is chosen when the
    // application is created.
    QGuiApplication app(argc, argv);
    Picture picture;
    if (!picture.load(file)) {
        std::fprintf(stderr, "gifview: cannot show \"%s\": %s.\n", qPrintable(file),
                     qPrintable(picture.error()));
        return 1;
    }
    // Prints, for example, "GIF 320x200, 12 frames". Only the first frame has been decoded, so the
    // count is the one the file declares.
    std::printf("%s %dx%d, %d %s\n", picture.format().toUpper().constData(), picture.size().width(),
                picture.size().height(), picture.frameCount(),
                picture.frameCount() == 1 ? "frame" : "frames");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const Options options = parseArguments(argc, argv);
    if (options.info)
        return printInfo(argc, argv, options.file);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gifview"));
    ViewerWindow window;
    if (!options.file.isEmpty() && window.openFile(options.file))
        window.sizeToPicture();
    window.show();
    if (options.file.isEmpty())
        QTimer::singleShot(0, &window, &ViewerWindow::chooseFile);
    return QApplication::exec();
}
