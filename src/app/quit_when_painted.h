#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// The start-up measure of the benchmarks ends when the window has first been painted: shown is
// not yet seen, and what waits for the first paint is part of starting. Watching the top-level
// window, it quits after the paint that event starts has run to its end.
class QuitWhenPainted : public QObject {
  public:
    explicit QuitWhenPainted(QObject* window) : QObject(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};
