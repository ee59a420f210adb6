#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TextControl;

// The window's size and place, the text's zoom and the View menu's switches, kept between runs
// in a state file of their own beside the settings, which keep only the preferences.
class WindowState : public QObject {
    Q_OBJECT
  public:
    // A switch kept under `key` (in the "View" group), on unless the file says otherwise.
    struct Switch {
        QString key;
        std::function<bool()> isOn;
        std::function<void(bool)> turn;
    };

    WindowState(QWidget& window, TextControl& text, QList<Switch> switches,
                QObject* parent = nullptr);

    void restore();
    void save();

  private:
    QWidget& window_;
    TextControl& text_;
    QList<Switch> switches_;
};
