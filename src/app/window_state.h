#pragma once

#include <QObject>

class QWidget;
class TextControl;

// The window's size and place and the text's zoom, kept between runs in a state file of their
// own beside the settings, which keep only the preferences.
class WindowState : public QObject {
    Q_OBJECT
  public:
    WindowState(QWidget& window, TextControl& text, QObject* parent = nullptr);

    void restore();
    void save();

  private:
    QWidget& window_;
    TextControl& text_;
};
