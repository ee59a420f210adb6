#pragma once

#include <QObject>
#include <QStringList>

// Takes files dropped on the widgets it watches. Only drags that carry local files are
// accepted, so dragged text still goes into the text as the text control places it.
class FileDrop : public QObject {
    Q_OBJECT
  public:
    explicit FileDrop(QObject* parent = nullptr) : QObject(parent) {}

    // Accepts drops on `widget`, and looks at them before the widget does.
    void watch(QWidget* widget);

  signals:
    // After the drop is over, so a question asked then does not hold the dragging program.
    void dropped(const QStringList& paths);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
