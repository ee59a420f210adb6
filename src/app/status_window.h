#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class StatusWindow;
}

// The small "Status" window shown while a long operation runs.
class StatusWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StatusWindow(QWidget* parent = nullptr);
    ~StatusWindow() override;

    void setMessage(const QString& message);
    QString message() const;

  private:
    std::unique_ptr<Ui::StatusWindow> ui;
};
