#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}

// The About window: modeless, no close box; its OK hides it and brings the main window back.
class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* mainWindow);
    ~AboutWindow() override;

  private:
    std::unique_ptr<Ui::AboutWindow> ui;
};
