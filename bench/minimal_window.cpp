// The reference for start-up: the least a Qt Widgets program does to show one empty window.
#include "app/quit_when_painted.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(541, 325);
    window.show();
    if (qEnvironmentVariableIsSet("TAGSMITH_QUIT_WHEN_SHOWN"))
        new QuitWhenPainted(&window);
    return QApplication::exec();
}
