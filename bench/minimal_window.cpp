// The reference for start-up: the least a Qt Widgets program does to show one empty window.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(541, 325);
    window.show();
    if (qEnvironmentVariableIsSet("TAGSMITH_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
