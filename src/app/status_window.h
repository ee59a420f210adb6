#pragma once

#include <QWidget>

class QLabel;

// The small "Status" window shown while a long operation runs.
class StatusWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StatusWindow(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QString message() const;

  private:
    QLabel* lbl_Status;
};
