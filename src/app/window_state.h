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
    // A switch, declared once: kept under `key` (in the "View" group), read and set through
    // `isOn` and `turn`, and `firstRun` where the file does not say.
    struct Switch {
        QString key;
        std::function<bool()> isOn;
        std::function<void(bool)> turn;
        bool firstRun;
    };

    WindowState(QWidget& window, TextControl& text, QList<Switch> switches,
                QObject* parent = nullptr);

    void restore();
    void save();

    const QList<Switch>& switches() const { return switches_; }

  private:
    QWidget& window_;
    TextControl& text_;
    QList<Switch> switches_;
};
