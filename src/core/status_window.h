#pragma once

#include "core/command_context.h"

#include <QPointer>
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

// The commands' status reports shown in a StatusWindow over `owner`: made when first shown,
// brought to the front with each message, gone when hidden.
class StatusWindowReporter : public StatusReporter {
  public:
    explicit StatusWindowReporter(QWidget& owner) : owner_(owner) {}
    ~StatusWindowReporter() override;

    void showStatus(const QString& message) override;
    void hideStatus() override;
    // The window while a report is shown, otherwise null.
    StatusWindow* window() const { return window_; }

  private:
    QWidget& owner_;
    QPointer<StatusWindow> window_;
};
